/*
 * Shows the daily reward calendar in a dialog and pays the current day when the player claims it.
 * The flow's handler brings the calendar up to date, asks the command whether the dialog is due,
 * shows it and waits until it has hidden. Within the dialog, the list provider makes a view model
 * per day, and the labels, icon, template and badge conditions read the context built for it. The
 * claim changes the wallet and then the calendar service, whose state the offer, the badges and
 * the analytics share. The installers at the end bind these parts.
 */
#include "features/economy/daily_reward/dialog_daily_reward.hpp"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/values/provider_value_resource.hpp"
#include "engine/core/owner.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/resources/resource.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/context.hpp"
#include "engine/task/wait.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/provider_label_coins.hpp"
#include "features/wallet/service_wallet.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/list/list_item_source.hpp"
#include "ui/widgets/list/provider_list.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {

// CommandActionClaimDailyReward uses these after a claim: the key finds the particles in the
// window's layout, and the two times are waited out one after the other. With 1.5 and 1, the shown
// balance catches up 1.5 seconds after the claim and the window starts to hide 2.5 seconds after
// it.
void ConfigCoinsAnimationDailyReward::Describe(Fields<ConfigCoinsAnimationDailyReward>& fields) {
    fields("keyLayoutElementParticleCoins", &ConfigCoinsAnimationDailyReward::keyLayoutElementParticleCoins);
    fields("timeToApplyRewardSec", &ConfigCoinsAnimationDailyReward::timeToApplyRewardSec);
    fields("timeToCloseSec", &ConfigCoinsAnimationDailyReward::timeToCloseSec);
}

namespace {

// The items of the calendar.

/// The icons by their keys, and the templates of the items by day written in digits, as the shop's items
/// configure theirs.
struct ContainerConfigUiDailyReward {
    // The keys have to match the strings in KeyIcons, since an item's context carries one of those
    // and GetIconResource looks it up here.
    OrderedMap<std::string, ConfigStoreItemIcon> icons;
    ConfigStoreItemListItemSource configListItemSource;

    static void Describe(Fields<ContainerConfigUiDailyReward>& fields) {
        fields("icons", &ContainerConfigUiDailyReward::icons);
        fields("configListItemSource", &ContainerConfigUiDailyReward::configListItemSource);
    }
};

struct ContainerConfigDailyRewardItems {
    ContainerConfigUiDailyReward config;

    static void Describe(Fields<ContainerConfigDailyRewardItems>& fields) {
        fields("config", &ContainerConfigDailyRewardItems::config);
    }
};

JIGSAW_TYPE(ContainerConfigDailyRewardItems);

struct KeyIcons {
    static constexpr auto Small = "small";
    static constexpr auto Medium = "medium";
    static constexpr auto Big = "big";
    // In order of size. BuilderContextDailyRewardIcons indexes this array with 0 to 2, so a new
    // order moves the icons to other days and a new length needs the clamp there changed too.
    static constexpr const char* Icons[] = {Small, Medium, Big};
};

class IProviderConfigDailyRewardItemUi {
public:
    virtual ~IProviderConfigDailyRewardItemUi() = default;
    virtual Resource GetRewardItemListItemSource(const std::string& productId) = 0;
    virtual Resource GetIconResource(const std::string& iconId) = 0;
};

class ProviderConfigDailyRewardItemUi final : public IProviderConfigDailyRewardItemUi {
public:
    explicit ProviderConfigDailyRewardItemUi(IProviderShared<ContainerConfigDailyRewardItems>& config)
        : _config(config) {}

    // Despite its name, `productId` receives a day in digits here:
    // ProviderDailyRewardItemListItemSource passes "3" for day 3.
    Resource GetRewardItemListItemSource(const std::string& productId) override {
        return _config.Value()->config.configListItemSource.GetListItemView(productId);
    }

    Resource GetIconResource(const std::string& iconId) override {
        const auto& icons = _config.Value()->config.icons;
        // An icon key that is not configured yields an empty Resource, and the lookup adds nothing
        // to the map.
        const auto icon = icons.find(iconId);
        return icon == icons.end() ? Resource{} : icon->second.icon;
    }

private:
    IProviderShared<ContainerConfigDailyRewardItems>& _config;
};

/// One badge state of a day.
class IBuilderContextBadgeDailyReward {
public:
    virtual ~IBuilderContextBadgeDailyReward() = default;
    virtual const char* KeyBadge() const = 0;
    virtual bool BuildContextBadge(const ModelItemDailyReward& item) const = 0;
};

// Joins a static rule to the live calendar: the rule supplies the badge key and the decision, the
// service supplies the current day and whether the item's day is claimed. Nothing is cached here,
// so each call answers for the calendar at that moment.
template <class Rule>
class BuilderContextBadgeDailyReward : public IBuilderContextBadgeDailyReward {
public:
    explicit BuilderContextBadgeDailyReward(IServiceStateDailyReward& service) : _service(service) {}

    const char* KeyBadge() const override { return Rule::Key; }
    bool BuildContextBadge(const ModelItemDailyReward& item) const override {
        return Rule::Holds(item.day, _service.GetCurrentDay(), _service.IsClaimed(item.day));
    }

private:
    IServiceStateDailyReward& _service;
};

// The three rules exclude one another, so the order in which the builders are asked does not
// change the result. With current day 3 and days 1 and 2 claimed, days 1 and 2 get this badge, day
// 3 the current one and day 4 the unclaimed one. An unclaimed day before the current one fits no
// rule and has no badge.
struct RuleBadgeClaimed {
    static constexpr auto Key = KeyViewModelDailyRewardBadge::BadgeDailyRewardStateClaimed;
    static bool Holds(int day, int current, bool claimed) { return day <= current && claimed; }
};
// Stops holding as soon as the day is claimed; RuleBadgeClaimed then takes over without the
// current day having to move.
struct RuleBadgeCurrent {
    static constexpr auto Key = KeyViewModelDailyRewardBadge::BadgeDailyRewardStateCurrent;
    static bool Holds(int day, int current, bool claimed) { return day == current && !claimed; }
};
// Days still ahead. The comparison is strict because an unclaimed current day belongs to
// RuleBadgeCurrent.
struct RuleBadgeUnclaimed {
    static constexpr auto Key = KeyViewModelDailyRewardBadge::BadgeDailyRewardStateUnclaimed;
    static bool Holds(int day, int current, bool claimed) { return !claimed && day > current; }
};

// Gives the rule a type of its own, which the installer binds under the shared interface. The
// constructor is inherited from the template.
class BuilderContextBadgeDailyRewardClaimed final : public BuilderContextBadgeDailyReward<RuleBadgeClaimed> {
    using BuilderContextBadgeDailyReward::BuilderContextBadgeDailyReward;
};
class BuilderContextBadgeDailyRewardCurrent final : public BuilderContextBadgeDailyReward<RuleBadgeCurrent> {
    using BuilderContextBadgeDailyReward::BuilderContextBadgeDailyReward;
};
class BuilderContextBadgeDailyRewardUnclaimed final
    : public BuilderContextBadgeDailyReward<RuleBadgeUnclaimed> {
    using BuilderContextBadgeDailyReward::BuilderContextBadgeDailyReward;
};

// Carries the icon as a key from KeyIcons, not as a resource; ProviderGraphicsDailyRewardIcon
// resolves it when the picture is asked for.
struct ComponentContextDailyIconItem : IComponentContextViewModel {
    std::string IconId;
};

/// The day of an item and its badge. Readers get a copy of it, so the badge is worked out again at each
/// read, from the calendar as it stands then.
class ComponentContextBadgeDailyRewardState : public IComponentContextViewModel {
public:
    ComponentContextBadgeDailyRewardState() = default;
    // The badge builders are borrowed pointers and must outlive this component and its copies. The
    // item is held by value, so the list it came from may be reused.
    ComponentContextBadgeDailyRewardState(std::vector<const IBuilderContextBadgeDailyReward*> buildersBadge,
                                          ModelItemDailyReward modelItemDailyReward)
        : _buildersBadge(std::move(buildersBadge)), _modelItemDailyReward(modelItemDailyReward) {}

    // The reference points into this component. A caller holding only a temporary copy has to take
    // the value within the same expression, as the label providers do.
    const ModelItemDailyReward& GetModelItemDailyReward() {
        TryBuild();
        return _modelItemDailyReward;
    }

    /// Empty when none applies.
    const std::string& GetKeyBadge() {
        TryBuild();
        return _keyBadge;
    }

private:
    void TryBuild() {
        if (_built) return;
        // Set before the search, so that a day to which no badge applies is not searched again on
        // the same copy; its key stays empty.
        _built = true;
        for (const IBuilderContextBadgeDailyReward* builder : _buildersBadge) {
            if (!builder->BuildContextBadge(_modelItemDailyReward)) continue;
            _keyBadge = builder->KeyBadge();
            return;
        }
    }

    std::vector<const IBuilderContextBadgeDailyReward*> _buildersBadge;
    ModelItemDailyReward _modelItemDailyReward;
    bool _built = false;
    std::string _keyBadge;
};

// One contribution to an item's context. BuilderViewModelDailyReward runs each of them on the same
// context, so an implementation adds components of its own and leaves the others alone.
class IBuilderViewModelContextDailyReward {
public:
    virtual ~IBuilderViewModelContextDailyReward() = default;
    virtual void BuildContext(IContextViewModel& context, const ModelItemDailyReward& item,
                              const IConfigViewModelWidget& config) = 0;
};

/// Three days to an icon. Days past the ninth keep the largest.
struct BuilderContextDailyRewardIcons final : IBuilderViewModelContextDailyReward {
    void BuildContext(IContextViewModel& context, const ModelItemDailyReward& item,
                      const IConfigViewModelWidget&) override {
        // Days 1 to 3 give 0, days 4 to 6 give 1 and days 7 to 9 give 2; day 10 gives 3, which the
        // clamp brings back to 2. Day 0 gives -1 / 3, which is 0 in integer division, and lower
        // days are held at 0, so the index stays within the array.
        const int index = std::clamp((item.day - 1) / 3, 0, 2);
        context.AddComponent(ComponentContextDailyIconItem{.IconId = KeyIcons::Icons[index]});
    }
};

/// The badges that the configuration declares among its additional configurations, by their keys.
class BuilderContextModelDailyRewardBadgeState final : public IBuilderViewModelContextDailyReward {
public:
    explicit BuilderContextModelDailyRewardBadgeState(std::vector<IBuilderContextBadgeDailyReward*> builders)
        : _builders(std::move(builders)) {}

    void BuildContext(IContextViewModel& context, const ModelItemDailyReward& item,
                      const IConfigViewModelWidget& config) override {
        // Added even when the configuration declares no badge, because the labels and the item
        // template read the day and the reward from this component.
        context.AddComponent(ComponentContextBadgeDailyRewardState(GetBuilders(config), item));
    }

private:
    /// Those of the badges that the item's configuration declares among its additional configurations.
    std::vector<const IBuilderContextBadgeDailyReward*> GetBuilders(const IConfigViewModelWidget& config) {
        // Holds strings, so a badge declared twice counts once and the keys compare by content,
        // not by pointer.
        std::set<std::string> keys;
        for (const Resource& resource : config.ConfigsAdditional()) {
            // The cache itself holds them, so that they stay loaded for the next item.
            const auto additional =
                WindowSystemResources::Current().Load<ConfigViewModelWidgetAsset>(this, resource);
            // An additional configuration that did not load, or that has no sub view model,
            // declares no badge and is passed over.
            if (additional && additional->configSubViewModel)
                keys.insert(additional->configSubViewModel->Key());
        }
        std::vector<const IBuilderContextBadgeDailyReward*> builders;
        // Walks the bound builders, not the keys: the result keeps their order, and a declared key
        // without a builder is ignored.
        for (const IBuilderContextBadgeDailyReward* builder : _builders) {
            if (keys.contains(builder->KeyBadge())) builders.push_back(builder);
        }
        return builders;
    }

    std::vector<IBuilderContextBadgeDailyReward*> _builders;
};

class IBuilderViewModelDailyReward {
public:
    virtual ~IBuilderViewModelDailyReward() = default;
    virtual ViewModelPtr CreateViewModel(const ModelItemDailyReward& item, const ConfigViewModelPtr& config,
                                         IViewModelWidget& parent) = 0;
};

class BuilderViewModelDailyReward final : public IBuilderViewModelDailyReward {
public:
    BuilderViewModelDailyReward(IBuilderViewModelWidget& builder,
                                std::vector<IBuilderViewModelContextDailyReward*> buildersContext)
        : _builder(builder), _buildersContext(std::move(buildersContext)) {}

    // The context is complete before the view model is built from it, so the model can read its
    // day, icon and badge from the start. A null `config` is passed on to the model builder as it
    // is; only the context builders get a default in its place.
    ViewModelPtr CreateViewModel(const ModelItemDailyReward& item, const ConfigViewModelPtr& config,
                                 IViewModelWidget& parent) override {
        const ContextPtr context = MakeContext();
        // The default configuration is a temporary that lives until the call returns, so a context
        // builder must not keep a reference to `config`.
        for (IBuilderViewModelContextDailyReward* builder : _buildersContext)
            builder->BuildContext(
                *context, item,
                config ? *config : static_cast<const IConfigViewModelWidget&>(ConfigViewModelWidgetAsset{}));
        return _builder.Build(context, config, &parent);
    }

private:
    IBuilderViewModelWidget& _builder;
    std::vector<IBuilderViewModelContextDailyReward*> _buildersContext;
};

class ProviderViewModelsDailyRewards final : public IProviderViewModelsList {
public:
    ProviderViewModelsDailyRewards(IBuilderViewModelDailyReward& builder, IProviderDailyRewardItems& items,
                                   IProviderConfigViewModel& configItem)
        : _builder(builder), _items(items), _configItem(configItem) {}

    // Appends one view model per day to `list` and leaves what is already in it. The calendar is
    // read afresh at each call, so a changed configuration shows once the list is requested again.
    void GetList(const IContextViewModel&, IViewModelWidget& parent, ViewModelList& list,
                 ParamsListItemsGet) override {
        const std::shared_ptr<std::vector<ModelItemDailyReward>> items =
            PoolList<ModelItemDailyReward>::Spawn();
        std::ranges::copy(_items.Provide(), std::back_inserter(*items));
        for (const ModelItemDailyReward& item : *items)
            list.push_back(_builder.CreateViewModel(item, _configItem.Value(), parent));
        // The pooled list is only scratch space. It can go back now because the context builders
        // copied each item and kept no reference to it.
        PoolList<ModelItemDailyReward>::Recycle(items);
    }

private:
    IBuilderViewModelDailyReward& _builder;
    IProviderDailyRewardItems& _items;
    IProviderConfigViewModel& _configItem;
};

/// Follows the calendar, so that a claimed day is ticked while the dialog shows.
template <class Rule>
class ConditionBadgeStateDailyReward : public IConditionContext, public ISubscriberOnChanged {
public:
    explicit ConditionBadgeStateDailyReward(IServiceStateDailyReward& service) : _service(service) {}

    // Compares text, as the key is a std::string. An item whose configuration does not declare
    // this badge never receives its key, so the condition stays false for it even while the rule
    // holds.
    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        return context.GetComponent<ComponentContextBadgeDailyRewardState>().GetKeyBadge() == Rule::Key;
    }
    // Listens to the calendar and not to the context: a claim leaves the item's context untouched
    // and yet changes the answer.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _service.OnChanged.Subscribe(action);
    }

private:
    IServiceStateDailyReward& _service;
};

// Uses the same rule as BuilderContextBadgeDailyRewardClaimed, so the key written to the context
// and the key compared here cannot drift apart.
class ConditionBadgeStateDailyRewardClaimed final : public ConditionBadgeStateDailyReward<RuleBadgeClaimed> {
    using ConditionBadgeStateDailyReward::ConditionBadgeStateDailyReward;
};
class ConditionBadgeStateDailyRewardCurrent final : public ConditionBadgeStateDailyReward<RuleBadgeCurrent> {
    using ConditionBadgeStateDailyReward::ConditionBadgeStateDailyReward;
};
class ConditionBadgeStateDailyRewardUnclaimed final
    : public ConditionBadgeStateDailyReward<RuleBadgeUnclaimed> {
    using ConditionBadgeStateDailyReward::ConditionBadgeStateDailyReward;
};

// Puts the value in place of the first {0} of the localized text: "Day {0}" with 3 gives "Day 3".
// A text without the placeholder comes back unchanged and shows no number; a second {0} would stay
// as it is.
std::string FormatNumber(const IServiceLocalization& localization, std::string_view key, int value) {
    std::string text = localization.GetText(key);
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(value));
    return text;
}

class ProviderLabelStateDailyRewardCoins final : public IProviderLabelValueString {
public:
    explicit ProviderLabelStateDailyRewardCoins(IServiceLocalization& localization)
        : _localization(localization) {}

    // The amount shown was copied into the context when the list was built, while the claim looks
    // its amount up again in the items' provider.
    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return FormatNumber(
            _localization, "Phrases.Coins",
            context.GetComponent<ComponentContextBadgeDailyRewardState>().GetModelItemDailyReward().reward);
    }

private:
    IServiceLocalization& _localization;
};

class ProviderLabelStateDailyRewardDay final : public IProviderLabelValueString {
public:
    explicit ProviderLabelStateDailyRewardDay(IServiceLocalization& localization)
        : _localization(localization) {}

    // Shows the entry's own day. It equals the position that the claim goes by as long as the
    // configured days run 1, 2, ... in order.
    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return FormatNumber(
            _localization, "Phrases.Day",
            context.GetComponent<ComponentContextBadgeDailyRewardState>().GetModelItemDailyReward().day);
    }

private:
    IServiceLocalization& _localization;
};

class ProviderGraphicsDailyRewardIcon final : public IProviderGraphicsResource {
public:
    explicit ProviderGraphicsDailyRewardIcon(IProviderConfigDailyRewardItemUi& config) : _config(config) {}

    // Relies on BuilderContextDailyRewardIcons having run on this context, as that is where the
    // icon key comes from.
    Resource GetValue(const IContextViewModel& context) override {
        return _config.GetIconResource(context.GetComponent<ComponentContextDailyIconItem>().IconId);
    }

private:
    IProviderConfigDailyRewardItemUi& _config;
};

class ProviderDailyRewardItemListItemSource final : public IProviderListItemSourceByContext {
public:
    explicit ProviderDailyRewardItemListItemSource(IProviderConfigDailyRewardItemUi& config)
        : _config(config) {}

    // The template goes by the exact day, unlike the icon, which several days share, so the
    // configuration needs an entry for each day's number.
    Resource GetItemSource(const IContextViewModel& context) override {
        const int day =
            context.GetComponent<ComponentContextBadgeDailyRewardState>().GetModelItemDailyReward().day;
        return _config.GetRewardItemListItemSource(std::to_string(day));
    }

private:
    IProviderConfigDailyRewardItemUi& _config;
};

// The dialog.

struct KeyAnalyticDialogDailyReward {
    static constexpr auto EventDailyReward = "daily_rewards";
    static constexpr auto Day = "day";
};

// Has the same event and sub-event ids as EventAnalyticDailyRewardDay. This one fills the
// sub-event with the shown or hidden state, the other with the day.
struct EventAnalyticDailyRewardShowHide {
    static constexpr auto EventId = "dialog";
    static constexpr auto SubEventId = KeyAnalyticDialogDailyReward::EventDailyReward;
    bool _state = false;

    void BuildEvent(IContainerEventParams& container) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(container, SubEventId, _state);
    }
};

/// "dialog" {"daily_rewards": {"day": d}}
struct EventAnalyticDailyRewardDay {
    static constexpr auto EventId = "dialog";
    static constexpr auto SubEventId = KeyAnalyticDialogDailyReward::EventDailyReward;

    // The parameters are built once, here, and BuildEvent only hands them over. Day 3 gives
    // {"day": 3}.
    explicit EventAnalyticDailyRewardDay(int day)
        : _day(day), _params(ParamMap({{KeyAnalyticDialogDailyReward::Day, day}})) {}

    void BuildEvent(IContainerEventParams& container) const { container.SetParam(SubEventId, _params); }

    int _day;
    Json _params;
};

/// Offered while enough puzzles are done and the current day is unclaimed. An empty calendar is never
/// offered.
class ConditionShowDialogReward final : public Condition<> {
public:
    ConditionShowDialogReward(IProviderValue<ConfigDailyReward>& config, IServiceLevelStatistics& statistics,
                              IServiceStateDailyReward& service, IProviderDailyRewardItems& items)
        : _config(config), _statistics(statistics), _service(service), _items(items) {}

    // The minimum is inclusive: with 5 configured, five completed puzzles are enough and four are
    // not. The current day serves as a position in the calendar, so one that has become shorter
    // than that offers nothing. Nothing here moves the calendar on; the handler does so before it
    // asks.
    bool IsSatisfied() const override {
        return _statistics.GetCountLevelsCompletedOverall() >= _config.Value().minLevelsCompleted &&
               _items.GetModelItemDailyReward(_service.GetCurrentDay()).has_value() &&
               !_service.IsClaimed(_service.GetCurrentDay());
    }

private:
    IProviderValue<ConfigDailyReward>& _config;
    IServiceLevelStatistics& _statistics;
    IServiceStateDailyReward& _service;
    IProviderDailyRewardItems& _items;
};

// Keeps the question and the act apart: Invoke opens the dialog without checking the condition, so
// a caller that wants it respected asks ShouldInvoke first.
class CommandShowDialogDailyReward final : public Owner, public ICommandShowDialogDailyReward {
public:
    CommandShowDialogDailyReward(IServiceNavigation& navigation, IProviderConfigViewModelAsync& config,
                                 ICondition<>& condition, IServiceWallet& wallet,
                                 IProviderLabelCoinsCustom& labelCoins)
        : _navigation(navigation),
          _config(config),
          _condition(condition),
          _wallet(wallet),
          _labelCoins(labelCoins) {}

    bool ShouldInvoke() override { return _condition.IsSatisfied(); }

    Task<Handle<WindowWidgets>> Invoke() override {
        Task<Handle<WindowWidgets>> shown = Show();
        // The dialog's counter starts from the balance before the claim.
        _labelCoins.SetShownValue(_wallet.GetCurrencyAmount(KeyCurrency::KeyCoins));
        return shown;
    }

private:
    // Answers with the dialog that already has the focus instead of opening a second one. With no
    // focused window, or one of another type, the cast gives null and the dialog is opened; only
    // then is the configuration waited for.
    Task<Handle<WindowWidgets>> Show() {
        if (auto* focused = dynamic_cast<WindowWidgets*>(
                _navigation.GetWindowFocused(KeyWindow::WindowDialogDailyReward)))
            co_return Handle(focused);
        const ConfigViewModelPtr configViewModel = co_await _config.Value();
        co_return co_await _navigation.ShowWindow(KeyWindow::WindowDialogDailyReward, MakeContext(),
                                                  configViewModel, true);
    }

    IServiceNavigation& _navigation;
    IProviderConfigViewModelAsync& _config;
    ICondition<>& _condition;
    IServiceWallet& _wallet;
    IProviderLabelCoinsCustom& _labelCoins;
};

/// The flow's handler: answers once the dialog that it showed has closed.
class HandlerShowDialogDailyBonus final : public Owner, public IHandlerShowDialogFlow {
public:
    HandlerShowDialogDailyBonus(ICommandShowDialogDailyReward& command, std::string keyHandler,
                                IServiceStateDailyReward& service)
        : _command(command), _keyHandler(std::move(keyHandler)), _service(service) {}

    std::string KeyHandler() const override { return _keyHandler; }

    // Answers false when the dialog is not due, is already being shown or did not open, and true
    // only after it has closed.
    Task<bool> ShowDialog(std::shared_ptr<IContextShowDialogPriority>) override {
        // Has to come before the condition is asked. When the player returns on the next day, the
        // claimed day remains the current one until this call, and the condition would turn the
        // dialog down.
        _service.UpdateState();
        // There is no wait between this check and the setting of the marker, so a call made during
        // a show turns back here and cannot replace the source that the first call is waiting on.
        if (!_command.ShouldInvoke() || _pendingClose) co_return false;

        // Dropped on every way out, so that a failed show does not keep the dialog away for the whole run.
        const TaskSource<> closed;
        // The copy in the member is the one that OnHideEnd completes; this call waits on the same
        // source through its local one.
        _pendingClose = closed;
        const Finally release(this, [this] { _pendingClose.reset(); });

        const Handle<WindowWidgets> window = co_await _command.Invoke();
        // A dialog that the player's own navigation closed while it opened was not shown; a show that failed
        // has been reported where it failed.
        if (!window) co_return false;
        WindowSystem::RegisterAction(*window, WindowEvent::OnHideEnd,
                                     {this, &HandlerShowDialogDailyBonus::OnHideEnd});
        // Suspends until OnHideEnd completes the source. The handle is tested again afterwards, as
        // the window may be gone by then.
        co_await closed.GetTask();
        if (window) {
            WindowSystem::UnRegisterAction(*window, WindowEvent::OnHideEnd,
                                           {this, &HandlerShowDialogDailyBonus::OnHideEnd});
        }
        co_return true;
    }

private:
    void OnHideEnd() {
        // The wait resumes within this call and drops the marker: the copy keeps the source alive meanwhile.
        if (const std::optional<TaskSource<>> closed = _pendingClose) closed->TrySetResult();
    }

    ICommandShowDialogDailyReward& _command;
    std::string _keyHandler;
    IServiceStateDailyReward& _service;
    /// From the start of a show until the dialog that it showed has closed.
    std::optional<TaskSource<>> _pendingClose;
};

/// Pays the current day at once, so that a second tap finds it claimed; then lets the coins fly, the counter
/// catch up and the dialog close.
class CommandActionClaimDailyReward final : public Owner, public ICommandActionWidget {
public:
    CommandActionClaimDailyReward(ConfigCoinsAnimationDailyReward config, IServiceWallet& wallet,
                                  IServiceStateDailyReward& service, IProviderDailyRewardItems& items,
                                  IServiceNavigation& navigation, IProviderLabelCoinsCustom& labelCoins)
        : _config(config),
          _wallet(wallet),
          _service(service),
          _items(items),
          _navigation(navigation),
          _labelCoins(labelCoins) {}

    // The check, the payment and the claim run with no wait between them, so another tap on the
    // same thread cannot come in halfway. A day without a calendar entry ends the call before
    // anything is paid or marked. Closing the dialog during the delays does not undo the claim.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets> window, CancellationToken) override {
        const int day = _service.GetCurrentDay();
        if (_service.IsClaimed(day)) co_return;
        const std::optional<ModelItemDailyReward> item = _items.GetModelItemDailyReward(day);
        if (!item) co_return;
        _wallet.AddCurrencyAmount(KeyCurrency::KeyCoins, item->reward,
                                  {.CurrencyType = KeyOptionsWalletChange::CurrencyTypeCoins,
                                   .Place = KeyOptionsWalletChange::PlaceDialogDailyBonus});
        // Comes after the payment, so whoever follows OnChanged finds the coins already in the
        // wallet. The badge conditions listen to that event.
        _service.ClaimDay(day);

        // The particles are optional: without a window, or without that element in its layout, the
        // claim carries on. Their task is not awaited, so they play alongside the delays and do
        // not lengthen them.
        if (window) {
            if (auto* particles =
                    window->GetLayoutComponent<WindowComponent>(_config.keyLayoutElementParticleCoins))
                particles->ShowHide(true).Forget();
        }
        co_await Delay(_config.timeToApplyRewardSec);
        // The balance is read after the delay, not worked out from the reward, so other changes
        // made meanwhile are included.
        _labelCoins.SetShownValue(_wallet.GetCurrencyAmount(KeyCurrency::KeyCoins));
        co_await Delay(_config.timeToCloseSec);
        // The window may have closed during the delays, and then there is nothing left to hide.
        if (window) co_await _navigation.HideWindowAsync(window);
    }

private:
    ConfigCoinsAnimationDailyReward _config;
    IServiceWallet& _wallet;
    IServiceStateDailyReward& _service;
    IProviderDailyRewardItems& _items;
    IServiceNavigation& _navigation;
    IProviderLabelCoinsCustom& _labelCoins;
};

/// Reports the dialog's opening and closing, each with the current day.
class ControllerAnalyticsDialogDailyReward final : public Owner, public IInitializable, public IDisposable {
public:
    // The window has to exist here, as it is dereferenced to register. Registration is done on
    // construction, which leaves Initialize empty; Dispose undoes it with the same receiver and
    // table.
    ControllerAnalyticsDialogDailyReward(Handle<WindowWidgets> window, IServiceAnalyticEvents& analytics,
                                         IServiceStateDailyReward& service)
        : _window(std::move(window)), _analytics(analytics), _service(service) {
        WindowSystem::RegisterActions(*_window, this, WindowActions);
    }

    void Initialize() override {}

    void Dispose() override { WindowSystem::UnRegisterActions(_window.Get(), this, WindowActions); }

private:
    void OnWindowShow() { Send(true); }
    void OnWindowHide() { Send(false); }

    // The day is read when the event is sent, so the closing reports the day that is current then,
    // not the one remembered from the opening.
    void Send(bool shown) {
        _analytics.SendEvent(EventAnalyticDailyRewardShowHide{._state = shown});
        _analytics.SendEvent(EventAnalyticDailyRewardDay(_service.GetCurrentDay()));
    }

    Handle<WindowWidgets> _window;
    IServiceAnalyticEvents& _analytics;
    IServiceStateDailyReward& _service;

    // The opening is reported when the show begins, the closing when the hide has ended.
    // Registering and unregistering both go by this table, so an entry added here is covered by
    // both.
    static constexpr WindowSystem::ReceiverAction<ControllerAnalyticsDialogDailyReward> WindowActions[]{
        {WindowEvent::OnShowBegin, &ControllerAnalyticsDialogDailyReward::OnWindowShow},
        {WindowEvent::OnHideEnd, &ControllerAnalyticsDialogDailyReward::OnWindowHide},
    };
};

/// On the dialog's own object.
class InstallerDialogDailyRewardAnalytics final : public Installer {
    // NonLazy creates the controller although nothing asks for it; without that it would not
    // register for the window's events. The object that carries this installer must have a
    // WindowWidgets component.
    void InstallBindings(Container& container) override {
        container.Bind<ControllerAnalyticsDialogDailyReward>()
            .As<IInitializable, IDisposable>()
            .WithArguments(Handle(&Object().RequireComponent<WindowWidgets>()))
            .NonLazy();
    }
};

JIGSAW_TYPE(InstallerDialogDailyRewardAnalytics);

}  // namespace

// Binds the calendar itself and what its items are built from.
// BuilderContextModelDailyRewardBadgeState takes the badge builders as a vector, and
// BuilderViewModelDailyReward takes the context builders likewise. A new badge therefore needs two
// bindings here: its builder under the interface and its condition under its own type.
void InstallerUiResourcesDailyReward::InstallBindings(Container& container) {
    InstallerDailyRewardsCore::Install(container, configResetDailyReward);
    container.Bind<ConditionBadgeStateDailyRewardClaimed>();
    container.Bind<ConditionBadgeStateDailyRewardCurrent>();
    container.Bind<ConditionBadgeStateDailyRewardUnclaimed>();
    container.Bind<BuilderContextDailyRewardIcons>().As<IBuilderViewModelContextDailyReward>();
    container.Bind<BuilderContextBadgeDailyRewardClaimed>().As<IBuilderContextBadgeDailyReward>();
    container.Bind<BuilderContextBadgeDailyRewardCurrent>().As<IBuilderContextBadgeDailyReward>();
    container.Bind<BuilderContextBadgeDailyRewardUnclaimed>().As<IBuilderContextBadgeDailyReward>();
    container.Bind<BuilderContextModelDailyRewardBadgeState>().As<IBuilderViewModelContextDailyReward>();
    container.Bind<BuilderViewModelDailyReward>().As<IBuilderViewModelDailyReward>();
    container.Bind<ProviderLabelStateDailyRewardCoins>();
    container.Bind<ProviderLabelStateDailyRewardDay>();
    container.Bind<ProviderGraphicsDailyRewardIcon>();
}

// `keyHandler` fills the handler's string argument and is what KeyHandler answers with. The
// handler also takes ICommandShowDialogDailyReward, which InstallerCommandShowDialogDailyReward
// binds.
void InstallerDailyRewardDialogsFlow::InstallBindings(Container& container) {
    container.Bind<HandlerShowDialogDailyBonus>().As<IHandlerShowDialogFlow>().WithArguments(keyHandler);
}

void InstallerCommandShowDialogDailyReward::InstallBindings(Container& container) {
    // OnlyFor keeps this configuration, and the condition below, to the one command. Both are
    // bound under general interfaces that other classes may ask for with something else in mind.
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModel)
        .OnlyFor<CommandShowDialogDailyReward>();
    container.Bind<ConditionShowDialogReward>().As<ICondition<>>().OnlyFor<CommandShowDialogDailyReward>();
    container.Bind<CommandShowDialogDailyReward>().As<ICommandShowDialogDailyReward>();
}

// ProviderConfigDailyRewardItemUi serves the template provider bound here and also
// ProviderGraphicsDailyRewardIcon, which InstallerUiResourcesDailyReward binds. The list provider
// in turn takes IBuilderViewModelDailyReward from that installer, so the dialog depends on both.
void InstallerDialogDailyReward::InstallBindings(Container& container) {
    container.Bind<ProviderConfigDailyRewardItemUi>().As<IProviderConfigDailyRewardItemUi>();
    container.Bind<ProviderDailyRewardItemListItemSource>();
    container.Bind<ProviderViewModelsDailyRewards>();
    container.Bind<CommandActionClaimDailyReward>().WithArguments(configCoinsAnimationDailyReward);
    ExtensionsContainer::BindValueResource<ContainerConfigDailyRewardItems>(
        container, containerConfigDailyRewardItems.GetAddress())
        .OnlyFor<ProviderConfigDailyRewardItemUi>();
    // One configuration serves all the days of the list; what differs from day to day comes from
    // the context and from the template chosen by day.
    DiExtensions::BindResourceConfigViewModel(container, configDailyRewardItem)
        .OnlyFor<ProviderViewModelsDailyRewards>();
}

}  // namespace jigsaw::inline features
