/*
 * Supplies the widgets of the daily calendar: a section for each month that has begun, the levels
 * inside it, its labels and checkbox, and a separate card for today's puzzle. The month list puts
 * each month into the context of its section, and the section's other providers and conditions
 * read it back from there through MonthOf. Whether a section is open lives in one shared state,
 * which the checkbox writes and the list condition reads. Widgets are refreshed through
 * subscriptions to that state, to the catalogue or to the change of date. The installer at the end
 * binds it all.
 */
#include "features/content/daily/calendar_daily.hpp"

#include <algorithm>
#include <iterator>
#include <memory>

#include "app/time/provider_time.hpp"
#include "collections/comparer.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/event_bus.hpp"
#include "events/bus/events_app.hpp"
#include "events/conditions/condition.hpp"
#include "features/catalogue/chunks/service_config_levels.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"
#include "features/content/cards/builder_view_model_level.hpp"
#include "features/content/stories/stories_feed.hpp"
#include "features/start/context_level.hpp"
#include "services/audio_localization/localization/localized_texts.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline features {

// A month the player has never toggled has no entry and gets the default. Reading does not create
// an entry.
bool ServiceSectionMonthListShowState::Get(const std::string& key) const {
    const bool* value = _mapValues.TryGetValue(key);
    return value ? *value : _defaultShownState;
}

// The value is stored before the event goes out, because listeners answer it by reading the state
// again. The event carries no key, and it is also raised when the value is the same as before.
void ServiceSectionMonthListShowState::Set(const std::string& key, bool value) {
    _mapValues.SetValue(key, value);
    OnChanged();
}

// The key under which a month's open or closed state is kept. The checkbox and the list condition
// must both build it here, or one would not see what the other has stored. A month dated 1 March
// 2024 at midnight gives "2024-03-01 00:00:00".
std::string KeySectionMonth(const ContainerLevelsDaily& month) {
    return month.DateTime.ToString("yyyy-MM-dd HH:mm:ss");
}

namespace {

// Works only on a context that carries the section's month component, as those made by
// ProviderListMonthsDaily do. The month is returned by value.
ContainerLevelsDaily MonthOf(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextSectionMonth>().ContainerLevelsDaily;
}

struct CountCompleted {
    int completed = 0;
    int total = 0;
};

// Walks all levels of the month on every call and keeps nothing, so the result follows the
// player's progress without any reset. Today's level is counted too, although the month's list
// leaves it out.
CountCompleted CountLevels(const ContainerLevelsDaily& month, const IConditionLevelCompleted& completed) {
    CountCompleted count;
    for (const ModelLevel& level : month.GetLevels()) {
        ++count.total;
        if (completed.IsSatisfiedBy(level)) ++count.completed;
    }
    return count;
}

/// What the catalogue holds changes when it has fetched its months: at start-up, later when a slow server
/// answers, and whenever the player asks for them again.
class SubscriberCatalogue : public ISubscriberOnChanged {
public:
    explicit SubscriberCatalogue(IServiceConfigLevels& catalogue) : _catalogue(catalogue) {}

    // The widget plays no part: every subscriber hears of every catalogue update. The subscription
    // is handed to the caller, who decides how long it lasts.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _catalogue.OnUpdatedConfig.Subscribe(action);
    }

private:
    IServiceConfigLevels& _catalogue;
};

// Builds the section widgets, one for each month up to today. The inherited subscription lets the
// list be built again when the catalogue has new months, so GetList must work from the current
// data each time.
class ProviderListMonthsDaily final : public IProviderViewModelsList, public SubscriberCatalogue {
public:
    ProviderListMonthsDaily(IServiceLevelsDaily& levelsDaily, IBuilderViewModelWidget& builder,
                            IProviderConfigViewModel& configSection,
                            IComparer<ContainerLevelsDaily>& comparer, IProviderTime& time,
                            IServiceConfigLevels& catalogue)
        : SubscriberCatalogue(catalogue),
          _levelsDaily(levelsDaily),
          _builder(builder),
          _configSection(configSection),
          _comparer(comparer),
          _time(time) {}

    void GetList(const IContextViewModel&, IViewModelWidget& viewModelParent, ViewModelList& list,
                 ParamsListItemsGet) override {
        // The working list is borrowed from a pool and goes back to it at the end of the method,
        // so it must not be used or kept after that.
        std::shared_ptr<std::vector<ContainerLevelsDaily>> months = PoolList<ContainerLevelsDaily>::Spawn();
        std::ranges::move(_levelsDaily.GetLevelsDaily(), std::back_inserter(*months));
        // Sorting comes before building, since the widgets are appended in the order of this list.
        _comparer.Sort(*months);
        // Only dates are compared, so the hour does not matter. On 31 March a month dated 1 April
        // is skipped, and from midnight on 1 April it is listed.
        const DateTime today = _time.GetTimeNow().Date();
        for (const ContainerLevelsDaily& month : *months) {
            // The month ahead that the catalogue already holds waits for its first day.
            if (today < month.DateTime.Date()) continue;
            const ContextPtr context =
                MakeContext(ComponentContextSectionMonth{.ContainerLevelsDaily = month});
            // The parent is passed along so that each section is built as its child, and every
            // section shares one widget config.
            list.push_back(_builder.Build(context, _configSection.Value(), &viewModelParent));
        }
        PoolList<ContainerLevelsDaily>::Recycle(months);
    }

private:
    IServiceLevelsDaily& _levelsDaily;
    IBuilderViewModelWidget& _builder;
    IProviderConfigViewModel& _configSection;
    IComparer<ContainerLevelsDaily>& _comparer;
    IProviderTime& _time;
};

// Lists the levels of the section's month in the reversed order that the month service gives.
// Today's level is left out, because it has a card of its own and would otherwise appear twice.
class ProviderListMonthLevelsDaily final : public IProviderViewModelsList {
public:
    ProviderListMonthLevelsDaily(IBuilderViewModelLevel& builder, IProviderConfigViewModel& configLevel,
                                 IServiceLevelsDaily& levelsDaily, IProviderMonthLevels& monthLevels)
        : _builder(builder),
          _configLevel(configLevel),
          _levelsDaily(levelsDaily),
          _monthLevels(monthLevels) {}

    void GetList(const IContextViewModel& contextParent, IViewModelWidget& viewModelParent,
                 ViewModelList& list, ParamsListItemsGet) override {
        // Today's level and the config are read once before the loop, so that all items of one
        // list are built from the same values.
        const ModelLevel today = _levelsDaily.GetLevelToday();
        const ConfigViewModelPtr config = _configLevel.Value();
        for (const ModelLevel& level : _monthLevels.GetLevelsReversed(MonthOf(contextParent))) {
            if (level.id == today.id) continue;
            list.push_back(_builder.CreateViewModel(level, config, &viewModelParent));
        }
    }

private:
    IBuilderViewModelLevel& _builder;
    IProviderConfigViewModel& _configLevel;
    IServiceLevelsDaily& _levelsDaily;
    IProviderMonthLevels& _monthLevels;
};

class ProviderLabelSectionMonth final : public IProviderLabelValueString {
public:
    explicit ProviderLabelSectionMonth(IServiceLocalizationDate& dates) : _dates(dates) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return _dates.GetLabelMonth(MonthOf(context).DateTime);
    }

private:
    IServiceLocalizationDate& _dates;
};

class ProviderLabelSectionMonthDateTime final : public IProviderLabelValueDateTime {
public:
    DateTime GetValue(const IContextViewModel& context) override { return MonthOf(context).DateTime; }
};

// Shows progress as completed over total: 12 completed levels in a month of 30 read "12/30".
class ProviderLabelSectionMonthCountLevels final : public IProviderLabelValueString {
public:
    explicit ProviderLabelSectionMonthCountLevels(IConditionLevelCompleted& completed)
        : _completed(completed) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        const CountCompleted count = CountLevels(MonthOf(context), _completed);
        return std::to_string(count.completed) + "/" + std::to_string(count.total);
    }

private:
    IConditionLevelCompleted& _completed;
};

class ProviderColorLabelSectionMonthCountLevels final : public IProviderGraphicsColorByContext {
public:
    ProviderColorLabelSectionMonthCountLevels(IConditionLevelCompleted& completed,
                                              ConfigLabelSectionMonthCountLevels config)
        : _completed(completed), _config(config) {}

    Color GetColor(const IContextViewModel& context) override {
        const CountCompleted count = CountLevels(MonthOf(context), _completed);
        // The two counts come from one walk over the month, so they always belong together. A
        // month without levels has 0 of 0 and takes the completed colour.
        return count.completed == count.total ? _config.colorCompleted : _config.colorNonCompleted;
    }

private:
    IConditionLevelCompleted& _completed;
    ConfigLabelSectionMonthCountLevels _config;
};

// Ties a section's checkbox to the stored state of its month. It keeps no value of its own, so the
// box and the list below it cannot drift apart.
class ContainerCheckboxSectionMonth final : public IContainerCheckbox, public ISubscriberOnChanged {
public:
    explicit ContainerCheckboxSectionMonth(IServiceSectionMonthListShowState& state) : _state(state) {}

    bool GetValue(IViewModelWidget& viewModel) override {
        return _state.Get(KeySectionMonth(MonthOf(*viewModel.Context())));
    }
    void SetValue(bool value, IViewModelWidget& viewModel, WindowWidgets*) override {
        _state.Set(KeySectionMonth(MonthOf(*viewModel.Context())), value);
    }
    // The state has one event for all months, so toggling one section calls the listeners of the
    // others as well. They read their own key again and find it unchanged.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _state.OnChanged.Subscribe(action);
    }

private:
    IServiceSectionMonthListShowState& _state;
};

// Decides whether the list of levels under a month's heading is shown. The saved choice of the
// player is asked last: the earlier tests can settle the answer without it.
class ConditionSectionMonthListActive final : public Condition<IContextViewModel>,
                                              public ISubscriberOnChanged {
public:
    ConditionSectionMonthListActive(IServiceLevelsDaily& levelsDaily, IProviderMonthLevels& monthLevels,
                                    IServiceSectionMonthListShowState& state)
        : _levelsDaily(levelsDaily), _monthLevels(monthLevels), _state(state) {}

    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        const ModelLevel today = _levelsDaily.GetLevelToday();
        // With no puzzle for today there is no card to stand in for a list, so the list is shown
        // whatever state is saved.
        if (today.IsEmpty()) return true;
        const ContainerLevelsDaily month = MonthOf(context);
        // One level is enough to tell whether there is anything to list, so the rest of the month
        // is not asked for.
        const MonthLevels first = _monthLevels.GetFirstLevels(month, 1);
        // On a month's first day its only puzzle is today's, which has a card of its own.
        if (first.empty() || first.begin()->id == today.id) return false;
        return _state.Get(KeySectionMonth(month));
    }

    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return _state.OnChanged.Subscribe(action);
    }

private:
    IServiceLevelsDaily& _levelsDaily;
    IProviderMonthLevels& _monthLevels;
    IServiceSectionMonthListShowState& _state;
};

// True for the one section whose month holds today's puzzle.
class ConditionSectionMonthContainsLevelToday final : public Condition<IContextViewModel> {
public:
    explicit ConditionSectionMonthContainsLevelToday(IServiceLevelsDaily& levelsDaily)
        : _levelsDaily(levelsDaily) {}

    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        const ModelLevel today = _levelsDaily.GetLevelToday();
        // The emptiness test comes first, so that the month is never searched for a level that
        // does not exist.
        return !today.IsEmpty() && MonthOf(context).ContainsLevel(today);
    }

private:
    IServiceLevelsDaily& _levelsDaily;
};

// Shows the day of the month as a plain number, so the 7th reads "7" without a leading zero. The
// text changes only with the date, which is why it listens to that event and needs no timer.
class ProviderLabelDayNow final : public IProviderLabelValueString, public ISubscriberOnChanged {
public:
    ProviderLabelDayNow(IProviderTime& time, IEventBus& eventBus) : _time(time), _eventBus(eventBus) {}

    std::string GetValue(const IContextViewModel&, IViewModelWidget&) override {
        return std::to_string(_time.GetTimeNow().Day());
    }

    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        // The listener takes no arguments, so the event is dropped in a wrapper. The action is
        // captured by value, because the handler outlives this call.
        return _eventBus.Register<EventDateChanged>([action](const EventDateChanged&) { action(); });
    }

private:
    IProviderTime& _time;
    IEventBus& _eventBus;
};

// Tells whether the catalogue has a puzzle for today. The answer can change while the widget is on
// screen, as when a late download arrives, so the condition also offers the catalogue's update as
// its signal to be asked again.
class ConditionLevelTodayPresent final : public Condition<IContextViewModel>, public SubscriberCatalogue {
public:
    ConditionLevelTodayPresent(IServiceLevelsDaily& levelsDaily, IServiceConfigLevels& catalogue)
        : SubscriberCatalogue(catalogue), _levelsDaily(levelsDaily) {}

    bool IsSatisfiedBy(const IContextViewModel&) const override {
        return !_levelsDaily.GetLevelToday().IsEmpty();
    }

private:
    IServiceLevelsDaily& _levelsDaily;
};

/// Today's card, once the catalogue has today's puzzle.
class ProviderListLevelToday final : public IProviderViewModelsList, public SubscriberCatalogue {
public:
    ProviderListLevelToday(IBuilderViewModelWidget& builder, IProviderConfigViewModel& configToday,
                           IServiceConfigLevels& catalogue)
        : SubscriberCatalogue(catalogue), _builder(builder), _configToday(configToday) {}

    void GetList(const IContextViewModel&, IViewModelWidget& viewModelParent, ViewModelList& list,
                 ParamsListItemsGet) override {
        // Exactly one item is appended, with a context that holds no level yet. Nothing here reads
        // the level itself.
        list.push_back(_builder.Build(MakeContext(), _configToday.Value(), &viewModelParent));
    }

private:
    IBuilderViewModelWidget& _builder;
    IProviderConfigViewModel& _configToday;
};

/// Fetches the catalogue's months again, for a player who has found today's puzzle missing. A tap while a
/// fetch is under way waits for that one.
class CommandFetchLevelsAgain final : public Owner, public ICommandActionWidget {
public:
    explicit CommandFetchLevelsAgain(IServiceConfigLevels& catalogue) : _catalogue(catalogue) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        // The task is kept in a field so that a second tap can find it. While it is pending no new
        // fetch starts, and both taps await the same one. The flag asks for more than the local
        // data, which the player already has.
        if (!_fetching.IsPending()) _fetching = _catalogue.TryUpdateConfigLevels({.LoadOnlyLocal = false});
        // The outcome is not passed on. Widgets learn of new months from the catalogue's own
        // update event, not from this command. The cancellation token is not used, so cancelling
        // the command does not stop the fetch through it.
        co_await Succeeds(_fetching);
    }

private:
    IServiceConfigLevels& _catalogue;
    Task<> _fetching;
};

/// The stories profile of the day's puzzle.
class ConditionProfileStoriesDaily final : public Condition<IContextViewModel> {
public:
    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        // The component is optional here: a context without a stories profile simply does not
        // satisfy the condition.
        const std::optional<ComponentContextProfileStories> profile =
            context.TryGetComponent<ComponentContextProfileStories>();
        return profile && profile->ProfileId() == KeyProfileStories::Daily;
    }
};

/// Makes a widget a card of today's puzzle.
class BuilderContextLevelToday final : public IBuilderContextViewModel {
public:
    BuilderContextLevelToday(IServiceLevelsDaily& levelsDaily,
                             std::vector<IBuilderContextModelLevel*> builders)
        : _levelsDaily(levelsDaily), _builders(std::move(builders)) {}

    void Build(IContextViewModel& context, const IConfigViewModelWidget& config) override {
        // Today's level is read at the moment of building, and only once, so that every builder
        // fills the context from the same level. The builders run in the order of the list, and a
        // later one finds what the earlier ones have added.
        const ModelLevel today = _levelsDaily.GetLevelToday();
        for (IBuilderContextModelLevel* builder : _builders) builder->BuildContext(context, today, config);
    }

private:
    IServiceLevelsDaily& _levelsDaily;
    std::vector<IBuilderContextModelLevel*> _builders;
};

}  // namespace

void InstallerLevelDailyUI::InstallBindings(Container& container) {
    container.Bind<ProviderColorLabelSectionMonthCountLevels>().WithArguments(
        configLabelSectionMonthCountLevels);
    container.Bind<ConditionLevelTodayPresent>();
    container.Bind<ConditionProfileStoriesDaily>();
    container.Bind<ConditionSectionMonthContainsLevelToday>();
    container.Bind<ConditionSectionMonthListActive>();
    container.Bind<BuilderContextLevelToday>();
    container.Bind<ProviderLabelDayNow>();
    container.Bind<ProviderLabelSectionMonthCountLevels>();
    container.Bind<ProviderLabelSectionMonthDateTime>();
    container.Bind<ProviderLabelSectionMonth>();
    container.Bind<ContainerCheckboxSectionMonth>();
    // Bound under its interface, since the checkbox and the list condition both ask for it that
    // way. They must be given the same instance: the condition listens to the event that the
    // checkbox sets off.
    container.Bind<ServiceSectionMonthListShowState>().As<IServiceSectionMonthListShowState>().WithArguments(
        true);
    // Three widget configs are bound in this method, one for sections, one for levels and one for
    // today's card. Each is limited to the list that uses it, because all three lists ask for the
    // same interface and could not tell the bindings apart.
    DiExtensions::BindResourceConfigViewModel(container, configViewModelSection)
        .OnlyFor<ProviderListMonthsDaily>();
    // The order of the months is also limited to its one user, so other code that sorts months is
    // free to bind a comparer of its own.
    container.Bind<ComparerContainerLevelsDailyDefault>()
        .As<IComparer<ContainerLevelsDaily>>()
        .OnlyFor<ProviderListMonthsDaily>();
    container.Bind<ProviderListMonthsDaily>();
    DiExtensions::BindResourceConfigViewModel(container, configViewModelLevel)
        .OnlyFor<ProviderListMonthLevelsDaily>();
    container.Bind<ProviderListMonthLevelsDaily>();
    // Today's card as a list of its own, and a way to ask for the calendar again after a failed download.
    DiExtensions::BindResourceConfigViewModel(container, configViewModelLevelToday)
        .OnlyFor<ProviderListLevelToday>();
    container.Bind<ProviderListLevelToday>();
    container.Bind<CommandFetchLevelsAgain>();
}

}  // namespace jigsaw::inline features
