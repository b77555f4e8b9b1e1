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

constexpr auto PlacementExpandGame = "inter_expand_game";

struct EventAnalyticDialogFocusExpand {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = "dialog_game_expand_game";

    const char* value;

    void BuildEvent(ContainerEventParams& event) const { event.SetParam(SubEventId, value); }
};

class CommandShowDialogFocusExpand final : public Owner, public ICommandShowDialogFocusExpand {
public:
    CommandShowDialogFocusExpand(IProviderConfigViewModelAsync& configViewModelWidget,
                                 ICommandShowWindowAwaitActions& commandShowWindowAwaitActions,
                                 IServiceAnalyticEvents& serviceAnalyticEvents,
                                 ICommandShowAdFullscreen& commandShowAdFullscreen,
                                 IBuilderViewModelLevel& builderViewModelLevel)
        : _configViewModelWidget(configViewModelWidget),
          _commandShowWindowAwaitActions(commandShowWindowAwaitActions),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _commandShowAdFullscreen(commandShowAdFullscreen),
          _builderViewModelLevel(builderViewModelLevel) {}

    bool IsReady() const override {
        return _commandShowAdFullscreen.IsAdReady(KeyAdFormat::Interstitial, PlacementExpandGame);
    }

    const ConfigShowDialogFocusExpand& GetKeyResponse() const override { return _config; }

    Task<std::optional<std::string>> Invoke(ModelLevel modelLevel, StateLevelProgress stateLevel,
                                            bool force) override {
        if (!force && !IsReady()) co_return std::string();
        Send("open");

        const ConfigShowDialogFocusExpand keys = _config;
        OptionsAwaitActions options(true);
        options.AddAction(keys.keyActionExit).AddAction(keys.keyActionContinue);
        const ConfigViewModelPtr config = co_await _configViewModelWidget.Value();
        if (!config) throw std::runtime_error("The welcome-back dialog has no configuration");
        const ContextPtr context = _builderViewModelLevel.CreateContext(modelLevel, *config);
        context->AddComponent(ComponentContextStateLevel{.StateLevel = stateLevel});
        const ResultShowWindow result = co_await _commandShowWindowAwaitActions.ShowWindow(
            KeyWindow::WindowDialogFocusExpand, config, context, std::move(options));
        const std::optional<std::string> answer =
            result.KeyResponse.empty() ? std::nullopt : std::optional(result.KeyResponse);

        if (answer == keys.keyActionExit) {
            Send("exit");
        } else if (answer == keys.keyActionContinue) {
            Send("continue");
        }
        // Whatever the answer, and without asking again whether the ad is ready.
        co_await _commandShowAdFullscreen.ShowAd(KeyAdFormat::Interstitial, ViewModelAd(PlacementExpandGame));
        co_return answer;
    }

private:
    void Send(const char* value) { _serviceAnalyticEvents.SendEvent(EventAnalyticDialogFocusExpand{value}); }

    IProviderConfigViewModelAsync& _configViewModelWidget;
    ICommandShowWindowAwaitActions& _commandShowWindowAwaitActions;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    ICommandShowAdFullscreen& _commandShowAdFullscreen;
    IBuilderViewModelLevel& _builderViewModelLevel;
    ConfigShowDialogFocusExpand _config;
};

}  // namespace

void InstallerDialogFocusExpand::Install(Container& container) {
    BindResourceConfigViewModelAsync(container, "viewmodels/dialog_focus_expand")
        .WhenInjectedInto<CommandShowDialogFocusExpand>();
    container.Bind<CommandShowDialogFocusExpand>().As<ICommandShowDialogFocusExpand>();
}

}  // namespace jigsaw::inline features
