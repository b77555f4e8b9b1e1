/*
 * Drives a scroll view through an adapter that recycles a few item views over a longer list of
 * view models. ScrollData owns that list and reports changes to the adapter, while
 * ContainerScrollData holds a list back until the adapter is initialised. ViewScrollOnAdapter puts
 * both behind the scroll interface, translates positions and looks after the item views: they are
 * adopted once, bound and recycled as they scroll, and released at the end. Reports of the scroll
 * position also drive the fetching of further items.
 */
#include "ui/widgets/scroll/view_scroll.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/scene/layout.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/widgets/scroll/view_scroll_on_adapter.hpp"

namespace jigsaw::inline ui {
namespace {

constexpr float SmoothDuration = 0.2f;

}  // namespace

void ScrollData::InsertItems(int index, const ViewModelList& models, bool freezeEndEdge) {
    // An index equal to Count() is allowed and appends. The list changes before the adapter is
    // told, since the adapter is given the new count and views are bound by index into the list.
    if (index < 0 || index > Count()) throw std::out_of_range("No such place in the scroll view");
    _DataList.insert(_DataList.begin() + index, models.begin(), models.end());
    if (_Adapter.InsertAtIndexSupported()) {
        _Adapter.InsertItems(index, static_cast<int>(models.size()), freezeEndEdge,
                             _KeepVelocityOnCountChange);
    } else {
        _Adapter.ChangeItemsCount(ItemCountChangeMode::Reset, Count(), -1, freezeEndEdge,
                                  _KeepVelocityOnCountChange);
    }
}

void ScrollData::RemoveItems(int index, int count, bool freezeEndEdge) {
    // Subtracting avoids the overflow that index + count could cause. With 5 items, removing 2
    // from index 3 passes, as 3 > 3 is false; removing 3 throws.
    if (index < 0 || count < 0 || index > Count() - count)
        throw std::out_of_range("No such items in the scroll view");
    _DataList.erase(_DataList.begin() + index, _DataList.begin() + index + count);
    if (_Adapter.RemoveFromIndexSupported()) {
        _Adapter.RemoveItems(index, count, freezeEndEdge, _KeepVelocityOnCountChange);
    } else {
        _Adapter.ResetItems(Count(), freezeEndEdge, _KeepVelocityOnCountChange);
    }
}

void ScrollData::ResetItems(ViewModelList models, bool freezeEndEdge) {
    _DataList = std::move(models);
    _Adapter.ResetItems(Count(), freezeEndEdge, _KeepVelocityOnCountChange);
}

void ViewHolderScrollLine::CollectViews() {
    View = &Root->Object().RequireComponent<ComponentViewWidget>();
}

void ViewHolderScrollGrid::CollectViews() {
    ScrollCellViewHolder::CollectViews();
    View = &Root->Object().RequireComponent<ComponentViewWidget>();
}

RectTransform* ViewHolderScrollGrid::GetViews() const {
    SceneObject* views = Root ? Root->Object().Find("Views") : nullptr;
    return views ? &views->Transform() : nullptr;
}

void ContainerScrollData::SetItems(ViewModelList models) {
    if (_adapter.IsInitialized()) return Data.ResetItems(std::move(models), false);
    // A later list replaces one that still waits, and the check below keeps to a single
    // subscription.
    _modelsToReset = std::move(models);
    if (!_initialized)
        _initialized = _adapter.Initialized.Subscribe({this, &ContainerScrollData::OnInitialized});
}

void ContainerScrollData::Clear() {
    if (_adapter.IsInitialized()) Data.ResetItems({}, false);
}

void ContainerScrollData::OnInitialized() {
    // The waiting list is taken out before it is applied, so it cannot be applied twice.
    if (auto models = std::exchange(_modelsToReset, std::nullopt)) Data.ResetItems(std::move(*models), false);
    _initialized.Dispose();
}

void ViewScrollOnAdapter::Initialize() {
    _data.emplace(_adapter);
}

ContainerScrollData& ViewScrollOnAdapter::Data() {
    if (!_data) _data.emplace(_adapter);
    return *_data;
}

const ViewModelList& ViewScrollOnAdapter::Items() const {
    static const ViewModelList none;
    return _data ? _data->GetItems() : none;
}

void ViewScrollOnAdapter::Clear() {
    Data().Clear();
    _adapter.RecycleAllVisibleViewHolders();
}

void ViewScrollOnAdapter::TryInitializeAdapter() {
    // The flag goes up before Init, so a call made during it returns at once and Init is not
    // attempted again. The layout is rebuilt first to give the viewport its size.
    if (std::exchange(_initialized, true)) return;
    RebuildLayoutNow(_adapter.Viewport());
    Guarded([this] { _adapter.Init(); });
}

bool ViewScrollOnAdapter::IsLayoutSet() const {
    const Vector2 size = _adapter.Viewport().Size();
    return size.x > 0 && size.y > 0;
}

void ViewScrollOnAdapter::SetItems(ViewModelList models) {
    TryInitializeAdapter();
    // Reset before the new list goes in; otherwise a list no longer than the previous one would
    // look as if it had already been asked for more.
    _countAtFetch = 0;
    Data().SetItems(std::move(models));
    _adapter.ForceRebuildLayoutNow();
}

void ViewScrollOnAdapter::SimulateDrag() {
    if (_initialized) _adapter.Drag();
}

RectTransform& ViewScrollOnAdapter::GetContent() {
    TryInitializeAdapter();
    return _adapter.Content();
}

StateScroll ViewScrollOnAdapter::GetStateScroll() const {
    if (_adapter.VisibleItemsCount() == 0) return {};
    const int index = FirstVisibleIndex();
    return {index, static_cast<float>(_adapter.ContentInsetFromViewportStart()),
            _adapter.GetItemInsetFromParentStart(index), _adapter.GetItemSize(index)};
}

StateLoadScroll ViewScrollOnAdapter::GetStateLoadScroll() const {
    const auto [index, inset, itemInset, itemSize] = GetStateScroll();
    // A size of zero would divide by zero below, so only the inset is kept.
    if (index < 0 || itemSize == 0) return {.InsetStart = inset};
    return {index, inset, static_cast<float>(PivotInFirstItem(itemInset, inset) / itemSize)};
}

double ViewScrollOnAdapter::PivotInFirstItem(double itemInset, double contentInset) const {
    // The content inset is negative once scrolled. An item starting at 300 under an inset of -340
    // gives 40, and with a size of 100 the caller stores 0.4.
    return std::abs(itemInset - std::abs(contentInset));
}

void ViewScrollOnAdapter::ScrollToIndexSmooth(int index) {
    _adapter.SmoothScrollTo(index, SmoothDuration);
}

void ViewScrollOnAdapter::SetContentSpacing(float value) {
    // The exchange returns the old spacing, so setting the same value again costs no layout.
    if (std::exchange(_params.ContentSpacing, value) != value) _adapter.ScheduleForceRebuildLayout();
}

void ViewScrollOnAdapter::SetSizeElements(float size) {
    if (_adapter.IsInitialized()) _adapter.ResetItemSizes(size);
}

void ViewScrollOnAdapter::AdoptView(ComponentViewWidget& view) {
    // Only the adapter shows, hides and destroys it.
    view.ignoreShowRecursive = view.ignoreHideRecursive = true;
    view.isObjectRoot = false;
    windowComponent->RegisterSubObject(view);

    // Initialising must finish without suspending, because BindView passes a view model and shows
    // the view without waiting for it.
    const Task<> init = view.DoInit();
    if (!init.IsCompleted())
        RirEreruv::Exception("The scroll item " + view.Object().Name() + " does not initialise at once");
    init.Forget();
}

void ViewScrollOnAdapter::BindView(ComponentViewWidget& view, int itemIndex, bool force) {
    // The view model is passed before the view is shown; at() throws for an index outside the
    // list.
    ExtensionsPass::PassToObject(view, Items().at(itemIndex), windowComponent->GetContainer());
    if (force) return ExtensionsComponents::ShowForce(view);
    view.Show({.data = {.immediately = true}}).Forget();
}

void ViewScrollOnAdapter::RecycleView(ComponentViewWidget& view, bool keepViewModel) {
    // Keeping the view model leaves the view bound while it is hidden; otherwise it is cleaned up
    // after hiding.
    if (keepViewModel) return ExtensionsComponents::HideForce(view).Forget();
    view.Hide({.data = {.immediately = true}}).Forget();
    view.CleanupViewModel();
}

void ViewScrollOnAdapter::ReleaseView(ComponentViewWidget* view) {
    if (!view) return;
    view->CleanupViewModel();
    view->DoDeInit();
    // Undoes the registration made in AdoptView. The window component may already be gone by then.
    if (windowComponent) windowComponent->UnRegisterSubObject(*view);
}

void ViewScrollOnAdapter::ReportScrollPosition(double normalizedPosition) {
    const double inset = _adapter.ContentInsetFromViewportStart();
    // Listeners get the present inset, the one of the previous report and the normalised position,
    // in that order, before any fetch changes the list.
    _callbackOnScrollPosition.Invoke(
        {inset, std::exchange(_previousContentInsetFromViewportStart, inset), normalizedPosition});
    FetchWhileAtEnd();
}

void ViewScrollOnAdapter::FetchWhileAtEnd() {
    // Adding items can move the content and report a position again; the nested call returns here
    // and the running loop carries on instead.
    if (std::exchange(_isFetching, true)) return;
    const Finally done(&_adapter, [this] { _isFetching = false; });
    // Items that all fit cannot be scrolled, so one page may not be enough.
    while (_adapter.IsAtEnd() && std::ssize(Items()) > _countAtFetch) {
        // Ten items that all fit set this to 10. If the fetch brings 20 in total, the loop runs
        // again; if it brings none, 10 > 10 is false and it stops.
        _countAtFetch = static_cast<int>(Items().size());
        FetchMoreItems();
    }
    // Once the player has left the end, coming back to it may ask for more again.
    if (!_adapter.IsAtEnd()) _countAtFetch = 0;
}

}  // namespace jigsaw::inline ui
