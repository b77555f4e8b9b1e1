/*
 * Runs the step reward dialog from opening to closing and supplies the widgets inside it. The
 * command completes the dialog's context, sets the coin label back by the reward, waits for the
 * answer, then plays the claim, hides the window and may run an interstitial. The widgets take
 * their data from context records: the command adds the look of the row, the list provider gives
 * each step a context filled by the bound builders, and the icon, colour and template providers
 * look their resources up from those records. The wallet is only read here; what moves is the
 * value that the coin label shows.
 */
#include "features/finish/dialog_part_completed_reward.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/values/provider_value_resource.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/wait.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/economy/rewards/step_progress_bar.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"
#include "features/shell/dialogs/dialog_read_ahead.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/coin_amount.hpp"
#include "features/wallet/provider_label_coins.hpp"
#include "features/wallet/service_wallet.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/list/list_item_source.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline features {

// The names are plain strings, so renaming a member does not rename its field here.
void ConfigCoinsAnimationStepReward::Describe(Fields<ConfigCoinsAnimationStepReward>& fields) {
    fields("keyLayoutElementParticleCoins", &ConfigCoinsAnimationStepReward::keyLayoutElementParticleCoins);
    fields("timeToApplyRewardSec", &ConfigCoinsAnimationStepReward::timeToApplyRewardSec);
    fields("timeToCloseSec", &ConfigCoinsAnimationStepReward::timeToCloseSec);
}

// The animation settings go in as one nested field; their own fields are listed by their own
// Describe.
void ConfigShowDialogPartCompletedReward::Describe(Fields<ConfigShowDialogPartCompletedReward>& fields) {
    fields("keyActionClaim", &ConfigShowDialogPartCompletedReward::keyActionClaim);
    fields("configCoinsAnimationStepReward",
           &ConfigShowDialogPartCompletedReward::configCoinsAnimationStepReward);
}

namespace {

// Arrays rather than pointers to literals, because the aliases below pass them as template
// arguments, where the address of a string literal is not allowed.
struct KeyAnalyticDialogPartCompletedReward {
    static constexpr char EventStepReward[] = "step_reward";
    static constexpr char Open[] = "open";
    static constexpr char Confirm[] = "confirm";
};

using EventAnalyticDialogPartCompletedRewardShow =
    EventAnalyticDialogAnswer<KeyAnalyticDialogPartCompletedReward::EventStepReward,
                              KeyAnalyticDialogPartCompletedReward::Open>;
using EventAnalyticDialogPartCompletedRewardConfirm =
    EventAnalyticDialogAnswer<KeyAnalyticDialogPartCompletedReward::EventStepReward,
                              KeyAnalyticDialogPartCompletedReward::Confirm>;

// The part of the dialog between the claim being pressed and the window being hidden. The settings
// are taken by value, since the task suspends and must not depend on an object of its caller.
class ICommandActionClaimStepReward {
public:
    virtual ~ICommandActionClaimStepReward() = default;
    virtual Task<> Invoke(ContextPtr context, Handle<WindowWidgets> window,
                          ConfigCoinsAnimationStepReward configCoinsAnimationStepReward) = 0;
};

/// Shows the coins flying, then lets the balance catch up, then waits for the dialog to be closed.
class CommandActionClaimStepReward final : public Owner, public ICommandActionClaimStepReward {
public:
    CommandActionClaimStepReward(IServiceWallet& serviceWallet, IProviderLabelCoinsCustom& labelCoins)
        : _serviceWallet(serviceWallet), _labelCoins(labelCoins) {}

    // A missing window, or a layout without the particle element, only skips the effect: the waits
    // and the label update still run, so the balance is brought up to date either way.
    Task<> Invoke(ContextPtr, Handle<WindowWidgets> window,
                  ConfigCoinsAnimationStepReward configCoinsAnimationStepReward) override {
        if (window) {
            if (WindowComponent* particles = window->GetLayoutComponent<WindowComponent>(
                    configCoinsAnimationStepReward.keyLayoutElementParticleCoins)) {
                // Not awaited, so the particles appear while the first delay is already running.
                // Awaiting it would push the balance update back by however long the showing
                // takes.
                particles->ShowHide(true).Forget();
            }
        }
        co_await AnimateCoins(configCoinsAnimationStepReward);
    }

private:
    // With the default settings the balance changes after 0.5 s and the task ends after about 1 s.
    // The second delay is what keeps the new balance in view, since the caller hides the window as
    // soon as this completes.
    Task<> AnimateCoins(ConfigCoinsAnimationStepReward configCoinsAnimationStepReward) {
        co_await Delay(configCoinsAnimationStepReward.timeToApplyRewardSec);
        UpdateCoinsView();
        co_await Delay(configCoinsAnimationStepReward.timeToCloseSec);
    }

    // Reads the wallet at this moment instead of adding the reward to the value shown, so any
    // other change made while the dialog was open is included. With 120 coins in the wallet and a
    // reward of 50, the label goes from 70 to 120.
    void UpdateCoinsView() {
        _labelCoins.SetShownValue(_serviceWallet.GetCurrencyAmount(KeyCurrency::KeyCoins));
    }

    IServiceWallet& _serviceWallet;
    IProviderLabelCoinsCustom& _labelCoins;
};

class CommandShowDialogPartCompletedReward final : public Owner,
                                                   public ICommandShowDialogPartCompletedReward {
public:
    // Stands in for a missing reward record when the starting balance is worked out. Nothing is
    // paid from it.
    static constexpr int DefaultStepReward = 50;
    static constexpr auto ADFormat = KeyAdFormat::Interstitial;
    // Used both to ask whether an ad is ready and to show it, so the two calls always mean the
    // same placement.
    static constexpr auto InterDialogBeforeAds = "inter_dialog_before_ads";

    CommandShowDialogPartCompletedReward(
        ICommandActionClaimStepReward& claim, IProviderConfigViewModelAsync& config,
        ICommandShowWindowAwaitActions& showWindow, IServiceWallet& serviceWallet,
        IProviderLabelCoinsCustom& labelCoins, IServiceAnalyticEvents& analytics,
        ICommandShowAdFullscreen* commandShowAd, IServiceNavigation& navigation,
        IProviderShared<ContainerConfigPartCompletedRewardItems>& items, IProviderConfigViewModel& configStep)
        : _claim(claim),
          _config(config),
          _showWindow(showWindow),
          _serviceWallet(serviceWallet),
          _labelCoins(labelCoins),
          _analytics(analytics),
          _commandShowAd(commandShowAd),
          _navigation(navigation),
          _items(items),
          _configStep(configStep) {}

    // The dialog does not depend on an ad. Whether one can follow is asked only after the window
    // has hidden.
    bool IsReady() const override { return true; }

    // Optional for callers: Show asks the same providers itself, so without this the reading
    // merely happens at the first opening.
    void ReadAhead() override { _readAhead.Start(); }

    // The order matters. The context is completed and the label set back before the window is
    // requested, so that the widgets find their records and the first balance drawn is the old
    // one. The parameters are held by value because the task outlives the call that starts it.
    Task<> Show(ConfigShowDialogPartCompletedReward configShowDialog, ContextPtr context) override {
        // A fresh context has no reward record, so the starting balance then falls back on the
        // default of 50.
        if (!context) context = MakeContext();
        BuildContext(*context);
        SendShow();
        UpdateCoinsView(*context);

        const std::string keyActionClaim = configShowDialog.KeyActionClaim();
        const ConfigCoinsAnimationStepReward coinsAnimationStepReward =
            configShowDialog.CoinsAnimationStepReward();
        OptionsAwaitActions options(false);
        // The claim is the only action added. A result with any other key skips the claim, but
        // still goes through the hiding and the ad.
        options.AddAction(keyActionClaim);
        // This may suspend, which is why the label is set back before it and not just before the
        // window opens.
        const ConfigViewModelPtr config = co_await _config.Value();
        const ResultShowWindow result = co_await ShowInternal(config, context, std::move(options));
        co_await ProcessResult(context, result, keyActionClaim, coinsAnimationStepReward);
    }

private:
    /// What the step pays: its record's coins, or the default without one.
    static int GetReward(const IContextViewModel& context) {
        const std::optional<ComponentContextStepReward> reward =
            context.TryGetComponent<ComponentContextStepReward>();
        return reward ? reward->RewardCoins : DefaultStepReward;
    }

    // The record goes into the context that the caller passed, where the row's providers look for
    // it through TrackOf. If the items have no value nothing is added, and TrackOf throws unless
    // the context already had the record. The empty braces initialise the record's base.
    void BuildContext(IContextViewModel& context) {
        if (const std::shared_ptr<ContainerConfigPartCompletedRewardItems> items = _items.Value())
            context.AddComponent(ComponentContextConfigUiStepReward{{}, items->config});
    }

    // Sent before Show first waits, so it precedes the confirm event of the same showing.
    void SendShow() { _analytics.SendEvent(EventAnalyticDialogPartCompletedRewardShow{}); }

    /// The step's coins were paid in the frame that reached it, so the label starts from the balance before
    /// them and keeps it until the claim has run for a while.
    void UpdateCoinsView(const IContextViewModel& context) {
        // The balance is widened to 64 bits before the subtraction, so that a balance far below
        // zero cannot overflow an int on the way to SaturateCoins. A balance of 120 and a reward
        // of 50 start the label at 70.
        _labelCoins.SetShownValue(SaturateCoins(
            std::int64_t{_serviceWallet.GetCurrencyAmount(KeyCurrency::KeyCoins)} - GetReward(context)));
    }

    Task<ResultShowWindow> ShowInternal(ConfigViewModelPtr config, ContextPtr context,
                                        OptionsAwaitActions options) {
        co_return co_await _showWindow.ShowWindow(KeyWindow::WindowDialogPartCompletedReward, config, context,
                                                  std::move(options));
    }

    // Only the claim depends on the answer; hiding the window and trying the ad follow in every
    // case. Each stage is awaited before the next, so the animation ends before the window goes,
    // and the window is gone before the ad starts.
    Task<> ProcessResult(ContextPtr context, ResultShowWindow result, std::string keyActionClaim,
                         ConfigCoinsAnimationStepReward coinsAnimationStepReward) {
        if (result.KeyResponse == keyActionClaim) {
            // Sent before the animation, so the event marks the press and not the end of the
            // claim.
            _analytics.SendEvent(EventAnalyticDialogPartCompletedRewardConfirm{});
            co_await _claim.Invoke(context, result.Window, coinsAnimationStepReward);
        }
        if (result.Window) co_await _navigation.HideWindowAsync(result.Window);
        // Readiness is asked here and not at opening, since it can change while the dialog is up.
        // Awaiting the ad is what makes Show complete only after it has ended.
        if (IsAdReady()) co_await _commandShowAd->ShowAd(ADFormat, ViewModelAd(InterDialogBeforeAds));
    }

    bool IsAdReady() const {
        // The null test must come first, as it guards the call after it. ProcessResult relies on
        // this result before it dereferences the pointer.
        return _commandShowAd && _commandShowAd->IsAdReady(ADFormat, InterDialogBeforeAds);
    }

    ICommandActionClaimStepReward& _claim;
    IProviderConfigViewModelAsync& _config;
    ICommandShowWindowAwaitActions& _showWindow;
    IServiceWallet& _serviceWallet;
    IProviderLabelCoinsCustom& _labelCoins;
    IServiceAnalyticEvents& _analytics;
    // May be null, unlike the other dependencies; the dialog then ends without an ad.
    ICommandShowAdFullscreen* _commandShowAd;
    IServiceNavigation& _navigation;
    /// The template of a step's view, once the items have been read.
    DialogReadAhead::Step ItemView(Resource ContainerConfigUiStepReward::* view) {
        // The member pointer is copied into the closure, so one function serves both templates.
        // The items are asked for when the step runs, not while the list is being built in the
        // constructor.
        return [this, view] {
            const std::shared_ptr<ContainerConfigPartCompletedRewardItems> items = _items.Value();
            // A view that is not configured has no address to load, so it is skipped.
            if (items && !(items->config.*view).IsEmpty())
                Templates::Load((items->config.*view).GetAddress());
            return Task<>();
        };
    }

    IProviderShared<ContainerConfigPartCompletedRewardItems>& _items;
    IProviderConfigViewModel& _configStep;
    /// What the first opening reads: the window and its card, its configurations and its steps' templates.
    DialogReadAhead _readAhead{{
        [this] {
            // Comes first because the two item steps at the end take their template addresses from
            // these items. The closures hold this, so the command must stay at the same address
            // while they can run.
            _items.Value();
            return Task<>();
        },
        [this] { return Task<>(_config.Value()); },
        DialogReadAhead::Template(std::string("windows/") + KeyWindow::WindowDialogPartCompletedReward),
        DialogReadAhead::Template("windows/part_completed_reward/card"),
        [this] {
            // The value is dropped: the call is made so that the configuration of the row is read
            // before GetList needs it.
            _configStep.Value();
            return Task<>();
        },
        ItemView(&ContainerConfigUiStepReward::defaultListItemView),
        ItemView(&ContainerConfigUiStepReward::animatedListItemView),
    }};
};

/// The record that a widget of the dialog is made for. A context without it is a fault of the configuration,
/// which is told rather than shown as a step or a share of the picture that nobody reached.
template <class T>
T Required(const IContextViewModel& context, std::string_view name) {
    // The name serves only the message of the exception. The record is returned by value, so it
    // stays valid whatever happens to the context later.
    std::optional<T> record = context.TryGetComponent<T>();
    if (!record) throw std::logic_error(fmt::format("The context holds no {}", name));
    return *std::move(record);
}

// Replaces only the first "{0}", whose three characters are the 3 below. "{0} coins" with 50
// becomes "50 coins"; a text without the placeholder is returned unchanged.
std::string FormatKey(IServiceLocalization& localization, std::string_view key, int value) {
    std::string text = localization.GetText(key);
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(value));
    return text;
}

// Takes the amount from the reward record alone. The default used for the starting balance does
// not apply here, so a context without the record throws.
class ProviderLabelStepReward final : public IProviderLabelValueString {
public:
    explicit ProviderLabelStepReward(IServiceLocalization& localization) : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return FormatKey(
            _localization, "Phrases.Coins",
            Required<ComponentContextStepReward>(context, "ComponentContextStepReward").RewardCoins);
    }

private:
    IServiceLocalization& _localization;
};

// The row of steps: one item for each threshold and one for the whole picture, the last step first.

/// The ids of the step row's icon maps.
struct KeyIcons {
    // The first two are looked up in the track's coins map and the last two in its progress map.
    // They must match the keys configured there, because an unknown id yields an empty resource
    // and no error.
    static constexpr auto CompletedCoin = "CompletedCoin";
    static constexpr auto DefaultCoin = "DefaultCoin";
    static constexpr auto StartProgress = "StartProgress";
    static constexpr auto DefaultProgress = "DefaultProgress";
};

// Carries no data: its presence alone selects the animated template.
struct ComponentContextStepRewardAnimateProgress : IComponentContextViewModel {};
// Links the builder that chooses the id with the graphics provider that turns it into a resource.
struct ComponentContextStepRewardCoinIcon : IComponentContextViewModel {
    std::string IconId;
};
// Selects the colour of a step's progress.
struct ComponentContextStepRewardCompleted : IComponentContextViewModel {
    bool IsCompleted = false;
};
// Has the same shape as the coin icon's record but needs a type of its own, since records are
// looked up by type.
struct ComponentContextStepRewardProgressIcon : IComponentContextViewModel {
    std::string IconId;
};

/// Adds one record of a step to the step's own context. The row runs every builder bound, in binding order.
class IBuilderContextStepRewardPartComplete {
public:
    virtual ~IBuilderContextStepRewardPartComplete() = default;
    // The four builders below each add a record of a different type and read only the model, so
    // none depends on another having run first.
    virtual void BuildContext(IContextViewModel& context, const ModelItemStepReward& model,
                              const ConfigViewModelPtr& configViewModel) const = 0;
};

/// The step just reached is drawn from the animated template.
struct BuilderContextStepProgressBarItemAnimateProgress final : IBuilderContextStepRewardPartComplete {
    void BuildContext(IContextViewModel& context, const ModelItemStepReward& model,
                      const ConfigViewModelPtr&) const override {
        // With StepIndex 2, only step 2 gets the marker. Steps 0 and 1 are completed too, but keep
        // the default template.
        if (model.Index == model.StepIndex) context.AddComponent(ComponentContextStepRewardAnimateProgress{});
    }
};

// IsCompleted includes the step just reached, so that step shows the completed coin like those
// before it.
struct BuilderContextStepProgressBarItemCoinIcon final : IBuilderContextStepRewardPartComplete {
    void BuildContext(IContextViewModel& context, const ModelItemStepReward& model,
                      const ConfigViewModelPtr&) const override {
        context.AddComponent(ComponentContextStepRewardCoinIcon{
            .IconId = model.IsCompleted ? KeyIcons::CompletedCoin : KeyIcons::DefaultCoin});
    }
};

struct BuilderContextStepProgressBarItemCompleted final : IBuilderContextStepRewardPartComplete {
    void BuildContext(IContextViewModel& context, const ModelItemStepReward& model,
                      const ConfigViewModelPtr&) const override {
        // Added for steps not reached as well, with false, because the colour provider requires
        // the record and throws without it.
        context.AddComponent(ComponentContextStepRewardCompleted{.IsCompleted = model.IsCompleted});
    }
};

/// The first step has an icon of its own, whether it is reached or not.
struct BuilderContextStepProgressBarItemProgressIcon final : IBuilderContextStepRewardPartComplete {
    static const char* GetIconId(const ModelItemStepReward& model) {
        return model.Index == 0 ? KeyIcons::StartProgress : KeyIcons::DefaultProgress;
    }
    void BuildContext(IContextViewModel& context, const ModelItemStepReward& model,
                      const ConfigViewModelPtr&) const override {
        context.AddComponent(ComponentContextStepRewardProgressIcon{.IconId = GetIconId(model)});
    }
};

// Turns the dialog's step record into one view model per step. The builders decide what each
// step's context says, and the shared configuration decides how its view model is made.
class ProviderViewModelsStepRewards final : public IProviderViewModelsList {
public:
    ProviderViewModelsStepRewards(IBuilderViewModelProgressbar& builder, IProviderConfigViewModel& configItem,
                                  std::vector<IBuilderContextStepRewardPartComplete*> builders)
        : _builder(builder), _configItem(configItem), _builders(std::move(builders)) {}

    // Appends to the list and leaves it untouched when the context has no step record. With
    // StepsCount 4 and StepIndex 1, steps 0 and 1 are completed and the items are appended in the
    // order 3, 2, 1, 0.
    void GetList(const IContextViewModel& contextParent, IViewModelWidget& viewModelParent,
                 ViewModelList& list, ParamsListItemsGet) override {
        const std::optional<ComponentContextStep> step =
            contextParent.TryGetComponent<ComponentContextStep>();
        if (!step) return;
        const ConfigViewModelPtr config = _configItem.Value();
        // The items are gathered in a pooled list first, so that the reversal below cannot disturb
        // entries the caller's list already holds.
        const std::shared_ptr<ViewModelList> items = PoolList<ViewModelPtr>::Spawn();
        for (int index = 0; index < step->StepsCount; ++index) {
            // The comparison includes StepIndex itself: the step just reached counts as completed.
            const ModelItemStepReward model{.IsCompleted = index <= step->StepIndex,
                                            .Index = index,
                                            .StepsCount = step->StepsCount,
                                            .StepIndex = step->StepIndex};
            // Each step needs its own context, since the builders add the same types of record
            // with different values for every step.
            const ContextPtr context = MakeContext();
            // Must run before the view model is created, so that the context handed over already
            // holds the step's records.
            BuildItemContext(*context, model, config);
            items->push_back(_builder.CreateViewModel(model, config, viewModelParent, context));
        }
        std::ranges::reverse(*items);
        std::ranges::move(*items, std::back_inserter(list));
        // Given back only after its items have been moved out. The list belongs to the pool from
        // here on and must not be used again.
        PoolList<ViewModelPtr>::Recycle(items);
    }

private:
    void BuildItemContext(IContextViewModel& context, const ModelItemStepReward& model,
                          const ConfigViewModelPtr& config) const {
        for (const IBuilderContextStepRewardPartComplete* builder : _builders)
            builder->BuildContext(context, model, config);
    }

    IBuilderViewModelProgressbar& _builder;
    IProviderConfigViewModel& _configItem;
    // Not owned: these are the builders bound in the container, and they must outlive this
    // provider.
    std::vector<IBuilderContextStepRewardPartComplete*> _builders;
};

// Hands out a copy of the whole track configuration on each call, and throws when the context has
// no such record.
ContainerConfigUiStepReward TrackOf(const IContextViewModel& context) {
    return Required<ComponentContextConfigUiStepReward>(context, "ComponentContextConfigUiStepReward")
        .ContainerConfigUiStepReward;
}

// Returns the resource by value because callers pass a map inside a temporary, which is gone at
// the end of their statement. An id without an entry gives an empty resource.
Resource IconOf(const OrderedMap<std::string, ConfigItemIcon>& icons, const std::string& id) {
    const auto entry = icons.find(id);
    return entry == icons.end() ? Resource{} : entry->second.icon;
}

// The two failures differ: a missing record throws, while an id that the coins map lacks gives an
// empty resource.
struct ProviderGraphicsStepRewardCoinIcon final : IProviderGraphicsResource {
    Resource GetValue(const IContextViewModel& context) override {
        return IconOf(TrackOf(context).coins, Required<ComponentContextStepRewardCoinIcon>(
                                                  context, "ComponentContextStepRewardCoinIcon")
                                                  .IconId);
    }
};

// Works like the coin icon's provider, but on the progress map and with the id chosen from the
// step's position.
struct ProviderGraphicsStepRewardProgressIcon final : IProviderGraphicsResource {
    Resource GetValue(const IContextViewModel& context) override {
        return IconOf(TrackOf(context).progress, Required<ComponentContextStepRewardProgressIcon>(
                                                     context, "ComponentContextStepRewardProgressIcon")
                                                     .IconId);
    }
};

struct ProviderColorStepRewardProgress final : IProviderGraphicsColorByContext {
    Color GetColor(const IContextViewModel& context) override {
        // Kept in a local so that the iterator found in it is still valid at the return.
        const OrderedMap<bool, ConfigItemColor> colors = TrackOf(context).colors;
        const auto entry = colors.find(
            Required<ComponentContextStepRewardCompleted>(context, "ComponentContextStepRewardCompleted")
                .IsCompleted);
        // A state with no configured colour gives the all-zero colour instead of an error.
        return entry == colors.end() ? Color{0, 0, 0, 0} : entry->second.color;
    }
};

struct ProviderStepRewardItemListItemSource final : IProviderListItemSourceByContext {
    Resource GetItemSource(const IContextViewModel& context) override {
        const ContainerConfigUiStepReward track = TrackOf(context);
        // Both conditions are needed. Without the second, a track with no animated template would
        // give the step just reached an empty source; as it is, that step falls back on the
        // default one.
        if (context.HasComponent<ComponentContextStepRewardAnimateProgress>() &&
            !track.animatedListItemView.IsEmpty())
            return track.animatedListItemView;
        return track.defaultListItemView;
    }
};

}  // namespace

// A share of 0.374 gives 37. The exact halves 0.125 and 0.375 become 12.5 and 37.5, which round to
// 12 and 38. The result stays within 0 to 99 for every number.
int ProviderLabelPuzzleProgress::GetProgress(const IContextViewModel& context) {
    const float progress =
        Required<ComponentContextPuzzleProgress>(context, "ComponentContextPuzzleProgress").Progress;
    if (progress < 0) return 0;
    // Tested before rounding, because 0.996 would otherwise round to 100. A finished picture, with
    // a share of 1, also shows 99.
    if (progress > SpecialProgress) return 99;
    // Halves go to the even neighbour.
    return static_cast<int>(std::nearbyint(progress * PercentFloat2Int));
}

std::string ProviderLabelPuzzleProgress::GetValue(const IContextViewModel& context, IViewModelWidget&) {
    return FormatKey(_localization, "Puzzle.YouCompletedPercent", GetProgress(context));
}

void InstallerUiPartCompletedCore::InstallBindings(Container& container) {
    container.Bind<ProviderLabelPuzzleProgress>();
}

// The command's constructor also takes the claim and the configuration of a step, which
// InstallerDialogPartCompletedReward binds, so a container needs both installers.
void InstallerCommandShowDialogPartCompletedReward::InstallBindings(Container& container) {
    // Bound as the asynchronous provider, which is why Show awaits it. The configuration of a step
    // is bound as the plain one, since GetList has to return its items at once.
    DiExtensions::BindResourceConfigViewModelAsync(
        container, ConfigViewModelAt("viewmodels/dialog_part_completed_reward"))
        .OnlyFor<CommandShowDialogPartCompletedReward>();
    // The source of the icon maps, colours and item templates that BuildContext puts into the
    // dialog's context.
    ExtensionsContainer::BindValueResource<ContainerConfigPartCompletedRewardItems>(
        container, "config/part_completed_reward_items")
        .OnlyFor<CommandShowDialogPartCompletedReward>();
    container.Bind<CommandShowDialogPartCompletedReward>().As<ICommandShowDialogPartCompletedReward>();
}

void InstallerDialogPartCompletedReward::InstallBindings(Container& container) {
    container.Bind<ProviderViewModelsStepRewards>();
    container.Bind<ProviderLabelStepReward>();
    container.Bind<CommandActionClaimStepReward>()
        .As<ICommandActionClaimStepReward>()
        .OnlyFor<CommandShowDialogPartCompletedReward>();
    // Shared by two classes: the row builds its view models from it, and the command only reads it
    // ahead.
    DiExtensions::BindResourceConfigViewModel(
        container, ConfigViewModelAt("viewmodels/dialog_part_completed_reward_step"))
        .OnlyFor<ProviderViewModelsStepRewards, CommandShowDialogPartCompletedReward>();
    // All the builders are bound to one interface and reach the row together as a vector. A
    // further record for each step needs only one more builder bound here.
    container.Bind<BuilderContextStepProgressBarItemAnimateProgress>()
        .As<IBuilderContextStepRewardPartComplete>();
    container.Bind<BuilderContextStepProgressBarItemCoinIcon>().As<IBuilderContextStepRewardPartComplete>();
    container.Bind<BuilderContextStepProgressBarItemCompleted>().As<IBuilderContextStepRewardPartComplete>();
    container.Bind<BuilderContextStepProgressBarItemProgressIcon>()
        .As<IBuilderContextStepRewardPartComplete>();
}

// All four providers call TrackOf, so they work only where the context gives them the track
// record, and the first three need the records of the step builders as well.
void InstallerDialogPartCompletedRewardUIResources::InstallBindings(Container& container) {
    container.Bind<ProviderGraphicsStepRewardCoinIcon>();
    container.Bind<ProviderGraphicsStepRewardProgressIcon>();
    container.Bind<ProviderColorStepRewardProgress>();
    container.Bind<ProviderStepRewardItemListItemSource>();
}

}  // namespace jigsaw::inline features
