/*
 * Runs one sequence per call of `Invoke`: the readiness check, the "open" event, the window, an
 * event for the answer, the ad, and then the answer goes back to the caller. The window shows a
 * level together with its progress, and its configuration is awaited on each call. Nothing here
 * leaves the puzzle: the caller gets the key of the chosen action and acts on it, with
 * `GetKeyResponse` giving the configuration that the keys come from.
 */
#include "features/game_screen/dialog_focus_expand.hpp"

#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/content/cards/builder_view_model_level.hpp"
#include "features/game_screen/welcome_back.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/context_level.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline features {
namespace {

// Shared by the readiness check and the ad itself, so that the check speaks for the placement that
// is then shown.
constexpr auto PlacementExpandGame = "inter_expand_game";

// The strings sent to analytics. The answer called `ToGeneral` is reported as "exit", so look for
// that word in the reports.
struct KeyAnalyticDialogFocusExpand {
    static constexpr char EventFocusExpand[] = "dialog_game_expand_game";
    static constexpr char Open[] = "open";
    static constexpr char Continue[] = "continue";
    static constexpr char ToGeneral[] = "exit";
};

using EventAnalyticDialogFocusExpandShow =
    EventAnalyticDialogAnswer<KeyAnalyticDialogFocusExpand::EventFocusExpand,
                              KeyAnalyticDialogFocusExpand::Open>;
using EventAnalyticDialogFocusExpandToGeneral =
    EventAnalyticDialogAnswer<KeyAnalyticDialogFocusExpand::EventFocusExpand,
                              KeyAnalyticDialogFocusExpand::ToGeneral>;
using EventAnalyticDialogFocusExpandContinue =
    EventAnalyticDialogAnswer<KeyAnalyticDialogFocusExpand::EventFocusExpand,
                              KeyAnalyticDialogFocusExpand::Continue>;

// Apart from its services it holds just the configuration with the action keys; each call of
// `Invoke` keeps its own progress in its coroutine frame.
class CommandShowDialogFocusExpand final : public Owner, public ICommandShowDialogFocusExpand {
public:
    CommandShowDialogFocusExpand(IProviderConfigViewModelAsync& configViewModelWidget,
                                 ICommandShowWindowAwaitActions& commandShowWindowAwaitActions,
                                 IServiceAnalyticEvents& serviceAnalyticEvents,
                                 ICommandShowAdFullscreen& commandShowAdFullscreen,
                                 IBuilderViewModelLevel& builderViewModelLevel,
                                 ConfigShowDialogFocusExpand configShowDialogFocusExpand)
        : _configViewModelWidget(configViewModelWidget),
          _commandShowWindowAwaitActions(commandShowWindowAwaitActions),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _commandShowAdFullscreen(commandShowAdFullscreen),
          _builderViewModelLevel(builderViewModelLevel),
          _config(std::move(configShowDialogFocusExpand)) {}

    bool IsReady() const override {
        return _commandShowAdFullscreen.IsAdReady(KeyAdFormat::Interstitial, PlacementExpandGame);
    }

    const ConfigShowDialogFocusExpand& GetKeyResponse() const override { return _config; }

    // The result has three forms. An empty string means that the dialog was not shown, no answer
    // means that the window closed without an action, and any other text is the key of the action.
    // With `force` false and no ad ready, the caller gets a present but empty string, so testing
    // just for `has_value()` would mistake that for an answer.
    Task<std::optional<std::string>> Invoke(ModelLevel modelLevel, StateLevelProgress stateLevel,
                                            bool force) override {
        // `force` skips this check, so the dialog can open with no ad ready; `ShowAd` is still
        // called at the end.
        if (!force && !IsReady()) co_return std::string();
        SendShow();

        // Both the buttons and the comparison below use these two keys, so the answer matches
        // exactly what was offered.
        const std::string keyActionExit = _config.KeyActionExit();
        const std::string keyActionContinue = _config.KeyActionContinue();
        OptionsAwaitActions options(true);
        options.AddAction(keyActionExit).AddAction(keyActionContinue);
        const std::string response =
            co_await ShowWindow(std::move(modelLevel), stateLevel, std::move(options));
        // Turning an empty response into `nullopt` keeps a closed window apart from the empty
        // string returned above.
        const std::optional<std::string> answer = response.empty() ? std::nullopt : std::optional(response);

        // An absent answer equals neither key, so a window closed without a choice reports no
        // answer event, though its "open" event has been sent.
        if (answer == keyActionExit) {
            _serviceAnalyticEvents.SendEvent(EventAnalyticDialogFocusExpandToGeneral{});
        } else if (answer == keyActionContinue) {
            _serviceAnalyticEvents.SendEvent(EventAnalyticDialogFocusExpandContinue{});
        }
        // Whatever the answer, and without asking again whether the ad is ready.
        co_await ShowAd();
        co_return answer;
    }

private:
    void SendShow() { _serviceAnalyticEvents.SendEvent(EventAnalyticDialogFocusExpandShow{}); }

    // The parameters are taken by value so that the coroutine frame owns them while the
    // configuration is awaited; `BuildContext` reads them after that wait.
    Task<std::string> ShowWindow(ModelLevel modelLevel, StateLevelProgress levelState,
                                 OptionsAwaitActions options) {
        const ConfigViewModelPtr config = co_await _configViewModelWidget.Value();
        // By now `SendShow` has already reported the dialog as open, so a missing configuration
        // leaves an "open" event with no window behind it.
        if (!config) throw std::runtime_error("The welcome-back dialog has no configuration");
        const ContextPtr context = BuildContext(modelLevel, levelState, *config);
        const ResultShowWindow result = co_await _commandShowWindowAwaitActions.ShowWindow(
            KeyWindow::WindowDialogFocusExpand, config, context, std::move(options));
        co_return result.KeyResponse;
    }

    // The builder makes the context for the level, and the progress is added as a further
    // component before the window receives it.
    ContextPtr BuildContext(const ModelLevel& modelLevel, const StateLevelProgress& levelState,
                            const IConfigViewModelWidget& config) {
        const ContextPtr context = _builderViewModelLevel.CreateContext(modelLevel, config);
        context->AddComponent(ComponentContextStateLevel{.StateLevel = levelState});
        return context;
    }

    Task<> ShowAd() {
        co_await _commandShowAdFullscreen.ShowAd(KeyAdFormat::Interstitial, ViewModelAd(PlacementExpandGame));
    }

    IProviderConfigViewModelAsync& _configViewModelWidget;
    ICommandShowWindowAwaitActions& _commandShowWindowAwaitActions;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    ICommandShowAdFullscreen& _commandShowAdFullscreen;
    IBuilderViewModelLevel& _builderViewModelLevel;
    ConfigShowDialogFocusExpand _config;
};

}  // namespace

void InstallerDialogFocusExpand::InstallBindings(Container& container) {
    // The view configuration is bound for this command alone, since
    // `IProviderConfigViewModelAsync` is a general interface that does not say which window it
    // belongs to.
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/dialog_focus_expand"))
        .OnlyFor<CommandShowDialogFocusExpand>();
    // The action keys are the defaults of `ConfigShowDialogFocusExpand`; a change there reaches
    // the buttons, the comparison and `GetKeyResponse` together.
    container.Bind<CommandShowDialogFocusExpand>().As<ICommandShowDialogFocusExpand>().WithArguments(
        ConfigShowDialogFocusExpand{});
}

}  // namespace jigsaw::inline features
