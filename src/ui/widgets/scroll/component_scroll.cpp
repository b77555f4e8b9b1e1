/*
 * Fills a scroll view with the view models that a list provider gives for the widget's tag, and
 * keeps the scroll position under a key. A passed view model starts SetItems, which clears the old
 * items, loads new ones, waits until the widget is visible and laid out, and only then hands them
 * to the view. Later changes of the list start it again, and a dynamic list grows through
 * FetchMore. The counter _fill ties this together: ClearItems raises it, and a fill that finds it
 * changed after a wait gives up.
 */
#include "ui/widgets/scroll/component_scroll.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "ui/widgets/list/component_view_model_list.hpp"
#include "ui/widgets/scroll/scroll_modules.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentScroll);

void ComponentScroll::Describe(Fields<ComponentScroll>& fields) {
    fields.Base<ComponentViewWidget>();
    fields("fetchDynamic", &ComponentScroll::fetchDynamic);
    fields("countFetch", &ComponentScroll::countFetch);
    fields("scrollKey", &ComponentScroll::scrollKey);
    fields("shouldShowPreviousState", &ComponentScroll::shouldShowPreviousState);
}

std::optional<StateLoadScroll> ComponentScroll::TryGetScrollState() const {
    StateLoadScroll state;
    if (!TryGetScrollState(_keyPosition, state)) return std::nullopt;
    return state;
}

bool ComponentScroll::TryGetScrollState(const std::string& key, StateLoadScroll& state) const {
    state = {};
    if (!_positions) return false;
    state = _positions->GetStateLoadScroll(key);
    return true;
}

std::string ComponentScroll::GetKey() const {
    const ContextPtr context = ViewModel() ? ViewModel()->Context() : nullptr;
    // The page's key wins even when the widget has a scrollKey of its own.
    if (context && context->HasComponent<ComponentContextScrollKey>())
        return context->GetComponent<ComponentContextScrollKey>().PageKey;
    return scrollKey;
}

void ComponentScroll::LoadScrollState(const std::string& key) {
    StateLoadScroll state;
    if (TryGetScrollState(key, state)) GetViewScroll().ScrollToViewportInsetStart(state);
}

void ComponentScroll::SaveScrollState(const std::string& key) {
    // Saving from an empty view would replace a kept position with the start.
    if (!_positions || Items().empty()) return;
    _positions->SetStateLoadScroll(key, GetViewScroll().GetStateLoadScroll());
}

// The position is saved before ClearItems, which empties the view and would leave nothing to save,
// and before _positions is dropped.
void ComponentScroll::CleanupViewModel() {
    if (IsDynamic()) GetViewScroll().RemoveCallbackFetchMore({this, &ComponentScroll::FetchMore});
    // Only a widget with a key of its own keeps positions, also within a page that gives another.
    if (!scrollKey.empty()) SaveScrollState(_keyPosition);
    _positions = nullptr;
    if (ViewModel()) ClearItems();
    ResetItemsSet();
    ComponentViewWidget::CleanupViewModel();
}

void ComponentScroll::OnInit() {
    passViewModelToSubObjects = false;
    GetViewScroll().Initialize();
}

void ComponentScroll::OnLayoutReady() {
    ComponentViewWidget::OnLayoutReady();
    InitializeAdapterSoon().Forget();
}

void ComponentScroll::OnPassViewModel(const ViewModelPtr& viewModel) {
    if (!RequireViewModel()) return;
    _positions = viewModel->GetComponent<ComponentViewModelScroll>();
    _keyPosition = GetKey();

    if (IsDynamic()) GetViewScroll().AddCallbackFetchMore({this, &ComponentScroll::FetchMore});
    // A change of the list refills without going back to the kept position; only the first fill
    // below may restore it.
    if (const auto lists = viewModel->GetComponent<ComponentViewModelList>())
        AddSubscription(lists->SubscribeToKey(GetTag(), {this, [this] { SetItems(false).Forget(); }}));
    SetItems(shouldShowPreviousState).Forget();
}

Task<> ComponentScroll::InitializeAdapterSoon() {
    // Both the layout and the show event come here, which is harmless because the view initialises
    // its adapter once.
    co_await NextFrame();
    GetViewScroll().TryInitializeAdapter();
}

Task<> ComponentScroll::SetItems(bool restorePosition) {
    ClearItems();
    // Read after ClearItems, which has just raised it; a value taken earlier would make this fill
    // look abandoned at once.
    const int fill = _fill;
    const auto position = restorePosition ? TryGetScrollState() : std::nullopt;
    const int count = GetCountItemsToFetch(position);
    ViewModelList items = LoadItems(0, count);
    // Loading runs provider code, which may start another fill. These items are not yet in
    // _itemsWaiting, so that fill could not dispose them and it has to happen here.
    if (fill != _fill) co_return DisposeItems(items);

    _itemsWaiting = std::move(items);
    co_await WaitUntil([this, fill] { return fill != _fill || CanShowItems(); });
    if (fill != _fill) co_return;

    // A grid knows its columns only now that it has a width.
    items = std::exchange(_itemsWaiting, {});
    // With countFetch 10 and one column assumed at first, 10 items were loaded. If the layout then
    // gives 4 columns, 3 rows need 12, so 2 more are loaded from where the first batch ended.
    if (const int missing = GetCountItemsToFetch(position) - count; IsDynamic() && missing > 0) {
        const ViewModelList more = LoadItems(static_cast<int>(items.size()), missing);
        items.insert(items.end(), more.begin(), more.end());
    }

    GetViewScroll().SetItems(std::move(items));
    RaiseItemsSet(!Items().empty());
    componentModules.ForEach<ModuleComponentScroll>(&ModuleComponentScroll::OnSetItems);
    // The modules and listeners called just above may have started a new fill, whose position must
    // not be touched.
    if (restorePosition && fill == _fill) LoadScrollState(_keyPosition);
}

void ComponentScroll::FetchMore() {
    const ViewModelList more = LoadItems(static_cast<int>(Items().size()), GetCountItemsToFetch({}));
    if (!more.empty()) GetViewScroll().AddRange(more);
    RaiseItemsSet(!more.empty());
}

void ComponentScroll::ClearItems() {
    ++_fill;
    DisposeItems(_itemsWaiting);
    // A copy, because Clear empties the view's own list. The view lets go of the items before they
    // are disposed.
    ViewModelList shown = Items();
    GetViewScroll().Clear();
    DisposeItems(shown);
}

bool ComponentScroll::CanShowItems() const {
    return IsVisibleSelf() && IsActiveAndEnabled() && GetViewScroll().IsLayoutSet();
}

int ComponentScroll::GetCountItemsToFetch(std::optional<StateLoadScroll> toReach) const {
    const int columns = std::max(GetViewScroll().GetCountItemsInGroup(), 1);
    // Rounds up to whole rows and adds the rows above the kept one: 10 items in 4 columns make 3
    // rows, and a kept Index of 5 makes 8 rows, so 32 items.
    const int rows = (countFetch + columns - 1) / columns + (toReach ? toReach->Index : 0);
    return rows * columns;
}

ViewModelList ComponentScroll::LoadItems(int indexStart, int count) const {
    ViewModelList items;
    const ViewModelPtr viewModel = ViewModel();
    const auto lists = GetViewModelComponent<ComponentViewModelList>();
    if (!lists) return items;
    try {
        // Only the dynamic call uses indexStart and count; the other passes the widget's state
        // instead and ignores both.
        if (IsDynamic()) {
            lists->GetItems(GetTag(), indexStart, count, items, *viewModel);
        } else {
            lists->GetItems(GetTag(), *viewModel, items, {GetState()});
        }
    } catch (...) {
        // What the provider gave before it failed is still shown.
        LogFailure();
    }
    return items;
}

}  // namespace jigsaw::inline ui
