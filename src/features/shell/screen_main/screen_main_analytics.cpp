// What the main screen reports: the pages opened and left, and which daily puzzle is opened from its page.
#include <map>
#include <set>
#include <utility>

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"
#include "features/shell/screen_main/event_screen_open_level.hpp"
#include "features/shell/screen_main/key_pages_window_main.hpp"
#include "platform/rir_ereruv.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/widgets/paging/service_analytic_navigation.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

// Turns page keys into the keys used in analytics. PageMyPuzzles has no entry, because it is
// reported by the page open within it, under one of the three my_puzzles keys. A page that is to
// be reported under its own key needs an entry here.
const std::map<std::string, std::string, std::less<>>& MapKeyPage() {
    static const std::map<std::string, std::string, std::less<>> map{
        {KeyPagesWindowMain::PageHome, "general"},
        {KeyPagesWindowMain::PageCategories, "categories_list"},
        {KeyPagesWindowMain::PageLevelsNotStarted, "my_puzzles_not_started"},
        {KeyPagesWindowMain::PageLevelsInProgress, "my_puzzles_in_progress"},
        {KeyPagesWindowMain::PageLevelsCompleted, "my_puzzles_ended"},
        {KeyPagesWindowMain::PageDaily, "daily"},
    };
    return map;
}

/// The analytics keys of the pages whose opening also tells whether their badge was showing.
const std::set<std::string, std::less<>>& WhiteListNotifications() {
    // These are values of MapKeyPage, not page keys: "daily" matches, "page_daily" would not.
    static const std::set<std::string, std::less<>> keys{"daily"};
    return keys;
}

// One page opened or left, as a single parameter named by the page's analytics key. Leaving
// page_home gives general with Close, and opening it gives general with Open. Opening page_daily
// with its badge showing gives daily with a nested map instead: Open, holding notification true.
struct EventAnalyticScreenMainPageShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventScreens;
    std::string keyPage;
    bool showState = false;
    bool hasNotification = false;

    void BuildEvent(IContainerEventParams& event) const {
        const auto found = MapKeyPage().find(keyPage);
        // A key without an entry is reported as an error, and no parameter is set for it.
        if (found == MapKeyPage().end()) {
            RirEreruv::Exception("keyEvent is null for " + keyPage);
            return;
        }
        const std::string& key = found->second;
        if (!showState)
            event.SetParam(key, KeyAnalyticTerms::Close);
        else if (!WhiteListNotifications().contains(key))
            event.SetParam(key, KeyAnalyticTerms::Open);
        else
            event.SetParam(
                key, ParamMap({{KeyAnalyticTerms::Open, ParamMap({{"notification", hasNotification}})}}));
    }
};

// Tells whether the puzzle opened from the daily page is today's or one of another day.
struct EventAnalyticDailyOpenLevel {
    static constexpr auto EventId = KeyAnalyticTerms::EventScreens;
    bool isToday = false;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam("daily", isToday ? "select_current" : "select_previous");
    }
};

// Listens to the main window's bus and focus, and turns both into analytics events. Page changes
// give a close and an open, losing the focus gives a close of the current page, and a pressed card
// counts only on the daily page.
class ControllerAnalyticsScreenMain final : public Owner, public IInitializable, public IDisposable {
public:
    ControllerAnalyticsScreenMain(IServiceAnalyticEvents& analytics, Handle<WindowWidgets> window,
                                  IServiceLevelsDaily& levelsDaily, IServiceAnalyticNavigation& navigation)
        : _analytics(analytics),
          _window(std::move(window)),
          _levelsDaily(levelsDaily),
          _navigation(navigation) {}

    void Initialize() override {
        if (_window) {
            WindowSystem::RegisterAction(*_window, WindowEvent::OnFocusTook, FocusTook());
            WindowSystem::RegisterAction(*_window, WindowEvent::OnFocusLost, FocusLost());
        }
        _subscriptions.push_back(_window->EventBus.Register<EventPageSelected>(
            {this, &ControllerAnalyticsScreenMain::OnPageSelected}));
        _subscriptions.push_back(_window->EventBus.Register<EventScreenOpenLevel>(
            {this, &ControllerAnalyticsScreenMain::OnOpenLevel}));
    }

    void Dispose() override {
        // Dropping the subscriptions ends the bus handlers. The focus actions are held by the
        // window itself, so they are taken off one by one, and only while the window still exists.
        _subscriptions.clear();
        if (_window) {
            WindowSystem::UnRegisterAction(*_window, WindowEvent::OnFocusTook, FocusTook());
            WindowSystem::UnRegisterAction(*_window, WindowEvent::OnFocusLost, FocusLost());
        }
    }

private:
    // Builds an equal callback on each call, same object and same method, so that Dispose can name
    // the one that Initialize registered.
    Callback<> FocusTook() { return {this, &ControllerAnalyticsScreenMain::OnWindowFocused}; }
    Callback<> FocusLost() { return {this, &ControllerAnalyticsScreenMain::OnWindowHide}; }

    /// A page with pages of its own is reported by the one that is open within it.
    std::string GetKeyPageForEvent(std::optional<std::string_view> keyPage) const {
        // With a key the page is looked up by it; without one the selected page of the root paging
        // is taken. If neither gives a page, the key comes back as it was given, or empty when
        // there was none.
        const ModelPagingPtr root = _window->GetModelPagingRoot();
        const ModelPage* page = !root     ? nullptr
                                : keyPage ? root->GetPageById(*keyPage)
                                          : root->GetPageSelectedOrDefault();
        if (!page) return std::string(keyPage.value_or(""));
        // For example, page_my_puzzles with page_levels_in_progress selected inside gives
        // page_levels_in_progress.
        if (const ModelPagingPtr inner =
                page->ViewModelPage ? ExtensionsViewModel::GetRootPaging(*page->ViewModelPage) : nullptr) {
            if (const ModelPage* innerPage = inner->GetPageSelectedOrDefault()) return innerPage->KeyPage;
        }
        return page->KeyPage.empty() ? std::string(keyPage.value_or("")) : page->KeyPage;
    }

    bool HasPagingOfItsOwn(std::string_view keyPage) const {
        const ModelPagingPtr root = _window->GetModelPagingRoot();
        const ModelPage* page = root ? root->GetPageById(keyPage) : nullptr;
        return page && page->ViewModelPage && ExtensionsViewModel::GetRootPaging(*page->ViewModelPage);
    }

    void OnPageSelected(const EventPageSelected& event) {
        // Selecting the page that is already open sends no close, and the first selection has no
        // previous page to close.
        if (event.KeyPagePrevious && *event.KeyPagePrevious != event.KeyPage)
            SendPageShowHide(GetKeyPageForEvent(*event.KeyPagePrevious), false);
        // A page that holds others sends no opening of its own. Its leaving is still reported
        // above, by the page open within it.
        if (event.KeyPage.empty() || HasPagingOfItsOwn(event.KeyPage)) return;
        SendPageShowHide(GetKeyPageForEvent(event.KeyPage), true);
    }

    void OnWindowFocused() { _focused = true; }

    /// Coming home from a puzzle, the screen shows under the loading overlay and so starts without the
    /// focus: its page has just been reported open, and the player has not left it.
    void OnWindowHide() {
        // The exchange clears the flag as it reads it, so a close needs a focus taken since the
        // last loss; two losses in a row send one close at most.
        if (!std::exchange(_focused, false)) return;
        // A window on its way out sends no close from here; only one that stays and gives up the
        // focus does.
        if (!_window || _window->GetState() == ObjectState::Hiding) return;
        SendPageShowHide(GetKeyPageForEvent(std::nullopt), false);
    }

    void OnOpenLevel(const EventScreenOpenLevel& event) {
        const ModelPagingPtr root = _window->GetModelPagingRoot();
        const ModelPage* page = root ? root->GetPageSelectedOrDefault() : nullptr;
        // The same event comes from cards on other pages too, so the selected root page decides
        // whether it counts.
        if (!page || page->KeyPage != KeyPagesWindowMain::PageDaily) return;
        _analytics.SendEvent(
            EventAnalyticDailyOpenLevel{.isToday = event.ModelLevel.id == _levelsDaily.GetLevelToday().id});
    }

    // Takes the page key, not the analytics key; BuildEvent translates it later. The badge is
    // looked up for a close as well, though BuildEvent uses it only for an opening.
    void SendPageShowHide(const std::string& keyPage, bool shown) {
        _analytics.SendEvent(
            EventAnalyticScreenMainPageShowHide{.keyPage = keyPage,
                                                .showState = shown,
                                                .hasNotification = _navigation.IsShownNotification(keyPage)});
    }

    IServiceAnalyticEvents& _analytics;
    Handle<WindowWidgets> _window;
    IServiceLevelsDaily& _levelsDaily;
    IServiceAnalyticNavigation& _navigation;
    bool _focused = false;
    std::vector<Subscription> _subscriptions;
};

/// On the main window's template.
class InstallerScreenMainAnalytics final : public Installer {
public:
    void InstallBindings(Container& container) override {
        // The window comes from the object that holds this installer, so that object must have a
        // WindowWidgets component. The remaining constructor arguments are left to the container.
        container.Bind<ControllerAnalyticsScreenMain>().As<IInitializable, IDisposable>().WithArguments(
            Handle(&Object().RequireComponent<WindowWidgets>()));
    }
};

JIGSAW_TYPE(InstallerScreenMainAnalytics);

}  // namespace
}  // namespace jigsaw::inline features
