/*
 * Decides whether the daily puzzles' item carries its mark, and puts that decision into the
 * container. The condition holds no state of its own: each check reads the configuration, the
 * player's statistics, the progress of today's level and the page visits afresh. The event bus
 * only says when to check again.
 */
#include "features/shell/screen_main/condition_show_daily_notification.hpp"

#include "app/values/provider_value.hpp"
#include "engine/di/container.hpp"
#include "events/bus/event_bus.hpp"
#include "features/catalogue/core/config_levels.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/shell/screen_main/key_pages_window_main.hpp"
#include "levels/service_level_progress.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/paging/service_analytic_navigation.hpp"

namespace jigsaw::inline features {
namespace {

class ConditionShowDailyNotification final : public Condition<IContextViewModel>,
                                             public ISubscriberOnChanged {
public:
    ConditionShowDailyNotification(IProviderValue<ConfigLevelsDaily>& config,
                                   IServiceLevelStatistics& statistics, IServiceLevelsDaily& levelsDaily,
                                   IServiceLevelProgress& progress, IServiceAnalyticNavigation& navigation,
                                   IEventBus& eventBus)
        : _config(config),
          _statistics(statistics),
          _levelsDaily(levelsDaily),
          _progress(progress),
          _navigation(navigation),
          _eventBus(eventBus) {}

    bool IsSatisfiedBy(const IContextViewModel&) const override {
        // The tests run in turn and the first that fails hides the mark. With needPuzzlesComplete
        // at 3, a player with 2 finished puzzles sees none, while one with exactly 3 passes on to
        // the tests of today's puzzle and page.
        const ConfigNotificationDaily setting = _config.Value().notificationSetting;
        if (!setting.active) return false;
        if (_statistics.GetState().countCompletedOverall < setting.needPuzzlesComplete) return false;
        // One stored state of today's level is enough to hide the mark, whether or not that run
        // was finished.
        if (!_progress.GetAllStatesProgress(_levelsDaily.GetLevelToday().id).empty()) return false;
        return !_navigation.IsPageOpenedToday(KeyPagesWindowMain::PageDaily);
    }

    /// A visit to any page may be the one that answers it.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        // The action is captured by value, because the handler is called after this method has
        // returned.
        return _eventBus.Register<EventLastTimeOpenPageChanged>(
            [action](const EventLastTimeOpenPageChanged&) { action(); });
    }

private:
    IProviderValue<ConfigLevelsDaily>& _config;
    IServiceLevelStatistics& _statistics;
    IServiceLevelsDaily& _levelsDaily;
    IServiceLevelProgress& _progress;
    IServiceAnalyticNavigation& _navigation;
    IEventBus& _eventBus;
};

}  // namespace

void InstallerBootstrapScreenMainMenuItems::InstallBindings(Container& container) {
    container.Bind<ConditionShowDailyNotification>();
}

}  // namespace jigsaw::inline features
