/*
 * Supplies the texts for two labels, the app version and the user id, and two button commands, one
 * that copies both values to the clipboard and one that starts a support letter. The classes sit
 * in an unnamed namespace, so other code reaches them only through a container filled by the two
 * installers at the end. Id and version are read anew at each call; only the label formats are
 * stored.
 */
#include "features/settings/user_widgets.hpp"

#include <fmt/format.h>

#include "engine/core/format.hpp"
#include "engine/di/container.hpp"
#include "engine/host/application.hpp"
#include "services/analytics/core/service_user_profile.hpp"
#include "services/device/service_support_letter.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline features {
namespace {

class ProviderLabelAppVersion final : public IProviderLabelValueString {
public:
    // Without a configured format the label uses "v {0}", so version 1.2.0 reads "v 1.2.0".
    explicit ProviderLabelAppVersion(std::optional<std::string> formatLabel)
        : _formatLabel(formatLabel.value_or("v {0}")) {}

    std::string GetValue(const IContextViewModel&, IViewModelWidget&) override {
        return FormatText(_formatLabel, Application::Version());
    }

private:
    std::string _formatLabel;
};

class ProviderLabelUserId final : public IProviderLabelValueString, public ISubscriberOnChanged {
public:
    ProviderLabelUserId(IServiceUserProfile& userProfile, IEventBus& eventBus,
                        std::optional<std::string> formatLabel)
        : _userProfile(userProfile), _eventBus(eventBus), _formatLabel(formatLabel.value_or("ID: {0}")) {}

    std::string GetValue(const IContextViewModel&, IViewModelWidget&) override {
        return FormatText(_formatLabel, _userProfile.GetUserId());
    }

    // `GetValue` runs only when asked, so a label drawn before the id was known needs this signal
    // to ask again. The handler captures `action` by value because it runs after this call has
    // returned.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _eventBus.Register<EventProfileUserIdGained>(
            [action](const EventProfileUserIdGained&) { action(); });
    }

private:
    IServiceUserProfile& _userProfile;
    IEventBus& _eventBus;
    std::string _formatLabel;
};

class CommandWidgetCopyUserInfo final : public ICommandActionWidget {
public:
    explicit CommandWidgetCopyUserInfo(IServiceUserProfile& userProfile) : _userProfile(userProfile) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        Application::SetClipboard(GetSupportInfo());
        return {};
    }

    std::string GetSupportInfo() const {
        return fmt::format("User id: {}, app version: {}", _userProfile.GetUserId(), Application::Version());
    }

private:
    IServiceUserProfile& _userProfile;
};

class CommandWidgetSendSupportLetter final : public ICommandActionWidget {
public:
    explicit CommandWidgetSendSupportLetter(ICommandProcessSupportLetter& command) : _command(command) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets> window, CancellationToken) override {
        // Without a window only the event is skipped; the letter command still runs.
        if (window) window->EventBus.Raise(EventScreenSupportLetterSend{});
        _command.Invoke();
        return {};
    }

private:
    ICommandProcessSupportLetter& _command;
};

}  // namespace

void InstallerUiUserProfile::InstallBindings(Container& container) {
    container.Bind<ProviderLabelUserId>();
    container.Bind<ProviderLabelAppVersion>();
    container.Bind<CommandWidgetCopyUserInfo>();
}

void InstallerSupportLetterUi::InstallBindings(Container& container) {
    container.Bind<CommandWidgetSendSupportLetter>();
}

}  // namespace jigsaw::inline features
