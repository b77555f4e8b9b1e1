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
    std::vector<int> numbers;
    std::u32string run;
    const auto endRun = [&] {
        if (run.empty()) return;
        int number = 0;
        const std::string digits = EncodeUtf8(run);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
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
    endRun();
    return numbers;
}

}  // namespace

BuildVersion::BuildVersion(std::string version)
    : _version(std::move(version)), _numbers(ParseNumbers(_version)) {}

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
        // Read as no number, a version would stand below every build, and the hard one lock the game.
        fields.AfterLoad([](const ConfigUpdateVersion& config) {
            for (const auto& [member, version] :
                 {std::pair{"soft", &config.soft}, std::pair{"hard", &config.hard}}) {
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

class ServiceUpdateVersion final : public IServiceUpdateVersion {
public:
    explicit ServiceUpdateVersion(IProviderValue<ConfigUpdateVersion>& config) : _config(config) {}

    const BuildVersion& SoftVersion() override {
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

/// The tags of the dialogs' buttons.
struct ConfigShowDialogUpdateVersion {
    std::string KeyActionUpdate = "button_update";
    std::string KeyActionLater = "button_later";
    std::string KeyActionClose = "button_close";
};

/// "dialog" {"update_version_soft" | "update_version_hard": value}
template <const char* Value>
struct EventAnalyticDialogUpdateVersionOf {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string SubEventId;

    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, Value); }
};

constexpr char ValueOpen[] = "open";
constexpr char ValueUpdate[] = "update";
constexpr char ValueClose[] = "close";
using EventAnalyticDialogUpdateVersionOpen = EventAnalyticDialogUpdateVersionOf<ValueOpen>;
using EventAnalyticDialogUpdateVersionUpdate = EventAnalyticDialogUpdateVersionOf<ValueUpdate>;
using EventAnalyticDialogUpdateVersionClose = EventAnalyticDialogUpdateVersionOf<ValueClose>;

class ICommandShowDialogUpdateVersion {
public:
    virtual ~ICommandShowDialogUpdateVersion() = default;
    virtual Task<> Show(ConfigShowDialogUpdateVersion config, ContextPtr context) = 0;
};

class ICommandShowDialogUpdateVersionSoft : public ICommandShowDialogUpdateVersion {};
class ICommandShowDialogUpdateVersionHard : public ICommandShowDialogUpdateVersion {};

/// What both dialogs hold: their configuration, the window command, the analytics and the store route. The
/// installer gives each its key.
class CommandShowDialogUpdateVersionBase : public Owner {
public:
    CommandShowDialogUpdateVersionBase(IProviderConfigViewModelAsync& configViewModel,
                                       ICommandShowWindowAwaitActions& showWindow,
                                       IServiceAnalyticEvents& analytics, ICommandOpenRouteMarket& market,
                                       std::string keyUpdateVersion)
        : _configViewModel(configViewModel),
          _showWindow(showWindow),
          _analytics(analytics),
          _market(market),
          _keyUpdateVersion(std::move(keyUpdateVersion)) {}

protected:
    template <class Event>
    void Send() {
        _analytics.SendEvent(Event{_keyUpdateVersion});
    }

    Task<> OpenStore() {
        Send<EventAnalyticDialogUpdateVersionUpdate>();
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
    using CommandShowDialogUpdateVersionBase::CommandShowDialogUpdateVersionBase;

    Task<> Show(ConfigShowDialogUpdateVersion config, ContextPtr context) override {
        Send<EventAnalyticDialogUpdateVersionOpen>();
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
            Send<EventAnalyticDialogUpdateVersionClose>();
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
    using CommandShowDialogUpdateVersionBase::CommandShowDialogUpdateVersionBase;

    Task<> Show(ConfigShowDialogUpdateVersion config, ContextPtr context) override {
        Send<EventAnalyticDialogUpdateVersionOpen>();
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
    HandlerShowDialogUpdateVersion(const ConfigShowDialogUpdateVersion& config, Command& command,
                                   ConditionToShow& condition, std::string keyHandler)
        : _config(config), _command(command), _condition(condition), _keyHandler(std::move(keyHandler)) {}

    std::string KeyHandler() const override { return _keyHandler; }

    Task<bool> ShowDialog(std::shared_ptr<IContextShowDialogPriority>) override {
        if (!_condition.IsSatisfied()) co_return false;
        co_await _command.Show(_config, GetContextViewModel());
        co_return true;
    }

private:
    static ContextPtr GetContextViewModel() { return MakeContext(); }

    ConfigShowDialogUpdateVersion _config;
    Command& _command;
    ConditionToShow& _condition;
    std::string _keyHandler;
};

using HandlerShowDialogUpdateVersionHard =
    HandlerShowDialogUpdateVersion<ICommandShowDialogUpdateVersionHard,
                                   IConditionShowDialogUpdateVersionHard>;
using HandlerShowDialogUpdateVersionSoft =
    HandlerShowDialogUpdateVersion<ICommandShowDialogUpdateVersionSoft,
                                   IConditionShowDialogUpdateVersionSoft>;

}  // namespace

std::string ProviderUrlStoreAndroid::Get() const {
    return _appInfo.urlStoreAndroid + std::string(Application::Identifier());
}

void InstallerUpdateVersion::InstallBindings(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteContainerConfigUpdateVersion>(
        container, KeyRemoteConfig::VqUpdateVersion);
    container.BindInstance(std::make_shared<ConfigAppInfo>(AppInfo()));
    container.Bind<ProviderUrlStoreAndroid>().As<IProviderUrlStore>();
    container.Bind<CommandOpenRouteMarket>().As<ICommandOpenRouteMarket>();
    container.Bind<ServiceUpdateVersion>().As<IServiceUpdateVersion>();
    container.Bind<ServiceGameVersionApplication>().As<IServiceGameVersion>();
    container.Bind<ConditionShowDialogUpdateVersionHard>().As<IConditionShowDialogUpdateVersionHard>();
    container.Bind<ConditionShowDialogUpdateVersionSoft>().As<IConditionShowDialogUpdateVersionSoft>();
}

void InstallerCoreCommandShowDialogUpdateVersion::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/dialog_update_version_hard"))
        .OnlyFor<CommandShowDialogUpdateVersionHard>();
    container.Bind<CommandShowDialogUpdateVersionHard>()
        .As<ICommandShowDialogUpdateVersion, ICommandShowDialogUpdateVersionHard>()
        .WithArguments(std::string(KeyUpdateVersion::Hard));
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/dialog_update_version_soft"))
        .OnlyFor<CommandShowDialogUpdateVersionSoft>();
    container.Bind<CommandShowDialogUpdateVersionSoft>()
        .As<ICommandShowDialogUpdateVersion, ICommandShowDialogUpdateVersionSoft>()
        .WithArguments(std::string(KeyUpdateVersion::Soft));
}

void InstallerUpdateVersionDialogsFlow::InstallBindings(Container& container) {
    container.BindInstance(std::make_shared<ConfigShowDialogUpdateVersion>());
    container.Bind<HandlerShowDialogUpdateVersionHard>().As<IHandlerShowDialogFlow>().WithArguments(
        std::string(KeyUpdateVersion::Hard));
    container.Bind<HandlerShowDialogUpdateVersionSoft>().As<IHandlerShowDialogFlow>().WithArguments(
        std::string(KeyUpdateVersion::Soft));
}

}  // namespace jigsaw::inline features
