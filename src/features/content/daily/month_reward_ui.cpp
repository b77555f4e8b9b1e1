/*
 * Turns the month reward's state into widgets and carries a claim from the snackbar to the reward
 * screen. In a month's section, `ProviderListMonthDailyRewards` puts a part and its progress into
 * an item's context, and the small providers and the checkbox read them back from there. The claim
 * path starts at `HandlerWindowFlowSnackbarRewardMonth`, which shows the snackbar if the apply
 * command agrees; `CommandActionClaimRewardMonth` then pays, hides the snackbar and opens the
 * screen. Payment has to come before the screen, which works out the old balance by subtracting
 * the reward from the wallet.
 */
#include "features/content/daily/month_reward_ui.hpp"

#include <algorithm>
#include <memory>

#include "app/support/graph_states.hpp"
#include "app/values/provider_value_resource.hpp"
#include "engine/core/owner.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/resources/resource.hpp"
#include "engine/scene/context.hpp"
#include "engine/task/wait.hpp"
#include "features/content/daily/calendar_daily.hpp"
#include "features/economy/month_reward/reward_month.hpp"
#include "features/economy/rewards/reward_labels.hpp"
#include "features/economy/rewards/step_progress_bar.hpp"
#include "features/shell/context_window_flow/executor_context_window_flow.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/screen_main/service_open_last_page.hpp"
#include "features/wallet/provider_label_coins.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline features {
namespace {

// The track of a month.

struct ContainerModelRewardMonthPart : IComponentContextViewModel {
    // The type is qualified because the member carries the same name.
    features::ModelRewardMonthPart ModelRewardMonthPart;
};

// What a part's bar needs beyond the part itself; the list fills it in, as a single part does not
// know its neighbour.
struct ContainerProgressMonthPart : IComponentContextViewModel {
    // The month's progress as a fraction, where 0.45 is 45 percent; the thresholds beside it are
    // whole percents.
    float ProgressOverall = 0;
    /// The threshold of the part before; 0 for the first.
    int PrevProgressPoint = 0;
};

/// A part for each threshold, the highest first.
class ProviderListMonthDailyRewards final : public IProviderViewModelsList {
public:
    ProviderListMonthDailyRewards(IProviderConfigViewModel& configItem, IBuilderViewModelWidget& builder,
                                  IServiceRewardMonth& service)
        : _configItem(configItem), _builder(builder), _service(service) {}

    // Walks the parts from the lowest threshold up, since an item needs the threshold before its
    // own, and then hands them over in reverse. With thresholds 30, 60 and 100 the items get 0, 30
    // and 60 as their previous point, and `list` receives 100, 60, 30. This relies on
    // `model.Rewards` being in rising order. A month with no parts adds nothing.
    void GetList(const IContextViewModel& contextParent, IViewModelWidget& parent, ViewModelList& list,
                 ParamsListItemsGet) override {
        const ConfigViewModelPtr config = _configItem.Value();
        const std::string key =
            contextParent.GetComponent<ComponentContextSectionMonth>().ContainerLevelsDaily.Key;
        const ModelRewardMonth model = _service.GetRewardMonth(key);
        // Scratch space for the reversal. `list` itself is appended to, so whatever it already
        // holds stays in front.
        const std::shared_ptr<ViewModelList> items = PoolList<ViewModelPtr>::Spawn();
        int previous = 0;
        for (const ModelRewardMonthPart& part : model.Rewards) {
            items->push_back(
                _builder.Build(MakeContext(ContainerModelRewardMonthPart{.ModelRewardMonthPart = part},
                                           ContainerProgressMonthPart{.ProgressOverall = model.Progress,
                                                                      .PrevProgressPoint = previous}),
                               config, &parent));
            // Updated after the item is built; any earlier, and a part would start at its own
            // threshold and have a bar of no length.
            previous = part.ProgressPercent;
        }
        // Moves the pointers out, so the items belong to `list` before the scratch list goes back
        // to the pool.
        std::ranges::move(items->rbegin(), items->rend(), std::back_inserter(list));
        PoolList<ViewModelPtr>::Recycle(items);
    }

private:
    IProviderConfigViewModel& _configItem;
    IBuilderViewModelWidget& _builder;
    IServiceRewardMonth& _service;
};

/// The fill of a part's bar, from the threshold before it to its own.
struct ProviderProgressRewardMonthPart final : IProviderLabelValueFloat {
    // Rescales the month's progress to the stretch that this part covers. With progress 0.45 and a
    // part from 30 to 60 the result is (0.45 - 0.30) / (0.60 - 0.30) = 0.5, while the part from 60
    // to 100 still reads 0.
    float GetValue(const IContextViewModel& context) override {
        const ModelRewardMonthPart part =
            context.GetComponent<ContainerModelRewardMonthPart>().ModelRewardMonthPart;
        // The part's own flags win over the arithmetic, so a reached or paid part is full whatever
        // the progress says.
        if (part.Received || part.Achieved) return 1;
        const ContainerProgressMonthPart progress = context.GetComponent<ContainerProgressMonthPart>();
        const float previous = static_cast<float>(progress.PrevProgressPoint) / 100.0f;
        const float next = static_cast<float>(part.ProgressPercent) / 100.0f;
        // Besides the part not yet begun, this catches two equal or falling thresholds, which
        // would otherwise divide by zero or by a negative length.
        if (progress.ProgressOverall < previous || next <= previous) return 0;
        return std::clamp((progress.ProgressOverall - previous) / (next - previous), 0.0f, 1.0f);
    }
};

/// The percent of a part, for its label.
struct ProviderLabelRewardMonthPartPercent final : IProviderLabelValueString {
    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return std::to_string(context.GetComponent<ContainerModelRewardMonthPart>()
                                  .ModelRewardMonthPart.ProgressPercent) +
               "%";
    }
};

/// The coins of a part, for its label.
struct ProviderLabelRewardMonthPartCoins final : IProviderLabelValueString {
    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return std::to_string(
            context.GetComponent<ContainerModelRewardMonthPart>().ModelRewardMonthPart.CurrencyReward.count);
    }
};

/// Ticked once the part is reached or paid; the player cannot change it.
struct ContainerCheckboxRewardMonthPart final : IContainerCheckbox {
    bool GetValue(IViewModelWidget& viewModel) override {
        const ModelRewardMonthPart part =
            viewModel.Context()->GetComponent<ContainerModelRewardMonthPart>().ModelRewardMonthPart;
        return part.Received || part.Achieved;
    }
    // Left empty on purpose of the interface: the tick follows the part's flags, so a press has
    // nothing to store.
    void SetValue(bool, IViewModelWidget&, WindowWidgets*) override {}
};

// Ignores the context, so the answer is the same for every month's section.
class ConditionMonthDailyRewardEnabled final : public IConditionContext {
public:
    explicit ConditionMonthDailyRewardEnabled(IServiceRewardMonth& service) : _service(service) {}

    bool IsSatisfiedBy(const IContextViewModel&) const override { return _service.IsActiveRewardMonth(); }

private:
    IServiceRewardMonth& _service;
};

// Hands the reward item configuration to the widgets of a section through their context, so that
// they need no provider of their own.
class BuilderContextMonthSectionConfigUIResources final : public IBuilderContextViewModel {
public:
    explicit BuilderContextMonthSectionConfigUIResources(
        IProviderShared<ContainerConfigPartCompletedRewardItems>& items)
        : _items(items) {}

    // While the provider has no value the component is left out, and the context is otherwise
    // unchanged.
    void Build(IContextViewModel& context, const IConfigViewModelWidget&) override {
        if (const auto items = _items.Value())
            context.AddComponent(
                ComponentContextConfigUiStepReward{.ContainerConfigUiStepReward = items->config});
    }

private:
    IProviderShared<ContainerConfigPartCompletedRewardItems>& _items;
};

/// A waiting part, unless the page of the track was the one opened last.
class ConditionShowCustomIconDailyRewards final : public IConditionContext, public ISubscriberOnChanged {
public:
    ConditionShowCustomIconDailyRewards(std::string keyPage, IServiceOpenLastPage& lastPage,
                                        IServiceRewardMonth& service)
        : _keyPage(std::move(keyPage)), _lastPage(lastPage), _service(service) {}

    // The page check comes first: once the player has opened the track's page the badge is off,
    // even with parts still waiting. Otherwise both service conditions must hold.
    bool IsSatisfiedBy(const IContextViewModel&) const override {
        if (_lastPage.GetStateLastPage().lastPageName == _keyPage) return false;
        return _service.IsActiveRewardMonth() && _service.HasRewardsToApply();
    }
    // The change of the last page is the one signal passed on. The listener is then expected to
    // ask `IsSatisfiedBy` again, as the event carries no answer.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _lastPage.OnChanged.Subscribe(action);
    }

private:
    std::string _keyPage;
    IServiceOpenLastPage& _lastPage;
    IServiceRewardMonth& _service;
};

struct KeyAnalyticsDailyRewardItem {
    // Goes out as the parameter's name, despite being called an event id; the event itself is sent
    // under `EventId`. The tap is that parameter's value.
    static constexpr auto KeyEventId = "daily_puzzles";
    static constexpr auto KeyMonthRewardTap = "month_reward_tap";
};

/// The tap on the month reward's icon, for analytics.
struct EventAnalyticsMonthRewardTap {
    static constexpr auto EventId = "dialog";
    void BuildEvent(IContainerEventParams& container) const {
        container.SetParam(KeyAnalyticsDailyRewardItem::KeyEventId,
                           KeyAnalyticsDailyRewardItem::KeyMonthRewardTap);
    }
};

// One object behind two interfaces: code can report the tap through `Invoke`, and a button can run
// it as a widget action.
class CommandActionDailyRewardIconTap final : public ICommandDailyRewardIconTap, public ICommandActionWidget {
public:
    explicit CommandActionDailyRewardIconTap(IServiceAnalyticEvents& analytics) : _analytics(analytics) {}

    void Invoke() override { _analytics.SendEvent(EventAnalyticsMonthRewardTap{}); }
    // Uses none of the widget arguments and awaits nothing, so it is a plain function that returns
    // an empty task, not a coroutine.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        Invoke();
        return {};
    }

private:
    IServiceAnalyticEvents& _analytics;
};

// The snackbar and the screen.

struct KeyAnalyticSnackbarRewardMonth {
    // The parameter's name; the two keys below are the values it can take.
    static constexpr auto KeySubEventId = "month_reward_snackbars";
    static constexpr auto KeyShow = "show";
    static constexpr auto KeyGet = "get";
};

// `KeyMonthReward` names the parameter for both the stages and the closing of the screen, which
// keeps them together under one key.
struct KeyAnalyticsScreenRewardMonth {
    static constexpr auto KeyMonthReward = "month_reward";

    struct SubEvents {
        static constexpr auto KeyOpenStageOne = "open_stage_one";
        static constexpr auto KeyOpenStageTwo = "open_stage_two";
    };
};

/// What the snackbar did, under its sub-event.
struct EventAnalyticSnackbarRewardMonth {
    static constexpr auto EventId = "dialog";
    // Not owned. The two events below point it at string constants, which live as long as the
    // program; a pointer into a temporary string would dangle.
    const char* value;
    void BuildEvent(IContainerEventParams& container) const {
        container.SetParam(KeyAnalyticSnackbarRewardMonth::KeySubEventId, value);
    }
};

/// The snackbar is about to show.
struct EventAnalyticSnackbarRewardMonthShow : EventAnalyticSnackbarRewardMonth {
    EventAnalyticSnackbarRewardMonthShow()
        : EventAnalyticSnackbarRewardMonth{KeyAnalyticSnackbarRewardMonth::KeyShow} {}
};

/// Its claim was pressed.
struct EventAnalyticSnackbarRewardMonthGet : EventAnalyticSnackbarRewardMonth {
    EventAnalyticSnackbarRewardMonthGet()
        : EventAnalyticSnackbarRewardMonth{KeyAnalyticSnackbarRewardMonth::KeyGet} {}
};

/// The reward screen's first stage is 0, its second any other.
struct EventAnalyticFinalRewardStage {
    static constexpr auto EventId = "dialog";
    int state = 0;
    void BuildEvent(IContainerEventParams& container) const {
        using SubEvents = KeyAnalyticsScreenRewardMonth::SubEvents;
        container.SetParam(KeyAnalyticsScreenRewardMonth::KeyMonthReward,
                           state == 0 ? SubEvents::KeyOpenStageOne : SubEvents::KeyOpenStageTwo);
    }
};

// The `false` picks the hide side of the shared show/hide parameter.
struct EventAnalyticFinalRewardHide {
    static constexpr auto EventId = "dialog";
    void BuildEvent(IContainerEventParams& container) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(container, KeyAnalyticsScreenRewardMonth::KeyMonthReward,
                                                     false);
    }
};

// Lets the claim open the screen without knowing how its window and view model are made.
class ICommandShowScreenRewardMonth {
public:
    virtual ~ICommandShowScreenRewardMonth() = default;
    /// Ends once the screen has shown, not when it closes.
    virtual Task<> Invoke(CurrencyReward reward) = 0;
};

class CommandShowScreenRewardMonth final : public Owner, public ICommandShowScreenRewardMonth {
public:
    CommandShowScreenRewardMonth(IServiceNavigation& navigation, IProviderConfigViewModelAsync& config,
                                 IBuilderViewModelWidget& builder, IServiceWallet& wallet)
        : _navigation(navigation), _config(config), _builder(builder), _wallet(wallet) {}

    // Expects a reward that is already paid. The balance is read before the first wait, so a
    // change of the wallet while the configuration loads does not shift the figure that the screen
    // starts from.
    Task<> Invoke(CurrencyReward reward) override {
        // The reward is in the wallet already.
        const int balance = _wallet.GetCurrencyAmount(reward.keyCurrency);
        // With 150 coins in the wallet after a reward of 50, the screen is given 100 as the
        // balance before it. Called ahead of the payment, it would be given 50 instead.
        const ContextPtr context =
            MakeContext(ComponentContextRewardCurrency{.CurrencyReward = reward},
                        ComponentContextCurrencyBeforeReward{.KeyCurrency = reward.keyCurrency,
                                                             .CurrencyBeforeReward = balance - reward.count});
        const ViewModelPtr viewModel = _builder.Build(context, co_await _config.Value());
        co_await _navigation.ShowWindow(KeyWindow::WindowScreenRewardMonth, viewModel, true);
    }

private:
    IServiceNavigation& _navigation;
    IProviderConfigViewModelAsync& _config;
    IBuilderViewModelWidget& _builder;
    IServiceWallet& _wallet;
};

// `Invoke` does not ask `ShouldInvoke` itself; the caller does so first, as the window flow's
// handler does.
class ICommandShowSnackbarRewardMonth {
public:
    virtual ~ICommandShowSnackbarRewardMonth() = default;
    virtual bool ShouldInvoke() = 0;
    /// Until the snackbar is gone: claimed, hidden by other means, or called off with the token.
    virtual Task<bool> Invoke(CancellationToken token) = 0;
};

class CommandShowSnackbarRewardMonth final : public Owner, public ICommandShowSnackbarRewardMonth {
public:
    CommandShowSnackbarRewardMonth(IServiceNavigation& navigation, IBuilderViewModelWidget& builder,
                                   IProviderConfigViewModelAsync& config, ICommandRewardMonthApply& apply,
                                   IServiceAnalyticEvents& analytics)
        : _navigation(navigation), _builder(builder), _config(config), _apply(apply), _analytics(analytics) {}

    bool ShouldInvoke() override { return _apply.ShouldInvoke(); }

    // The result tells whether a snackbar was on screen at all, not whether its reward was
    // claimed: false comes from a show that gave no window, true from any other end.
    Task<bool> Invoke(CancellationToken token) override {
        // Sent before the configuration is loaded and the window requested, so it counts attempts
        // to show, including one that ends without a window.
        _analytics.SendEvent(EventAnalyticSnackbarRewardMonthShow{});
        const ViewModelPtr viewModel = _builder.Build(MakeContext(), co_await _config.Value());
        const Handle<WindowWidgets> window =
            co_await _navigation.ShowWindow(KeyWindow::WindowSnackbarRewardMonth, viewModel, false);
        // A show that failed gives no window, and so nothing to wait for.
        if (!window) co_return false;
        // Three ways out: the window is gone, it has left the shown state, as after a claim, or
        // the token was cancelled. The handle is tested first because the state can be read only
        // from a window that still exists.
        co_await WaitUntil([&] {
            return !window || window->GetState() != ObjectState::Shown || token.IsCancellationRequested();
        });
        // After a cancellation the snackbar is still up and has to be taken down here. The handle
        // is checked again because the wait may have ended with the window gone.
        if (window) co_await _navigation.HideWindowAsync(window);
        co_return true;
    }

private:
    IServiceNavigation& _navigation;
    IBuilderViewModelWidget& _builder;
    IProviderConfigViewModelAsync& _config;
    ICommandRewardMonthApply& _apply;
    IServiceAnalyticEvents& _analytics;
};

/// Pays every waiting part, and shows the reward screen while the coin counters hold the old balance.
class CommandActionClaimRewardMonth final : public Owner, public ICommandActionWidget {
public:
    CommandActionClaimRewardMonth(IServiceNavigation& navigation, ICommandShowScreenRewardMonth& showScreen,
                                  ICommandRewardMonthApply& apply, IProviderLabelCoinsBlocker& blocker,
                                  IServiceAnalyticEvents& analytics)
        : _navigation(navigation),
          _showScreen(showScreen),
          _apply(apply),
          _blocker(blocker),
          _analytics(analytics) {}

    // The order matters. The counters are blocked before the payment, or they would jump to the
    // new balance at once. The payment precedes the screen, which subtracts the reward from the
    // wallet. The block lasts until `_showScreen` ends, so the counters are let go when the screen
    // has shown, not when it closes.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets> window, CancellationToken) override {
        _analytics.SendEvent(EventAnalyticSnackbarRewardMonthGet{});
        // Released on every way out, or the counters would stay on the old balance.
        _blocker.AddBlock(this);
        // Covers an exception from the payment or the screen as well as the normal end. It is set
        // up right after the block, with nothing in between that could leave early. The same
        // `this` must be used for both calls, as it identifies the block.
        const Finally release(this, [this] { _blocker.RemoveBlock(this); });

        const CurrencyReward reward =
            _apply.Invoke({.CurrencyType = KeyOptionsWalletChange::CurrencyTypeCoins,
                           .Place = KeyOptionsWalletChange::DialogMonthReward});
        // Started but not awaited, so the screen need not wait for the snackbar to leave. Leaving
        // the shown state also ends the wait in `CommandShowSnackbarRewardMonth`.
        if (window) _navigation.HideWindowAsync(window).Forget();
        co_await _showScreen.Invoke(reward);
    }

private:
    IServiceNavigation& _navigation;
    ICommandShowScreenRewardMonth& _showScreen;
    ICommandRewardMonthApply& _apply;
    IProviderLabelCoinsBlocker& _blocker;
    IServiceAnalyticEvents& _analytics;
};

// Adapts the snackbar command to the window's context flow, which knows it by the window's key.
class HandlerWindowFlowSnackbarRewardMonth final : public Owner, public IHandlerContextWindowFlow {
public:
    explicit HandlerWindowFlowSnackbarRewardMonth(ICommandShowSnackbarRewardMonth& command)
        : _command(command) {}

    std::string Key() const override { return KeyWindow::WindowSnackbarRewardMonth; }

    // False means that nothing was shown, either because there was nothing to pay or because the
    // window did not open. Otherwise the task lasts as long as the snackbar does.
    Task<bool> Execute(CancellationToken token) override {
        if (!_command.ShouldInvoke()) co_return false;
        co_return co_await _command.Invoke(std::move(token));
    }

private:
    ICommandShowSnackbarRewardMonth& _command;
};

/// In the container of the window whose context flow offers the snackbar.
class InstallerWindowFlowSnackbarRewardMonth final : public Installer {
    void InstallBindings(Container& container) override {
        // The handler takes `ICommandShowSnackbarRewardMonth`, which
        // `InstallerSnackbarRewardMonth` binds in the project's container, so that installer has
        // to be in use too.
        container.Bind<HandlerWindowFlowSnackbarRewardMonth>().As<IHandlerContextWindowFlow>();
    }
};

// Reports the stage that its configuration names, so the two stages of the screen use this one
// type with different values of `state`.
class ActionSendEventAnalyticStage final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionSendEventAnalyticStage>& fields) {
        // The quoted name is the one that configurations use; renaming it here means renaming it
        // there. Left out, the value stays 0, the first stage.
        fields("state", &ActionSendEventAnalyticStage::_state);
    }
    void Inject(Injector& inject) override { inject(_analytics); }

private:
    // Relies on `Inject` having run, since `_analytics` has no value of its own before that. The
    // result is true whatever becomes of the event.
    Task<bool> Invoke() override {
        _analytics->SendEvent(EventAnalyticFinalRewardStage{.state = _state});
        co_return true;
    }

    int _state = 0;
    Dependency<IServiceAnalyticEvents> _analytics;
};

// The counterpart of the stage action for the screen's end; it has no settings, hence the empty
// `Describe`.
class ActionSendEventAnalyticClose final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionSendEventAnalyticClose>&) {}
    void Inject(Injector& inject) override { inject(_analytics); }

private:
    Task<bool> Invoke() override {
        _analytics->SendEvent(EventAnalyticFinalRewardHide{});
        co_return true;
    }

    Dependency<IServiceAnalyticEvents> _analytics;
};

// The unnamed namespace hides these three types from other source files, so they are registered
// here rather than named directly elsewhere.
JIGSAW_TYPE(InstallerWindowFlowSnackbarRewardMonth);
JIGSAW_TYPE(ActionSendEventAnalyticStage);
JIGSAW_TYPE(ActionSendEventAnalyticClose);

}  // namespace

// Both resources are tied to a single consumer, as their provider interfaces are general ones that
// other features may bind with resources of their own.
void InstallerRewardSectionMonth::InstallBindings(Container& container) {
    container.Bind<BuilderContextMonthSectionConfigUIResources>();
    ExtensionsContainer::BindValueResource<ContainerConfigPartCompletedRewardItems>(
        container, containerConfigRewardItems.GetAddress())
        .OnlyFor<BuilderContextMonthSectionConfigUIResources>();
    // The plain provider, not the async one used further down: `GetList` is no coroutine and needs
    // the configuration at once.
    DiExtensions::BindResourceConfigViewModel(container, configStepRewardItem)
        .OnlyFor<ProviderListMonthDailyRewards>();
    container.Bind<ConditionMonthDailyRewardEnabled>();
    container.Bind<ProviderListMonthDailyRewards>();
    container.Bind<ContainerCheckboxRewardMonthPart>();
    container.Bind<ProviderProgressRewardMonthPart>();
    container.Bind<ProviderLabelRewardMonthPartPercent>();
    container.Bind<ProviderLabelRewardMonthPartCoins>();
}

void InstallerAnalyticDailyRewardItem::InstallBindings(Container& container) {
    // Bound under its own type as well as the interface, so that the icon's button can name the
    // command while other code asks for the tap.
    container.Bind<CommandActionDailyRewardIconTap>()
        .As<CommandActionDailyRewardIconTap, ICommandDailyRewardIconTap>();
}

void InstallerDailyRewardNotification::InstallBindings(Container& container) {
    // The page's key is a bare string, which has to be handed over explicitly; the two services
    // come from the container.
    container.Bind<ConditionShowCustomIconDailyRewards>().WithArguments(keyPage);
}

// The claim command takes `ICommandShowScreenRewardMonth`, which `InstallerScreenRewardMonth`
// binds, so the two installers belong together.
void InstallerSnackbarRewardMonth::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModelAsync(container, configSnackbarRewardMonth)
        .OnlyFor<CommandShowSnackbarRewardMonth>();
    container.Bind<CommandActionClaimRewardMonth>();
    container.Bind<CommandShowSnackbarRewardMonth>().As<ICommandShowSnackbarRewardMonth>();
}

void InstallerScreenRewardMonth::InstallBindings(Container& container) {
    // The snackbar's command takes the same provider interface, and `OnlyFor` is what keeps the
    // screen's configuration and the snackbar's apart.
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModel)
        .OnlyFor<CommandShowScreenRewardMonth>();
    container.Bind<CommandShowScreenRewardMonth>().As<ICommandShowScreenRewardMonth>();
}

}  // namespace jigsaw::inline features
