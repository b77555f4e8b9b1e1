#include "features/finish/final_screen.hpp"

#include "app/support/graph_states.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/tween/tween.hpp"
#include "features/content/cards/context_level.hpp"
#include "features/content/next_level.hpp"
#include "features/economy/puzzle_reward/reward_context.hpp"
#include "features/levels/core/provider_options_setup_puzzle.hpp"
#include "features/levels/core/service_levels.hpp"
#include "features/shell/app_routing/command_show_scene_main.hpp"
#include "features/shell/app_routing/key_window.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "puzzle/pictures/service_load_texture_level.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "textures/model_texture_source.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/viewmodels/graphs/action_on_window_component.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/label/component_label.hpp"

namespace jigsaw::inline features {
namespace {

class CommandShowScreenGameFinal final : public Owner, public ICommandShowScreenGameFinal {
public:
    CommandShowScreenGameFinal(IServiceNavigation& navigation, IProviderConfigViewModelAsync& configViewModel,
                               IBuilderViewModelWidget& builder, IProviderOptionsSetupPuzzle& providerOptions,
                               IBuilderContextPuzzleReward& builderReward,
                               IServicePuzzleRewardAdditional& serviceRewardAdditional)
        : _navigation(navigation),
          _configViewModel(configViewModel),
          _builder(builder),
          _providerOptions(providerOptions),
          _builderReward(builderReward),
          _serviceRewardAdditional(serviceRewardAdditional) {}

    Task<> Invoke(ModelLevel modelLevel, StateLevelProgress stateLevel,
                  std::optional<std::string> keyRewardAdditional) override {
        const std::string key = keyRewardAdditional.value_or(_serviceRewardAdditional.GetKeyReward());
        const OptionsSetupPuzzle options =
            _providerOptions.GetOptions(stateLevel.cuttingId, stateLevel.modeRotation);
        // A new context for each show, so that two completions never share a reward.
        const ContextPtr context =
            MakeContext(ComponentContextModelLevel{.ModelLevel = std::move(modelLevel)},
                        ComponentContextStateLevel{.StateLevel = std::move(stateLevel)},
                        ComponentContextOptionsSetupPuzzle{.OptionsSetupPuzzle = options});
        _builderReward.Build(*context, options, key);
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        co_await _navigation.ShowWindow(std::string(KeyWindow::WindowScreenGameFinal),
                                        _builder.Build(context, config), true);
    }

private:
    IServiceNavigation& _navigation;
    IProviderConfigViewModelAsync& _configViewModel;
    IBuilderViewModelWidget& _builder;
    IProviderOptionsSetupPuzzle& _providerOptions;
    IBuilderContextPuzzleReward& _builderReward;
    IServicePuzzleRewardAdditional& _serviceRewardAdditional;
};

/// The finished level's picture, in the quality in which it was just played.
class ProviderGraphicsLevelFinished final : public IProviderGraphicsByContainerLoad {
public:
    explicit ProviderGraphicsLevelFinished(IServiceLoadTextureLevel& serviceLoadTexture)
        : _serviceLoadTexture(serviceLoadTexture) {}

    GraphicsLoader GetValue(const ContextViewModel& context) override {
        return _serviceLoadTexture.GetContainerLoadTexture(
            {context.GetComponent<ComponentContextModelLevel>().ModelLevel, KeyTextureQuality::High,
             KeyTextureLevelUsage::Game});
    }

private:
    IServiceLoadTextureLevel& _serviceLoadTexture;
};

/// The base of the screen's actions that read its context.
class ActionFinal : public ActionTaskAsync, public IPassViewModel {
public:
    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override { _viewModel.reset(); }

protected:
    ContextViewModel Context() const {
        const ViewModelPtr viewModel = _viewModel.lock();
        return viewModel && viewModel->Context() ? *viewModel->Context() : ContextViewModel{};
    }

private:
    std::weak_ptr<ViewModelWidget> _viewModel;
};

/// Opens the start screen of the level that follows, or the main scene when none does.
class ActionFinalOpenNextLevel final : public ActionFinal {
public:
    static void Describe(Fields<ActionFinalOpenNextLevel>& fields) {
        fields("optionsScreenStartPuzzle", &ActionFinalOpenNextLevel::_optionsScreenStartPuzzle);
        fields("placement", &ActionFinalOpenNextLevel::_placement);
    }

    void Inject(Injector& inject) override {
        inject(_commandShowScreenStartPuzzle, _serviceContentNextLevel, _serviceLevels,
               _commandShowSceneMain);
    }

private:
    Task<bool> Invoke() override {
        const ModelLevel level = Context().GetComponent<ComponentContextModelLevel>().ModelLevel;
        const std::optional<std::string> id = _serviceContentNextLevel->GetNextLevelId(level);
        if (!id || id->empty()) {
            co_await _commandShowSceneMain->Invoke();
            co_return true;
        }
        co_await _commandShowScreenStartPuzzle->Invoke(_serviceLevels->GetModelLevel(*id),
                                                       _optionsScreenStartPuzzle, _placement);
        co_return true;
    }

    OptionsScreenStartPuzzle _optionsScreenStartPuzzle;
    PlacementStartPuzzle _placement;
    Dependency<ICommandShowScreenStartPuzzle> _commandShowScreenStartPuzzle;
    Dependency<IServiceContentNextLevel> _serviceContentNextLevel;
    Dependency<IServiceLevels> _serviceLevels;
    Dependency<ICommandShowSceneMain> _commandShowSceneMain;
};

/// Writes a reward into its label as "Reward:  (coin) 20", or counts it up from the number shown last.
class ActionFinalSetLabelReward : public ActionOnWindowComponent, public IPassViewModel {
public:
    static void Describe(Fields<ActionFinalSetLabelReward>& fields) {
        fields.Base<ActionOnWindowComponent>();
        fields("animated", &ActionFinalSetLabelReward::animated);
        fields("durationAnimationUpdate", &ActionFinalSetLabelReward::durationAnimationUpdate);
    }

    void Inject(Injector& inject) override { inject(_providerLabel); }
    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override { _viewModel.reset(); }

    bool animated = false;
    float durationAnimationUpdate = 0;

protected:
    virtual int GetValue(const ContextViewModel& context) const = 0;

private:
    Task<bool> Invoke() override {
        const ViewModelPtr viewModel = _viewModel.lock();
        const int value =
            GetValue(viewModel && viewModel->Context() ? *viewModel->Context() : ContextViewModel{});
        const Handle<ComponentLabel> label = GetWindowComponent<ComponentLabel>();
        if (!label) co_return true;
        if (!animated || !_lastValue) {
            SetLabel(*label, value);
        } else {
            _tween = TweenValue(this, *_lastValue, value, durationAnimationUpdate, [this, label](int shown) {
                if (label) SetLabel(*label, shown);
            });
            co_await _tween;
        }
        _lastValue = value;
        co_return true;
    }

    void OnStop() override { _tween.Kill(); }

    void SetLabel(ComponentLabel& label, int value) { label.SetTextFormat(_providerLabel->GetLabel(value)); }

    Dependency<IProviderLabelLevelReward> _providerLabel;
    std::weak_ptr<ViewModelWidget> _viewModel;
    std::optional<int> _lastValue;
    Tween _tween;
};

class ActionFinalSetLabelRewardBasic final : public ActionFinalSetLabelReward {
public:
    static void Describe(Fields<ActionFinalSetLabelRewardBasic>& fields) {
        fields.Base<ActionFinalSetLabelReward>();
    }

private:
    int GetValue(const ContextViewModel& context) const override {
        return context.GetComponent<ComponentContextLevelRewardBasic>().ModelLevelReward.coins;
    }
};

class ActionFinalSetLabelRewardOverall final : public ActionFinalSetLabelReward {
public:
    static void Describe(Fields<ActionFinalSetLabelRewardOverall>& fields) {
        fields.Base<ActionFinalSetLabelReward>();
    }

private:
    int GetValue(const ContextViewModel& context) const override {
        const ComponentContextLevelRewardAdditional additional =
            context.GetComponent<ComponentContextLevelRewardAdditional>();
        const int basic = context.GetComponent<ComponentContextLevelRewardBasic>().ModelLevelReward.coins;
        return basic + (additional.Claimed ? additional.CurrencyReward.count : 0);
    }
};

struct EventAnalyticScreenFinalShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventScreens;
    bool state = false;
    void BuildEvent(ContainerEventParams& event) const { event.SetParamShowHideKey("final", state); }
};

struct EventAnalyticFinalRewardShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool state = false;
    void BuildEvent(ContainerEventParams& event) const { event.SetParamShowHideKey("final_reward", state); }
};

template <class Event>
class ActionSendEventAnalyticShowHide final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionSendEventAnalyticShowHide>& fields) {
        fields("value", &ActionSendEventAnalyticShowHide::_value);
    }

    void Inject(Injector& inject) override { inject(_serviceAnalyticEvents); }

private:
    Task<bool> Invoke() override {
        _serviceAnalyticEvents->SendEvent(Event{.state = _value});
        co_return true;
    }

    bool _value = false;
    Dependency<IServiceAnalyticEvents> _serviceAnalyticEvents;
};

using ActionSendEventAnalyticScreenFinalShowHide =
    ActionSendEventAnalyticShowHide<EventAnalyticScreenFinalShowHide>;
using ActionSendEventAnalyticFinalRewardShowHide =
    ActionSendEventAnalyticShowHide<EventAnalyticFinalRewardShowHide>;

JIGSAW_TYPE(ProviderGraphicsLevelFinished);
JIGSAW_TYPE(ActionFinalOpenNextLevel);
JIGSAW_TYPE(ActionFinalSetLabelRewardBasic);
JIGSAW_TYPE(ActionFinalSetLabelRewardOverall);
JIGSAW_TYPE(ActionSendEventAnalyticScreenFinalShowHide);
JIGSAW_TYPE(ActionSendEventAnalyticFinalRewardShowHide);

}  // namespace

void InstallerScreenGameFinal::Install(Container& container) {
    BindResourceConfigViewModelAsync(container, "viewmodels/screen_final")
        .WhenInjectedInto<CommandShowScreenGameFinal>();
    container.Bind<CommandShowScreenGameFinal>().As<ICommandShowScreenGameFinal>();
    container.Bind<ProviderGraphicsLevelFinished>();
}

}  // namespace jigsaw::inline features
