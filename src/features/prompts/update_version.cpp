#include "features/prompts/update_version.hpp"

#include <charconv>
#include <optional>

#include "app/support/command_open_link.hpp"
#include "app/values/provider_value.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/host/application.hpp"
#include "engine/host/device.hpp"
#include "engine/reflect/fields.hpp"
#include "features/shell/app_routing/key_window.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "platform/review_manager.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/device/build_info_service.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {
namespace {

std::optional<std::vector<int>> ParseNumbers(std::string_view text) {
    std::vector<int> numbers;
    std::size_t begin = 0;
    while (begin < text.size()) {
        if (text[begin] < '0' || text[begin] > '9') {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        int number = 0;
        if (std::from_chars(text.data() + begin, text.data() + end, number).ec != std::errc())
            return std::nullopt;
        numbers.push_back(number);
        begin = end;
    }
    return numbers;
}

}  // namespace

BuildVersion::BuildVersion(std::string version) : _version(std::move(version)) {
    const std::optional<std::vector<int>> numbers = ParseNumbers(_version);
    if (numbers)
        _numbers = *numbers;
    else
        Log::Exception("The version \"" + _version + "\" has a number too long to read");
}

int BuildVersion::CompareTo(const BuildVersion& other) const {
    // The numbers are runs of digits, never negative, so their difference cannot overflow.
    for (std::size_t i = 0; i < _numbers.size() && i < other._numbers.size(); ++i) {
        if (_numbers[i] != other._numbers[i]) return _numbers[i] - other._numbers[i];
    }
    return static_cast<int>(_numbers.size()) - static_cast<int>(other._numbers.size());
}

namespace {

/// "vq_update_version"
struct ConfigUpdateVersion {
    static void Describe(Fields<ConfigUpdateVersion>& fields) {
        fields("soft", &ConfigUpdateVersion::soft).Required();
        fields("hard", &ConfigUpdateVersion::hard).Required();
    }

    std::string soft;
    std::string hard;
};

using RemoteContainerConfigUpdateVersion = RemoteConfigValueSerializableJson<ConfigUpdateVersion>;
JIGSAW_TYPE(RemoteContainerConfigUpdateVersion);

/// The remote versions, read once: a change later in the run counts from the next.
class ServiceUpdateVersion final {
public:
    explicit ServiceUpdateVersion(IProviderValue<ConfigUpdateVersion>& config) : _config(config) {}

    const BuildVersion& SoftVersion() {
        if (!_soft) _soft.emplace(_config.Value().soft);
        return *_soft;
    }

    const BuildVersion& HardVersion() {
        if (!_hard) _hard.emplace(_config.Value().hard);
        return *_hard;
    }

private:
    IProviderValue<ConfigUpdateVersion>& _config;
    std::optional<BuildVersion> _soft;
    std::optional<BuildVersion> _hard;
};

class ServiceGameVersionApplication final : public IServiceGameVersion {
public:
    const BuildVersion& GetBuildVersion() override {
        if (!_version) _version.emplace(BuildInfoService::GetVersionName());
        return *_version;
    }

private:
    std::optional<BuildVersion> _version;
};

/// The address of the game's page in the store of the device's platform.
class IProviderUrlStore {
public:
    virtual ~IProviderUrlStore() = default;
    virtual std::string Get() const = 0;
};

class ProviderUrlStoreAndroid final : public IProviderUrlStore {
public:
    explicit ProviderUrlStoreAndroid(ConfigAppInfo appInfo) : _appInfo(std::move(appInfo)) {}
    std::string Get() const override {
        return _appInfo.urlStoreAndroid + std::string(Application::Identifier());
    }

private:
    ConfigAppInfo _appInfo;
};

class ProviderUrlStoreIos final : public IProviderUrlStore {
public:
    explicit ProviderUrlStoreIos(ConfigAppInfo appInfo) : _appInfo(std::move(appInfo)) {}
    std::string Get() const override { return _appInfo.urlStoreIos + _appInfo.idStoreIos; }

private:
    ConfigAppInfo _appInfo;
};

class CommandOpenRouteMarket final : public ICommandOpenRouteMarket {
public:
    CommandOpenRouteMarket(ICommandOpenLink& openLink, IProviderUrlStore& urlStore)
        : _openLink(openLink), _urlStore(urlStore) {}

    Task<> OpenRouteToMarket() override {
        const std::string url = _urlStore.Get();
        if (url.empty())
            Log::Exception("Url is null or empty");
        else
            _openLink.Invoke(url);
        return {};
    }

private:
    ICommandOpenLink& _openLink;
    IProviderUrlStore& _urlStore;
};

class ConditionShowDialogUpdateVersionHard final : public Condition<> {
public:
    ConditionShowDialogUpdateVersionHard(IServiceGameVersion& game, ServiceUpdateVersion& update)
        : _game(game), _update(update) {}

    bool IsSatisfied() const override { return _update.HardVersion().CompareTo(_game.GetBuildVersion()) > 0; }

private:
    IServiceGameVersion& _game;
    ServiceUpdateVersion& _update;
};

/// Never together with the hard one.
class ConditionShowDialogUpdateVersionSoft final : public Condition<> {
public:
    ConditionShowDialogUpdateVersionSoft(IServiceGameVersion& game, ServiceUpdateVersion& update,
                                         ConditionShowDialogUpdateVersionHard& hard)
        : _game(game), _update(update), _hard(hard) {}

    bool IsSatisfied() const override {
        return !_hard.IsSatisfied() && _update.SoftVersion().CompareTo(_game.GetBuildVersion()) > 0;
    }

private:
    IServiceGameVersion& _game;
    ServiceUpdateVersion& _update;
    ConditionShowDialogUpdateVersionHard& _hard;
};

/// The tags of the dialogs' buttons.
struct ConfigShowDialogUpdateVersion {
    std::string KeyActionUpdate = "button_update";
    std::string KeyActionLater = "button_later";
    std::string KeyActionClose = "button_close";
};

/// "dialog" {"update_version_soft" | "update_version_hard": "open" | "update" | "close"}
struct EventAnalyticDialogUpdateVersion {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string subEventId;
    std::string value;

    void BuildEvent(ContainerEventParams& event) const { event.SetParam(subEventId, value); }
};

class ICommandShowDialogUpdateVersion {
public:
    virtual ~ICommandShowDialogUpdateVersion() = default;
    virtual Task<> Show(ConfigShowDialogUpdateVersion config, ContextPtr context) = 0;
};

class ICommandShowDialogUpdateVersionSoft : public ICommandShowDialogUpdateVersion {};
class ICommandShowDialogUpdateVersionHard : public ICommandShowDialogUpdateVersion {};

/// What both dialogs hold: their configuration, the window command, the analytics and the store route.
class CommandShowDialogUpdateVersionBase : public Owner {
protected:
    CommandShowDialogUpdateVersionBase(IProviderConfigViewModelAsync& configViewModel,
                                       ICommandShowWindowAwaitActions& showWindow,
                                       IServiceAnalyticEvents& analytics, ICommandOpenRouteMarket& market,
                                       std::string keyUpdateVersion)
        : _configViewModel(configViewModel),
          _showWindow(showWindow),
          _analytics(analytics),
          _market(market),
          _keyUpdateVersion(std::move(keyUpdateVersion)) {}

    void Send(std::string value) {
        _analytics.SendEvent(EventAnalyticDialogUpdateVersion{_keyUpdateVersion, std::move(value)});
    }

    Task<> OpenStore() {
        Send("update");
        co_await _market.OpenRouteToMarket();
    }

    IProviderConfigViewModelAsync& _configViewModel;
    ICommandShowWindowAwaitActions& _showWindow;

private:
    IServiceAnalyticEvents& _analytics;
    ICommandOpenRouteMarket& _market;
    std::string _keyUpdateVersion;
};

/// Update opens the store and closes it; later and close only close it.
class CommandShowDialogUpdateVersionSoft final : public CommandShowDialogUpdateVersionBase,
                                                 public ICommandShowDialogUpdateVersionSoft {
public:
    CommandShowDialogUpdateVersionSoft(IProviderConfigViewModelAsync& configViewModel,
                                       ICommandShowWindowAwaitActions& showWindow,
                                       IServiceAnalyticEvents& analytics, ICommandOpenRouteMarket& market)
        : CommandShowDialogUpdateVersionBase(configViewModel, showWindow, analytics, market,
                                             KeyUpdateVersion::Soft) {}

    Task<> Show(ConfigShowDialogUpdateVersion config, ContextPtr context) override {
        Send(KeyAnalyticTerms::Open);
        const TaskSource<std::string> tcs;
        OptionsAwaitActions options(/*autoHideWindow=*/true);
        options.AddAction(config.KeyActionUpdate,
                          OptionsAwaitActions::Action{
                              this, [this, tcs, config] { return Update(tcs, config.KeyActionUpdate); }});
        options.AddAction(config.KeyActionLater).AddAction(config.KeyActionClose);
        const ConfigViewModelPtr configViewModel = co_await _configViewModel.Value();
        const ResultShowWindow result =
            co_await _showWindow.ShowWindow(KeyWindow::WindowDialogUpdateVersionSoft, configViewModel,
                                            std::move(context), std::move(options), tcs);
        if (result.KeyResponse == config.KeyActionLater || result.KeyResponse == config.KeyActionClose)
            Send(KeyAnalyticTerms::Close);
    }

private:
    Task<> Update(TaskSource<std::string> tcs, std::string keyUpdate) {
        co_await OpenStore();
        tcs.TrySetResult(std::move(keyUpdate));
    }
};

/// Nothing closes it: each press of update opens the store again, and the game goes no further.
class CommandShowDialogUpdateVersionHard final : public CommandShowDialogUpdateVersionBase,
                                                 public ICommandShowDialogUpdateVersionHard {
public:
    CommandShowDialogUpdateVersionHard(IProviderConfigViewModelAsync& configViewModel,
                                       ICommandShowWindowAwaitActions& showWindow,
                                       IServiceAnalyticEvents& analytics, ICommandOpenRouteMarket& market)
        : CommandShowDialogUpdateVersionBase(configViewModel, showWindow, analytics, market,
                                             KeyUpdateVersion::Hard) {}

    Task<> Show(ConfigShowDialogUpdateVersion config, ContextPtr context) override {
        Send(KeyAnalyticTerms::Open);
        OptionsAwaitActions options(/*autoHideWindow=*/false);
        options.AddAction(config.KeyActionUpdate,
                          OptionsAwaitActions::Action{this, [this] { return OpenStore(); }});
        const ConfigViewModelPtr configViewModel = co_await _configViewModel.Value();
        co_await _showWindow.ShowWindow(KeyWindow::WindowDialogUpdateVersionHard, configViewModel,
                                        std::move(context), std::move(options));
    }
};

template <class Command, class ConditionToShow>
class HandlerShowDialogUpdateVersion final : public Owner, public IHandlerShowDialogFlow {
public:
    HandlerShowDialogUpdateVersion(Command& command, ConditionToShow& condition, std::string keyHandler)
        : _command(command), _condition(condition), _keyHandler(std::move(keyHandler)) {}

    std::string KeyHandler() const override { return _keyHandler; }

    Task<bool> ShowDialog(ContextShowDialogPriority) override {
        if (!_condition.IsSatisfied()) co_return false;
        co_await _command.Show(ConfigShowDialogUpdateVersion{}, MakeContext());
        co_return true;
    }

private:
    Command& _command;
    ConditionToShow& _condition;
    std::string _keyHandler;
};

using HandlerShowDialogUpdateVersionHard =
    HandlerShowDialogUpdateVersion<ICommandShowDialogUpdateVersionHard, ConditionShowDialogUpdateVersionHard>;
using HandlerShowDialogUpdateVersionSoft =
    HandlerShowDialogUpdateVersion<ICommandShowDialogUpdateVersionSoft, ConditionShowDialogUpdateVersionSoft>;

}  // namespace

void InstallerUpdateVersion::Install(Container& container) {
    BindRemoteValue<RemoteContainerConfigUpdateVersion>(container, KeyRemoteConfig::VqUpdateVersion);
    if (Device::Platform() == RuntimePlatform::iOS) {
        container.Bind<ProviderUrlStoreIos>().As<IProviderUrlStore>().WithArguments(AppInfo());
    } else {
        container.Bind<ProviderUrlStoreAndroid>().As<IProviderUrlStore>().WithArguments(AppInfo());
    }
    container.Bind<CommandOpenRouteMarket>().As<ICommandOpenRouteMarket>();
    container.Bind<ServiceUpdateVersion>();
    container.Bind<ServiceGameVersionApplication>().As<IServiceGameVersion>();
    container.Bind<ConditionShowDialogUpdateVersionHard>();
    container.Bind<ConditionShowDialogUpdateVersionSoft>();

    BindResourceConfigViewModelAsync(container, "viewmodels/dialog_update_version_hard")
        .WhenInjectedInto<CommandShowDialogUpdateVersionHard>();
    container.Bind<CommandShowDialogUpdateVersionHard>().As<ICommandShowDialogUpdateVersionHard>();
    BindResourceConfigViewModelAsync(container, "viewmodels/dialog_update_version_soft")
        .WhenInjectedInto<CommandShowDialogUpdateVersionSoft>();
    container.Bind<CommandShowDialogUpdateVersionSoft>().As<ICommandShowDialogUpdateVersionSoft>();

    container.Bind<HandlerShowDialogUpdateVersionHard>().As<IHandlerShowDialogFlow>().WithArguments(
        std::string(KeyUpdateVersion::Hard));
    container.Bind<HandlerShowDialogUpdateVersionSoft>().As<IHandlerShowDialogFlow>().WithArguments(
        std::string(KeyUpdateVersion::Soft));
}

}  // namespace jigsaw::inline features
