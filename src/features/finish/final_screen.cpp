/*
 * Opens the screen that follows a finished puzzle, and supplies the actions and conditions that
 * run on it. The command waits for the ad step, gathers the level, its state and its rewards in
 * one new context, then shows the window on it. That context is the shared state: actions reach it
 * through the view model passed to them, copy a record out, and put the changed copy back. On the
 * wheel the sector must be drawn before the claim, since the claim pays what the record holds at
 * that moment; the overall label counts the reward once it is claimed.
 */
#include "features/finish/final_screen.hpp"

#include <cstdint>

#include "app/support/graph_states.hpp"
#include "app/support/random_selection.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/tween/tween.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/ads/widgets/module_ad_availability.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/content/next_level.hpp"
#include "features/economy/puzzle_reward/reward_context.hpp"
#include "features/shell/app_routing/command_show_scene_main.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/context_level.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "features/wallet/coin_amount.hpp"
#include "levels/service_levels.hpp"
#include "puzzle/pictures/service_load_texture_level.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "textures/graphics/model_texture_source.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/viewmodels/graphs/action_on_window_component.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/label/component_label.hpp"

namespace jigsaw::inline features {
namespace {

// Keeps nothing of a single run in its fields: the level, the state and the key live in Invoke's
// own frame.
class CommandShowScreenGameFinal final : public Owner, public ICommandShowScreenGameFinal {
public:
    CommandShowScreenGameFinal(IServiceNavigation& navigation, IProviderConfigViewModelAsync& configViewModel,
                               IBuilderViewModelWidget& builder, IProviderOptionsSetupPuzzle& providerOptions,
                               ICommandShowAdFullscreen& commandShowAd,
                               IBuilderContextPuzzleReward& builderReward,
                               IServicePuzzleRewardAdditional& serviceRewardAdditional)
        : _navigation(navigation),
          _configViewModelWindow(configViewModel),
          _builder(builder),
          _providerOptions(providerOptions),
          _commandShowAd(commandShowAd),
          _builderReward(builderReward),
          _serviceRewardAdditional(serviceRewardAdditional) {}

    // The arguments come by value, so the coroutine's frame owns them across the waits below. The
    // level and the state are moved into the context, and must not be read after that.
    Task<> Invoke(ModelLevel modelLevel, StateLevelProgress stateLevel,
                  std::optional<std::string> keyRewardAdditional) override {
        // Only an absent kind falls back to the service's. An empty string counts as a kind that
        // was given, and goes on as it is. The choice is made before the ad, so a later change in
        // the service's answer does not reach this screen.
        const std::string key =
            keyRewardAdditional ? std::move(*keyRewardAdditional) : _serviceRewardAdditional.GetKeyReward();
        // Whether or not one plays, the screen opens only once the ad has closed.
        co_await _commandShowAd.ShowAd(std::string(KeyAdFormat::Interstitial),
                                       ViewModelAd(KeyAdPlacement::InterScreenFinalAtOnce));
        // Built after the wait for the ad, so that the options and rewards are worked out as the
        // screen is about to open, not as the puzzle ended.
        const ContextPtr context = MakeContextLevelFinished(std::move(modelLevel), std::move(stateLevel), key,
                                                            _providerOptions, _builderReward);
        // The configuration is awaited, as its provider is asynchronous; this frame holds the
        // finished context meanwhile.
        const ConfigViewModelPtr config = co_await _configViewModelWindow.Value();
        co_await _navigation.ShowWindow(std::string(KeyWindow::WindowScreenGameFinal),
                                        _builder.Build(context, config), true);
    }

private:
    // Plain references, owned elsewhere: whatever provides them has to outlive this command and
    // its suspended runs.
    IServiceNavigation& _navigation;
    IProviderConfigViewModelAsync& _configViewModelWindow;
    IBuilderViewModelWidget& _builder;
    IProviderOptionsSetupPuzzle& _providerOptions;
    ICommandShowAdFullscreen& _commandShowAd;
    IBuilderContextPuzzleReward& _builderReward;
    IServicePuzzleRewardAdditional& _serviceRewardAdditional;
};

/// The finished level's picture, in the quality in which it was just played.
class ProviderGraphicsLevelFinished final : public IProviderGraphicsByContainerLoad {
public:
    explicit ProviderGraphicsLevelFinished(IServiceLoadTextureLevel& serviceLoadTexture)
        : _serviceLoadTexture(serviceLoadTexture) {}

    // Returns a loader rather than a picture. It needs ComponentContextModelLevel in the context,
    // which MakeContextLevelFinished puts there.
    GraphicsLoader GetValue(const IContextViewModel& context) override {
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
    // Held weakly, so that an action does not keep a closed screen's view model alive. Context()
    // therefore locks it anew on each call.
    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override { _viewModel.reset(); }

protected:
    /// An empty one once the view model is gone.
    ContextPtr Context() const {
        // The lock keeps the view model alive between the test and the read. Callers may
        // dereference the result without a null check, because the fallback is a context without
        // components.
        const ViewModelPtr viewModel = _viewModel.lock();
        return viewModel && viewModel->Context() ? viewModel->Context() : MakeContext();
    }

private:
    std::weak_ptr<IViewModelWidget> _viewModel;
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
        // The level is copied into a local, as it has to last beyond the context pointer that
        // Context() returns here.
        const ModelLevel level = Context()->GetComponent<ComponentContextModelLevel>().ModelLevel;
        const std::optional<std::string> id = _serviceContentNextLevel->GetNextLevelId(level);
        // No id and an empty id mean the same: there is no next level. Leaving for the main scene
        // is then a success, not a failure of the action.
        if (!id || id->empty()) {
            co_await _commandShowSceneMain->Invoke();
            co_return true;
        }
        // The next-level service gives an id alone, so the level service has to turn it into the
        // model that the start screen takes.
        co_await _commandShowScreenStartPuzzle->Invoke(_serviceLevels->GetModelLevel(*id),
                                                       _optionsScreenStartPuzzle, _placement);
        co_return true;
    }

    // This and the placement are settings, described above under names without the underscore, and
    // are handed unchanged to the start screen. The dependencies below them come from Inject
    // instead.
    OptionsScreenStartPuzzle _optionsScreenStartPuzzle;
    PlacementStartPuzzle _placement;
    Dependency<ICommandShowScreenStartPuzzle> _commandShowScreenStartPuzzle;
    Dependency<IServiceContentNextLevel> _serviceContentNextLevel;
    Dependency<IServiceLevels> _serviceLevels;
    Dependency<ICommandShowSceneMain> _commandShowSceneMain;
};

/// Leaves the finished puzzle for home.
class ActionFinalOpenSceneMain final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionFinalOpenSceneMain>&) {}

    void Inject(Injector& inject) override { inject(_commandShowSceneMain); }

private:
    Task<bool> Invoke() override {
        co_await _commandShowSceneMain->Invoke();
        co_return true;
    }

    Dependency<ICommandShowSceneMain> _commandShowSceneMain;
};

/// Writes a reward into its label as "Reward:  (coin) 20", or counts it up from the number shown last.
class ActionFinalSetLabelReward : public ActionOnWindowComponent, public IPassViewModel {
public:
    // The base's fields are described first, then the two settings of the count. The derived
    // labels name this class as their base, and so take over both.
    static void Describe(Fields<ActionFinalSetLabelReward>& fields) {
        fields.Base<ActionOnWindowComponent>();
        fields("animated", &ActionFinalSetLabelReward::animated);
        fields("durationAnimationUpdate", &ActionFinalSetLabelReward::durationAnimationUpdate);
    }

    void Inject(Injector& inject) override { inject(_providerLabel); }
    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override { _viewModel.reset(); }

    // When false, the value is written at once and the duration below has no effect.
    bool animated = false;
    // How long the count from the old number to the new one takes; it is passed to the tween as it
    // stands.
    float durationAnimationUpdate = 0;

protected:
    // The one thing a derived label decides: which amount of the context it shows. Writing,
    // counting and remembering stay in this class.
    virtual int GetValue(const IContextViewModel& context) const = 0;

private:
    Task<bool> Invoke() override {
        co_await SetValue(GetValue());
        co_return true;
    }

    // Finds the context for the virtual overload. Without a view model an empty context stands in,
    // which lives until the whole call has returned.
    int GetValue() const {
        const ViewModelPtr viewModel = _viewModel.lock();
        return GetValue(viewModel && viewModel->Context() ? *viewModel->Context() : *MakeContext());
    }

    Task<void> SetValue(int value) {
        // A handle rather than a pointer, because the label may go away during the count. Without
        // a label there is nothing to write, and Invoke still succeeds.
        const Handle<ComponentLabel> label = GetWindowComponent<ComponentLabel>();
        if (!label) co_return;
        // The label remembers what it showed last, whichever of these actions wrote it.
        if (!animated || !label->LastValueInt) {
            // Counting needs a starting number. With animated set, a label that last showed 20 and
            // now gets 70 counts from 20 to 70; a label that has shown nothing yet gets 70 at
            // once.
            SetLabel(*label, value);
        } else {
            co_await SetLabelInt(label, *label->LastValueInt, value);
        }
        // Tested again, since the wait above may have outlived the label. The final value is
        // stored after the count, as the starting number for the next action on this label.
        if (label) label->LastValueInt = value;
    }

    // Takes the handle by value and captures it in the callback, which tests it at each step: the
    // label can vanish while the tween runs.
    Task<void> SetLabelInt(Handle<ComponentLabel> label, int from, int to) {
        _tween = TweenValue(this, from, to, durationAnimationUpdate, [this, label](int shown) {
            if (label) SetLabel(*label, shown);
        });
        co_await _tween;
    }

    // Stops the count along with the action; the callback holds a pointer to this action, so it
    // must not run on beyond it.
    void OnStop() override { _tween.Kill(); }

    void SetLabel(ComponentLabel& label, int value) { label.SetTextFormat(_providerLabel->GetLabel(value)); }

    Dependency<IProviderLabelLevelReward> _providerLabel;
    std::weak_ptr<IViewModelWidget> _viewModel;
    Tween _tween;
};

// Shows the coins of the level alone, whether or not a further reward was claimed.
class ActionFinalSetLabelRewardBasic final : public ActionFinalSetLabelReward {
public:
    static void Describe(Fields<ActionFinalSetLabelRewardBasic>& fields) {
        fields.Base<ActionFinalSetLabelReward>();
    }

private:
    int GetValue(const IContextViewModel& context) const override {
        return context.GetComponent<ComponentContextLevelRewardBasic>().ModelLevelReward.coins;
    }
};

// Shows the level's coins together with the further reward, once that is claimed. With 20 basic
// and 50 further coins it gives 20 before the claim and 70 after it.
class ActionFinalSetLabelRewardOverall final : public ActionFinalSetLabelReward {
public:
    static void Describe(Fields<ActionFinalSetLabelRewardOverall>& fields) {
        fields.Base<ActionFinalSetLabelReward>();
    }

private:
    int GetValue(const IContextViewModel& context) const override {
        const ComponentContextLevelRewardAdditional additional =
            context.GetComponent<ComponentContextLevelRewardAdditional>();
        const int basic = context.GetComponent<ComponentContextLevelRewardBasic>().ModelLevelReward.coins;
        // The basic coins are widened first, so that the addition runs in 64 bits and two large
        // amounts do not overflow an int before SaturateCoins limits the sum.
        return SaturateCoins(std::int64_t{basic} +
                             (additional.Claimed ? additional.CurrencyReward.count : 0));
    }
};

/// The base of the tasks that read and change the reward records of the screen's context.
class TaskRewardAdditional {
protected:
    void KeepViewModel(const ViewModelPtr& viewModel) { _viewModel = viewModel; }
    void ForgetViewModel() { _viewModel.reset(); }

    ContextPtr ContextShared() const {
        const ViewModelPtr viewModel = _viewModel.lock();
        return viewModel ? viewModel->Context() : nullptr;
    }

    /// The default record, with nothing to pay, when the context has none.
    ComponentContextLevelRewardAdditional Additional() const {
        // Hands out a copy. A change to it reaches the context only through SetAdditional.
        const ContextPtr context = ContextShared();
        return context ? context->GetComponent<ComponentContextLevelRewardAdditional>()
                       : ComponentContextLevelRewardAdditional{};
    }

    void SetAdditional(ComponentContextLevelRewardAdditional record) const {
        // Without a context the record is dropped silently, so a claim that ends after the screen
        // has gone has nothing left to update.
        if (const ContextPtr context = ContextShared()) context->AddComponent(std::move(record));
    }

private:
    std::weak_ptr<IViewModelWidget> _viewModel;
};

/// Claims the further reward: at once when it is free, else after a rewarded ad. Fails when the ad does
/// not pay, so that the player may try again.
template <bool ClaimEmpty>
class ActionButtonClaimRewardAdditionalOf final : public ActionTaskAsync,
                                                  public IPassViewModel,
                                                  TaskRewardAdditional {
public:
    static void Describe(Fields<ActionButtonClaimRewardAdditionalOf>&) {}

    void Inject(Injector& inject) override { inject(_commandApply); }
    void DoPassViewModel(const ViewModelPtr& viewModel) override { KeepViewModel(viewModel); }
    void CleanupViewModel() override { ForgetViewModel(); }

private:
    Task<bool> Invoke() override {
        // A copy that stays the same across the wait below, so that what is paid is what was
        // offered when the claim began. The early return for an empty reward reports success and
        // leaves Claimed as it was.
        const ComponentContextLevelRewardAdditional record = Additional();
        // A wheel's claim always goes through, so that even an empty sector uses up a free claim.
        if (!ClaimEmpty && record.CurrencyReward.IsEmpty()) co_return true;
        // Claimed is set only after the payment went through. On false the record is left
        // untouched, and the same reward can be claimed again.
        if (!co_await _commandApply->ApplyReward(record.CurrencyReward, record.OptionsApplyReward))
            co_return false;
        // Read anew instead of reusing the copy from before the wait, so that a change made to the
        // record during the ad is not overwritten with old values.
        ComponentContextLevelRewardAdditional claimed = Additional();
        claimed.Claimed = true;
        SetAdditional(std::move(claimed));
        co_return true;
    }

    Dependency<ICommandApplyPuzzleRewardAdditional> _commandApply;
};

using ActionButtonClaimRewardAdditional = ActionButtonClaimRewardAdditionalOf<false>;
using ActionButtonClaimRewardAdditionalRoulette = ActionButtonClaimRewardAdditionalOf<true>;

/// Picks the wheel's sector by its chance, and makes its coins the further reward. Each run draws anew.
class ActionSetRouletteReward final : public ActionTaskAsync, public IPassViewModel, TaskRewardAdditional {
public:
    static void Describe(Fields<ActionSetRouletteReward>&) {}

    void DoPassViewModel(const ViewModelPtr& viewModel) override { KeepViewModel(viewModel); }
    void CleanupViewModel() override { ForgetViewModel(); }

private:
    // Adapts a sector to the picker, which asks its items for a probability. It carries the whole
    // sector, so that the pick yields the id and the reward together.
    struct Chance final : IProbabilityItem {
        explicit Chance(ConfigRewardRouletteSector sector) : sector(std::move(sector)) {}
        float Probability() const override { return sector.Probability(); }
        ConfigRewardRouletteSector sector;
    };

    Task<bool> Invoke() override {
        const ContextPtr context = ContextShared();
        // Without a context there is neither a wheel to draw from nor a place for the result, so
        // the action fails.
        if (!context) co_return false;
        ComponentContextLevelRewardAdditionalRoulette roulette =
            context->GetComponent<ComponentContextLevelRewardAdditionalRoulette>();
        // One entry for each sector. The chances are copies, so the pick below can be stored into
        // the same roulette record that they came from.
        std::vector<Chance> chances;
        for (const ConfigRewardRouletteSector& sector : roulette.Sectors) chances.emplace_back(sector);
        // Throws for a wheel without sectors, or with a chance out of range.
        roulette.SectorReward = RandomWeightedPickerFloat::PickAnItem(chances).sector;
        // Taken out before the roulette record is moved into the context on the next line; reading
        // it from there afterwards would read a moved-from object.
        const int coins = roulette.SectorReward.reward.coins;
        // Publishes the picked sector, whose id the wheel's animation later reads to know where to
        // stop. The draw therefore has to run before the spin.
        context->AddComponent(std::move(roulette));

        // Starts from the present record and replaces the reward alone, so that the options for
        // applying it stay as they were. A sector of 0 coins gives a count of 0, which the
        // roulette claim still sends through.
        ComponentContextLevelRewardAdditional record = Additional();
        record.CurrencyReward = {
            .keyCurrency = KeyCurrency::KeyCoins,
            .count = coins,
            .optionsWalletChange = {.CurrencyType = "coins_and_ads", .Place = "dialog_final_reward_ads"}};
        SetAdditional(std::move(record));
        co_return true;
    }
};

/// A free claim needs no ad, so its button shows as available whether or not one could play.
class ActionFinalRewardSetModuleAdAvailable final : public ActionOnWindowComponent,
                                                    public IPassViewModel,
                                                    TaskRewardAdditional {
public:
    static void Describe(Fields<ActionFinalRewardSetModuleAdAvailable>& fields) {
        fields.Base<ActionOnWindowComponent>();
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override { KeepViewModel(viewModel); }
    void CleanupViewModel() override { ForgetViewModel(); }

private:
    Task<bool> Invoke() override {
        // Neither a missing component nor one without the ad module is a failure: there is then no
        // button state to set, and the action succeeds.
        const Handle<WindowComponent> component = GetWindowComponent();
        if (!component) co_return true;
        if (auto* module = component->GetModule<ModuleAdAvailability>())
            module->SetEnabled(!Additional().OptionsApplyReward.ApplyRewardForFree);
        co_return true;
    }
};

// Inherits the record access as protected, so that the conditions derived from it can call
// Additional(). The final actions above inherit it privately, as nothing derives from them.
class ConditionTaskRewardAdditional : public ConditionTask,
                                      public IPassViewModel,
                                      protected TaskRewardAdditional {
public:
    void DoPassViewModel(const ViewModelPtr& viewModel) override { KeepViewModel(viewModel); }
    void CleanupViewModel() override { ForgetViewModel(); }
};

/// Holds while the screen offers a spin of the wheel.
class ConditionTaskModeRoulette final : public ConditionTaskRewardAdditional {
public:
    static void Describe(Fields<ConditionTaskModeRoulette>& fields) { fields.Base<ConditionTask>(); }

private:
    bool OnCheck() override { return Additional().KeyRewardAdditional == KeyRewardAdditional::Spin; }
};

/// Holds while a claim can be made now: a free one always, a paid one while its ad is ready.
class ConditionTaskRewardAdditionalApplyReady final : public ConditionTaskRewardAdditional {
public:
    static void Describe(Fields<ConditionTaskRewardAdditionalApplyReady>& fields) {
        fields.Base<ConditionTask>();
    }

    void Inject(Injector& inject) override { inject(_commandApply); }

private:
    // Asks the same command that later applies the reward, with the same options, so that the
    // button and the claim go by one rule.
    bool OnCheck() override { return _commandApply->IsReady(Additional().OptionsApplyReward); }

    Dependency<ICommandApplyPuzzleRewardAdditional> _commandApply;
};

// Tests the flag alone, whereas the condition above also holds for a paid claim whose ad is ready.
class ConditionTaskRewardAdditionalFree final : public ConditionTaskRewardAdditional {
public:
    static void Describe(Fields<ConditionTaskRewardAdditionalFree>& fields) { fields.Base<ConditionTask>(); }

private:
    bool OnCheck() override { return Additional().OptionsApplyReward.ApplyRewardForFree; }
};

// The sending template below fills _state by name, so an event that is to work with it must have a
// member called exactly that.
struct EventAnalyticScreenFinalShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventScreens;
    static constexpr auto SubEventId = "final";
    bool _state = false;
    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, _state);
    }
};

// Has the same shape as the event above under another event and sub-event id, so that one template
// can send both.
struct EventAnalyticFinalRewardShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = "final_reward";
    bool _state = false;
    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, _state);
    }
};

// Has no state to show or hide: it sends a fixed word under the sub-event id that the event above
// uses. That is why it needs an action of its own.
struct EventAnalyticFinalRewardShowRewarded {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = "final_reward";
    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, "rewarded"); }
};

// Sends one show-or-hide event, whose type is the parameter and whose state is a setting. The
// aliases below give each instantiation its own name.
template <class Event>
class ActionSendEventAnalyticShowHide final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionSendEventAnalyticShowHide>& fields) {
        fields("value", &ActionSendEventAnalyticShowHide::_value);
    }

    void Inject(Injector& inject) override { inject(_serviceAnalyticEvents); }

private:
    // SendEvent is not awaited, so the action ends in the same step and does not hold up what
    // follows it.
    Task<bool> Invoke() override {
        _serviceAnalyticEvents->SendEvent(Event{._state = _value});
        co_return true;
    }

    bool _value = false;
    Dependency<IServiceAnalyticEvents> _serviceAnalyticEvents;
};

class ActionSendEventAnalyticFinalRewardShowRewarded final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionSendEventAnalyticFinalRewardShowRewarded>&) {}

    void Inject(Injector& inject) override { inject(_serviceAnalyticEvents); }

private:
    Task<bool> Invoke() override {
        _serviceAnalyticEvents->SendEvent(EventAnalyticFinalRewardShowRewarded{});
        co_return true;
    }

    Dependency<IServiceAnalyticEvents> _serviceAnalyticEvents;
};

using ActionSendEventAnalyticScreenFinalShowHide =
    ActionSendEventAnalyticShowHide<EventAnalyticScreenFinalShowHide>;
using ActionSendEventAnalyticFinalRewardShowHide =
    ActionSendEventAnalyticShowHide<EventAnalyticFinalRewardShowHide>;

JIGSAW_TYPE(ActionSendEventAnalyticFinalRewardShowRewarded);
// The templates appear under their aliases, one line for each instantiation. The bases that others
// derive from are not in the list, nor is the command, which is reached through its binding.
JIGSAW_TYPE(ActionButtonClaimRewardAdditional);
JIGSAW_TYPE(ActionButtonClaimRewardAdditionalRoulette);
JIGSAW_TYPE(ActionSetRouletteReward);
JIGSAW_TYPE(ActionFinalRewardSetModuleAdAvailable);
JIGSAW_TYPE(ConditionTaskModeRoulette);
JIGSAW_TYPE(ConditionTaskRewardAdditionalApplyReady);
JIGSAW_TYPE(ConditionTaskRewardAdditionalFree);
JIGSAW_TYPE(ProviderGraphicsLevelFinished);
JIGSAW_TYPE(ActionFinalOpenNextLevel);
JIGSAW_TYPE(ActionFinalOpenSceneMain);
JIGSAW_TYPE(ActionFinalSetLabelRewardBasic);
JIGSAW_TYPE(ActionFinalSetLabelRewardOverall);
JIGSAW_TYPE(ActionSendEventAnalyticScreenFinalShowHide);
JIGSAW_TYPE(ActionSendEventAnalyticFinalRewardShowHide);

}  // namespace

// Stands outside the unnamed namespace because the wheel's screen builds its context with it too,
// with its own kind of reward.
ContextPtr MakeContextLevelFinished(ModelLevel modelLevel, StateLevelProgress stateLevel,
                                    const std::string& keyRewardAdditional,
                                    IProviderOptionsSetupPuzzle& providerOptions,
                                    IBuilderContextPuzzleReward& builderReward) {
    // Must come first: it reads stateLevel, which is moved into the context in the next statement.
    const OptionsSetupPuzzle options =
        providerOptions.GetOptions(stateLevel.cuttingId, stateLevel.modeRotation);
    const ContextPtr context = MakeContext(ComponentContextModelLevel{.ModelLevel = std::move(modelLevel)},
                                           ComponentContextStateLevel{.StateLevel = std::move(stateLevel)},
                                           ComponentContextOptionsSetupPuzzle{.OptionsSetupPuzzle = options});
    // Runs last, so the builder receives a context that already holds the level, the state and the
    // options.
    builderReward.Build(*context, options, keyRewardAdditional);
    return context;
}

void InstallerScreenGameFinal::InstallBindings(Container& container) {
    // Restricted to this command, so that other screens can bind configurations of the same
    // interface without a clash.
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModel)
        .OnlyFor<CommandShowScreenGameFinal>();
    container.Bind<CommandShowScreenGameFinal>().As<ICommandShowScreenGameFinal>();
    // Bound because it takes its service through the constructor. The actions get theirs through
    // Inject, and have no binding here.
    container.Bind<ProviderGraphicsLevelFinished>();
}

}  // namespace jigsaw::inline features
