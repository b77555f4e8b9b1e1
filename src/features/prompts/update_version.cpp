/*
 * Compares the running build with two remotely configured versions and shows a dialog that invites
 * the player to update or insists on it. The dialogs flow calls a handler, which asks its
 * condition and, when that holds, awaits the command that reports the opening and shows the
 * window; a press of update goes on to the store's page. Version texts become lists of numbers at
 * their first request and are then kept, so a condition does not change its answer as the run goes
 * on. The handlers need the commands and conditions that the other two installers bind.
 */
#include "features/prompts/update_version.hpp"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/support/command_open_link.hpp"
#include "app/values/provider_value.hpp"
#include "engine/core/strings.hpp"
#include "engine/di/container.hpp"
#include "engine/host/application.hpp"
#include "engine/reflect/fields.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "features/shell/key_window.hpp"
#include "platform/review_manager.hpp"
#include "platform/rir_ereruv.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/build_info/build_info_service.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {
namespace {

/// A run of digits of another script than 0 to 9, or one too long for a number, cannot be read.
std::vector<int> ParseNumbers(const std::string& version) {
    // Anything but a digit ends a run, so dots, letters and signs all separate: "1.4b12" gives 1,
    // 4, 12 and "v-3" gives 3. Leading zeros vanish, "007" being 7. A text without digits gives an
    // empty list and no error.
    std::vector<int> numbers;
    std::u32string run;
    const auto endRun = [&] {
        if (run.empty()) return;
        int number = 0;
        const std::string digits = EncodeUtf8(run);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Both checks are needed. A run such as 99999999999 does not fit an int and sets the
        // error, while one that starts with 0 to 9 and goes on in another script's digits converts
        // its first part without an error and shows in the end falling short.
        if (error != std::errc() || end != digits.data() + digits.size())
            throw std::invalid_argument("A version has a number that cannot be read");
        numbers.push_back(number);
        run.clear();
    };
    for (const char32_t codePoint : DecodeUtf8(version)) {
        if (IsDecimalDigit(codePoint))
            run += codePoint;
        else
            endRun();
    }
    // The last run may have no separator after it; without this call "1.2.3" would lose its 3.
    endRun();
    return numbers;
}

}  // namespace

// The numbers are read from _version, since the parameter has been moved from by then. This rests
// on _version being declared before _numbers in the class.
BuildVersion::BuildVersion(std::string version)
    : _version(std::move(version)), _numbers(ParseNumbers(_version)) {}

// Places are compared as numbers, so 1.10 is above 1.9 (10 - 9 = 1), which a comparison of the
// texts would turn round. Callers should use just the sign, as the size depends on which place
// differed.
int BuildVersion::CompareTo(const BuildVersion& other) const {
    // The numbers are runs of digits, never negative, so their difference cannot overflow.
    for (std::size_t i = 0; i < _numbers.size() && i < other._numbers.size(); ++i) {
        if (_numbers[i] != other._numbers[i]) return _numbers[i] - other._numbers[i];
    }
    // Reached when the shared places agree: 1.2 against 1.2.0 gives 2 - 3 = -1. A version without
    // numbers skips the loop and stands below one that has some.
    return static_cast<int>(_numbers.size()) - static_cast<int>(other._numbers.size());
}

namespace {

/// "vq_update_version"
struct ConfigUpdateVersion {
    static void Describe(Fields<ConfigUpdateVersion>& fields) {
        fields("soft", &ConfigUpdateVersion::soft).Required();
        fields("hard", &ConfigUpdateVersion::hard).Required();
        // Read as no number, a version would stand below every build, and the hard one lock the game.
        fields.AfterLoad([](const ConfigUpdateVersion& config) {
            for (const auto& [member, version] :
                 {std::pair{"soft", &config.soft}, std::pair{"hard", &config.hard}}) {
                // The parse is run for its exception alone and the numbers are dropped.
                // `BuildVersion` uses the same parse, so a text that passes here does not make it
                // throw later, when a condition first asks.
                try {
                    ParseNumbers(*version);
                } catch (const std::invalid_argument&) {
                    throw JsonError(fmt::format("{}: a number of the version cannot be read", member));
                }
            }
        });
    }

    std::string soft;
    std::string hard;
};

using RemoteContainerConfigUpdateVersion = RemoteConfigValueSerializableJson<ConfigUpdateVersion>;
JIGSAW_TYPE(RemoteContainerConfigUpdateVersion);

// Reads each version from the provider at its first request, not at construction, which gives the
// remote value until then to arrive. The two are fixed separately: a request for the hard one does
// not read the soft one.
class ServiceUpdateVersion final : public IServiceUpdateVersion {
public:
    explicit ServiceUpdateVersion(IProviderValue<ConfigUpdateVersion>& config) : _config(config) {}

    const BuildVersion& SoftVersion() override {
        // A throw while building leaves the optional empty, so the next call tries again. Once
        // filled it is not replaced, and the returned reference stays valid as long as the service
        // lives.
        if (!_soft) _soft.emplace(_config.Value().soft);
        return *_soft;
    }

    const BuildVersion& HardVersion() override {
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

class CommandOpenRouteMarket final : public ICommandOpenRouteMarket {
public:
    CommandOpenRouteMarket(ICommandOpenLink& openLink, IProviderUrlStore& urlStore)
        : _openLink(openLink), _urlStore(urlStore) {}

    // Not a coroutine: the link command is invoked during the call itself, and the returned task
    // has nothing left to do. An empty address is reported instead of being handed to the link
    // command.
    Task<> OpenRouteToMarket() override {
        const std::string url = _urlStore.Get();
        if (url.empty())
            RirEreruv::Exception("Url is null or empty");
        else
            _openLink.Invoke(url);
        return {};
    }

private:
    ICommandOpenLink& _openLink;
    IProviderUrlStore& _urlStore;
};

// The comparison is strict. Hard 1.4.0 against build 1.3.9 gives 4 - 3 = 1, so the dialog is due;
// against build 1.4.0 it gives 0, so it is not. The count of numbers matters too: build 1.4 is
// below hard 1.4.0.
class ConditionShowDialogUpdateVersionHard final : public IConditionShowDialogUpdateVersionHard {
public:
    ConditionShowDialogUpdateVersionHard(IServiceGameVersion& game, IServiceUpdateVersion& update)
        : _game(game), _update(update) {}

    bool IsSatisfied() const override { return _update.HardVersion().CompareTo(_game.GetBuildVersion()) > 0; }

private:
    IServiceGameVersion& _game;
    IServiceUpdateVersion& _update;
};

class ConditionShowDialogUpdateVersionSoft final : public IConditionShowDialogUpdateVersionSoft {
public:
    ConditionShowDialogUpdateVersionSoft(IServiceGameVersion& game, IServiceUpdateVersion& update,
                                         IConditionShowDialogUpdateVersionHard& hard)
        : _game(game), _update(update), _hard(hard) {}

    bool IsSatisfied() const override {
        return !_hard.IsSatisfied() && _update.SoftVersion().CompareTo(_game.GetBuildVersion()) > 0;
    }

private:
    IServiceGameVersion& _game;
    IServiceUpdateVersion& _update;
    IConditionShowDialogUpdateVersionHard& _hard;
};

/// "dialog" {the command's `KeyUpdateVersion`: value}
template <const char* Value>
struct EventAnalyticDialogUpdateVersionOf {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    // Belongs to each event and not to the type, since one event type serves both dialogs and the
    // sender gives its own key.
    std::string SubEventId;

    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, Value); }
};

// Named arrays, because a string literal cannot be a template argument.
constexpr char ValueOpen[] = "open";
constexpr char ValueUpdate[] = "update";
constexpr char ValueClose[] = "close";
using EventAnalyticDialogUpdateVersionOpen = EventAnalyticDialogUpdateVersionOf<ValueOpen>;
using EventAnalyticDialogUpdateVersionUpdate = EventAnalyticDialogUpdateVersionOf<ValueUpdate>;
using EventAnalyticDialogUpdateVersionClose = EventAnalyticDialogUpdateVersionOf<ValueClose>;

class ICommandShowDialogUpdateVersion {
public:
    virtual ~ICommandShowDialogUpdateVersion() = default;
    virtual Task<> Show(ConfigShowDialogUpdateVersion configShowDialog, ContextPtr context) = 0;
};

// These two add no methods. They give the commands distinct types, so that each handler's
// constructor can ask the container for its own.
class ICommandShowDialogUpdateVersionSoft : public ICommandShowDialogUpdateVersion {};
class ICommandShowDialogUpdateVersionHard : public ICommandShowDialogUpdateVersion {};

/// What both dialogs hold: their widget configuration, the window command, the analytics and the store
/// route.
class CommandShowDialogUpdateVersionBase : public Owner {
public:
    CommandShowDialogUpdateVersionBase(IProviderConfigViewModelAsync& configViewModelWidget,
                                       ICommandShowWindowAwaitActions& commandShowWindowAwaitActions,
                                       IServiceAnalyticEvents& serviceAnalyticEvents,
                                       ICommandOpenRouteMarket& commandOpenRouteMarket)
        : _configViewModelWidget(configViewModelWidget),
          _commandShowWindowAwaitActions(commandShowWindowAwaitActions),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _commandOpenRouteMarket(commandOpenRouteMarket) {}

protected:
    /// Sends "update", then opens the store page.
    Task<> OpenStore(std::string keyUpdateVersion) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticDialogUpdateVersionUpdate{std::move(keyUpdateVersion)});
        co_await _commandOpenRouteMarket.OpenRouteToMarket();
    }

    IProviderConfigViewModelAsync& _configViewModelWidget;
    ICommandShowWindowAwaitActions& _commandShowWindowAwaitActions;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    ICommandOpenRouteMarket& _commandOpenRouteMarket;
};

/// Update opens the store and closes it; later and close only close it.
class CommandShowDialogUpdateVersionSoft final : public CommandShowDialogUpdateVersionBase,
                                                 public ICommandShowDialogUpdateVersionSoft {
public:
    // Names the analytics parameter. `KeyHandlerUpdateVersion::Soft` has the same text but ranks
    // the handler in the flow, so changing one leaves the other as it was.
    static constexpr auto KeyUpdateVersion = "update_version_soft";

    using CommandShowDialogUpdateVersionBase::CommandShowDialogUpdateVersionBase;

    Task<> Show(ConfigShowDialogUpdateVersion configShowDialog, ContextPtr context) override {
        _serviceAnalyticEvents.SendEvent(EventAnalyticDialogUpdateVersionOpen{KeyUpdateVersion});
        const std::string keyActionUpdate = configShowDialog.KeyActionUpdate();
        const std::string keyActionLater = configShowDialog.KeyActionLater();
        const std::string keyActionClose = configShowDialog.KeyActionClose();
        // Links the update action to the end of the dialog: the action keeps one copy, the window
        // command gets another, and `Update` sets the result through the first.
        const TaskSource<std::string> tcs;
        OptionsAwaitActions options(/*autoHideWindow=*/true, /*autoDispose=*/true);
        options.AddAction(keyActionUpdate,
                          OptionsAwaitActions::Action{
                              this, [this, tcs, keyActionUpdate] { return Update(tcs, keyActionUpdate); }});
        // No action is attached to these two: the press alone is the answer, and its tag is looked
        // for in the result below.
        options.AddAction(keyActionLater).AddAction(keyActionClose);
        const ConfigViewModelPtr configViewModel = co_await _configViewModelWidget.Value();
        const ResultShowWindow result = co_await _commandShowWindowAwaitActions.ShowWindow(
            KeyWindow::WindowDialogUpdateVersionSoft, configViewModel, std::move(context), std::move(options),
            tcs);
        // Later and close are reported as the same "close" event. An answer by update is left out,
        // as `OpenStore` has already reported that press.
        if (result.KeyResponse == keyActionLater || result.KeyResponse == keyActionClose)
            _serviceAnalyticEvents.SendEvent(EventAnalyticDialogUpdateVersionClose{KeyUpdateVersion});
    }

private:
    Task<> Update(TaskSource<std::string> tcs, std::string keyActionUpdate) {
        co_await OpenStore(KeyUpdateVersion);
        // Comes after the store route, so the dialog is not answered before the route has been
        // opened.
        tcs.TrySetResult(std::move(keyActionUpdate));
    }
};

/// Nothing closes it: each press of update opens the store again, and the game goes no further.
class CommandShowDialogUpdateVersionHard final : public CommandShowDialogUpdateVersionBase,
                                                 public ICommandShowDialogUpdateVersionHard {
public:
    static constexpr auto KeyUpdateVersion = "update_version_hard";

    using CommandShowDialogUpdateVersionBase::CommandShowDialogUpdateVersionBase;

    Task<> Show(ConfigShowDialogUpdateVersion configShowDialog, ContextPtr context) override {
        _serviceAnalyticEvents.SendEvent(EventAnalyticDialogUpdateVersionOpen{KeyUpdateVersion});
        // A press does not hide this window, and no task source is passed that an action could
        // complete. The later and close tags of the shared configuration are not registered here.
        OptionsAwaitActions options(/*autoHideWindow=*/false, /*autoDispose=*/true);
        options.AddAction(configShowDialog.KeyActionUpdate(),
                          OptionsAwaitActions::Action{this, [this] { return OpenStore(KeyUpdateVersion); }});
        const ConfigViewModelPtr configViewModel = co_await _configViewModelWidget.Value();
        // While this wait lasts, neither `Show` nor the handler's `ShowDialog` returns, which
        // holds the dialogs flow at this point.
        co_await _commandShowWindowAwaitActions.ShowWindow(KeyWindow::WindowDialogUpdateVersionHard,
                                                           configViewModel, std::move(context),
                                                           std::move(options));
    }
};

/// Shows its dialog while its condition holds; the flow's context is not used.
class HandlerShowDialogUpdateVersion : public Owner, public IHandlerShowDialogFlow {
public:
    HandlerShowDialogUpdateVersion(const ConfigShowDialogUpdateVersion& config,
                                   ICommandShowDialogUpdateVersion& commandShowDialogUpdateVersion,
                                   std::string valueTextDropdown, const ICondition<>& conditionToShow)
        : _config(config),
          _commandShowDialogUpdateVersion(commandShowDialogUpdateVersion),
          _valueTextDropdown(std::move(valueTextDropdown)),
          _conditionToShow(conditionToShow) {}

    std::string KeyHandler() const override { return _valueTextDropdown; }

    /// False, and no cooldown, while the condition does not hold.
    Task<bool> ShowDialog(std::shared_ptr<IContextShowDialogPriority>) override {
        // Checked when the flow calls and not at construction. True is returned once the dialog's
        // command has finished, not when the window appears.
        if (!_conditionToShow.IsSatisfied()) co_return false;
        co_await _commandShowDialogUpdateVersion.Show(_config, GetContextViewModel());
        co_return true;
    }

protected:
    virtual ContextPtr GetContextViewModel() { return MakeContext(); }

private:
    ConfigShowDialogUpdateVersion _config;
    ICommandShowDialogUpdateVersion& _commandShowDialogUpdateVersion;
    std::string _valueTextDropdown;
    const ICondition<>& _conditionToShow;
};

// The parameter types pair the hard command with the hard condition, so a mix-up with the soft
// ones does not compile. The key is the one argument that the installer supplies itself.
class HandlerShowDialogUpdateVersionHard final : public HandlerShowDialogUpdateVersion {
public:
    HandlerShowDialogUpdateVersionHard(const ConfigShowDialogUpdateVersion& config,
                                       ICommandShowDialogUpdateVersionHard& command,
                                       IConditionShowDialogUpdateVersionHard& condition,
                                       std::string keyHandler)
        : HandlerShowDialogUpdateVersion(config, command, std::move(keyHandler), condition) {}
};

class HandlerShowDialogUpdateVersionSoft final : public HandlerShowDialogUpdateVersion {
public:
    HandlerShowDialogUpdateVersionSoft(const ConfigShowDialogUpdateVersion& config,
                                       ICommandShowDialogUpdateVersionSoft& command,
                                       IConditionShowDialogUpdateVersionSoft& condition,
                                       std::string keyHandler)
        : HandlerShowDialogUpdateVersion(config, command, std::move(keyHandler), condition) {}
};

}  // namespace

// Joins the two as they are, so the configured prefix must end exactly where the package name
// begins.
std::string ProviderUrlStoreAndroid::Get() const {
    return _appInfo.urlStoreAndroid + std::string(Application::Identifier());
}

void InstallerUpdateVersion::InstallBindings(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteContainerConfigUpdateVersion>(
        container, KeyRemoteConfig::VqUpdateVersion);
    container.BindInstance(std::make_shared<ConfigAppInfo>(AppInfo()));
    // The store is chosen here: the route command knows just the interface, so binding another
    // provider changes the page without touching the command or the dialogs.
    container.Bind<ProviderUrlStoreAndroid>().As<IProviderUrlStore>();
    container.Bind<CommandOpenRouteMarket>().As<ICommandOpenRouteMarket>();
    container.Bind<ServiceUpdateVersion>().As<IServiceUpdateVersion>();
    container.Bind<ServiceGameVersionApplication>().As<IServiceGameVersion>();
    container.Bind<ConditionShowDialogUpdateVersionHard>().As<IConditionShowDialogUpdateVersionHard>();
    container.Bind<ConditionShowDialogUpdateVersionSoft>().As<IConditionShowDialogUpdateVersionSoft>();
}

void InstallerCoreCommandShowDialogUpdateVersion::InstallBindings(Container& container) {
    // Both commands take the same provider type, so `OnlyFor` ties each widget configuration to
    // its own command. Without it neither constructor could tell which of the two is meant.
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModelHard)
        .OnlyFor<CommandShowDialogUpdateVersionHard>();
    container.Bind<CommandShowDialogUpdateVersionHard>()
        .As<ICommandShowDialogUpdateVersion, ICommandShowDialogUpdateVersionHard>();
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModelSoft)
        .OnlyFor<CommandShowDialogUpdateVersionSoft>();
    container.Bind<CommandShowDialogUpdateVersionSoft>()
        .As<ICommandShowDialogUpdateVersion, ICommandShowDialogUpdateVersionSoft>();
}

// Both handlers share the flow's interface and one set of button tags; the key given to each tells
// them apart.
void InstallerUpdateVersionDialogsFlow::InstallBindings(Container& container) {
    container.BindInstance(std::make_shared<ConfigShowDialogUpdateVersion>(configShowDialogUpdateVersion));
    container.Bind<HandlerShowDialogUpdateVersionHard>().As<IHandlerShowDialogFlow>().WithArguments(
        keyHandlerHard);
    container.Bind<HandlerShowDialogUpdateVersionSoft>().As<IHandlerShowDialogFlow>().WithArguments(
        keyHandlerSoft);
}

}  // namespace jigsaw::inline features
