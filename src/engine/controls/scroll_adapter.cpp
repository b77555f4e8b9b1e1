/*
 * Shows a list of any length with a few holders, by giving those whose lines leave the view to
 * lines that enter it. Changes lead to `Refresh`, at once or at the next late update, and it
 * repeats its passes until nothing more is due: read the parameters, assign the holders, place and
 * bind them, and measure if asked. Hooks may change or dispose the list in the middle of a pass,
 * so the loops check `_refreshDue` and `_initialized` as they go. Sizes and holders count lines,
 * while the public count is of items; a grid has several to a line.
 */
#include "engine/controls/scroll_adapter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/controls/selectable.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/layout.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/time.hpp"
#include "engine/tween/ease.hpp"

namespace jigsaw::inline engine {
namespace {

/// Views that never settle on a size get the rest of their passes in later frames.
constexpr int MostPassesInARefresh = 8;

}  // namespace

void ScrollItemViewHolder::Init(const SceneObject& itemTemplate, RectTransform& parent, int itemIndex) {
    SceneObject& root = Instantiate(itemTemplate, &parent.Object());
    root.SetActive(true);
    Root = &root.Transform();
    ItemIndex = itemIndex;
    CollectViews();
}

void ScrollAdapterBase::Init() {
    if (_initialized) return;
    BaseParams().Prepare(Object());
    EnsureHitArea(Viewport().Object());
    // Has to be set before `Refresh`, which makes no pass without it. `Initialized` then finds the
    // first holders in place.
    _initialized = true;
    Refresh();
    Initialized();
}

void ScrollAdapterBase::Dispose() {
    // Cleared first, so that a refresh in progress stops, and hooks that ask for one here get
    // none.
    _initialized = false;
    _smoothScroll.reset();
    _visible.clear();
    _spare.clear();
    // The holders stay allocated: a hook of one of them may be what destroys the list.
    for (const auto& holder : _holders) {
        // The flag tells the hook whether the holder was showing an item or lay spare.
        if (holder->Root) Guarded([&] { DestroyHolder(*holder, holder->ItemIndex >= 0); });
        holder->Root = nullptr;
    }
}

void ScrollAdapterBase::DestroyRoot(ScrollItemViewHolder& holder) {
    if (holder.Root) holder.Root->Object().Destroy();
}

RectTransform& ScrollAdapterBase::Viewport() const {
    return BaseParams().Viewport ? *BaseParams().Viewport : Transform();
}

void ScrollAdapterBase::ChangeItemsCount(ItemCountChangeMode mode, int count, int index, bool freezeEndEdge,
                                         bool keepVelocity) {
    using enum ItemCountChangeMode;
    if (mode == Reset) index = 0;
    // For a removal, the whole range must lie in the list: removing 3 of 10 items is possible up
    // to index 7.
    if (count < 0 || index < 0 || index > _count - (mode == Remove ? count : 0)) {
        throw std::out_of_range(
            fmt::format("Cannot change {} items at {} in a list of {}", count, index, _count));
    }
    if (!keepVelocity) StopMovement();

    const int line = index / _line.items;
    const double lengthBefore = _sizes.Length();
    // How far the start of the view lies beyond the start of the changed line; taken before the
    // sizes change.
    const double passed = Offset() - _sizes.Start(line);
    _count = mode == Reset ? count : mode == Insert ? _count + count : _count - count;

    if (mode == Reset) {
        _sizes.Reset(LineCount(), _sizes.UsualSize());
    } else if (mode == Insert) {
        // The number of new lines may be 0: at 3 a line, 10 items and 12 items both take 4 lines.
        _sizes.Insert(line, LineCount() - _sizes.Count());
    } else {
        _sizes.Remove(line, _sizes.Count() - LineCount());
    }

    const double growth = _sizes.Length() - lengthBefore;
    // A single line added at the end does not count, since nothing after it has to stay in place:
    // with 10 lines before, 10 < 11 - 1 fails.
    const bool beforeView = mode != Reset && passed > 0 && line < LineCount() - (mode == Insert);
    // Moves the view along with the content, so that what is shown stays put. A removal moves it
    // back no further than the changed line's start: with 100 passed and 300 removed, by 100.
    // Freezing the end takes the whole growth.
    if (freezeEndEdge || beforeView) Motion().Shift(freezeEndEdge ? growth : std::max(growth, -passed));
    // A list that shrank by more than had been scrolled would otherwise begin below the start of
    // the view.
    if (freezeEndEdge && Motion().Position() < 0) Motion().JumpTo(0);

    // From here on, a line may show other items than before. Lines ahead of it keep theirs.
    RequestBinding(line);
    // Forgetting the last report makes `ReportPosition` call its hook even if the position comes
    // out the same.
    _reported.reset();
    Refresh();
}

void ScrollAdapterBase::RecycleAllVisibleViewHolders() {
    // `_visible` is emptied before the hooks run, so they do not change the list being walked. The
    // next late update fills it again.
    for (ScrollItemViewHolder* holder : std::exchange(_visible, {})) MakeSpare(*holder);
    _refreshDue = true;
}

double ScrollAdapterBase::NormalizedPosition() const {
    // A vertical list counts the other way: a fraction of 0.25 is reported as 0.75.
    return BaseParams().IsHorizontal() ? Motion().Fraction() : 1 - Motion().Fraction();
}

void ScrollAdapterBase::ResetItemSizes(float size) {
    BaseParams().DefaultItemSize = size;
    if (!_initialized) return;
    ReadParams();
    // `ReadParams` resets the sizes when the shape of a line changes; this also drops measured
    // sizes when it does not.
    _sizes.Reset(LineCount(), std::max(size, 1.0f));
    Refresh();
}

void ScrollAdapterBase::ScrollToViewportFromInsetStart(double inset) {
    if (!_initialized) return;
    StopMovement();
    ReadParams();
    // An inset is negative once the start has been scrolled out: -120 means position 120.
    Motion().JumpTo(-inset);
    Refresh();
}

bool ScrollAdapterBase::SmoothScrollTo(int index, float duration, float viewportOffset, float itemPivot,
                                       Delegate<bool(float)> onProgress, Callback<> onDone,
                                       bool overrideCurrent) {
    if (!_initialized || index < 0 || index >= _count || (_smoothScroll && !overrideCurrent)) return false;
    // Also drops a smooth scroll under way, without calling its `onDone`.
    StopMovement();
    _smoothScroll = {index,
                     duration,
                     viewportOffset,
                     itemPivot,
                     std::move(onProgress),
                     std::move(onDone),
                     Motion().Position()};
    return true;
}

void ScrollAdapterBase::StopMovement() {
    Scroller::StopMovement();
    _smoothScroll.reset();
}

void ScrollAdapterBase::Drag() {
    _reported.reset();
    Refresh();
}

void ScrollAdapterBase::ForceRebuildLayoutNow() {
    // From within a hook, the refresh already running picks this up after binding.
    _measureDue = true;
    Refresh();
}

void ScrollAdapterBase::ScheduleVisibleItemUpdate() {
    // Marks the visible holders and leaves the work to the next pass, so several calls in a frame
    // bind once.
    RequestBinding(0);
    _refreshDue = true;
}

ScrollItemViewHolder* ScrollAdapterBase::HolderShowing(int index) const {
    const auto found = std::ranges::find(_visible, index, &ScrollItemViewHolder::ItemIndex);
    return found != _visible.end() ? *found : nullptr;
}

ScrollItemViewHolder* ScrollAdapterBase::HolderClosestTo(Vector2 viewportPoint, float itemPoint) const {
    const Rect window = Viewport().LocalRect();
    // Offsets grow downwards in a vertical list, while y grows upwards, so y is measured from the
    // top edge.
    const double point = Offset() + (BaseParams().IsHorizontal() ? viewportPoint.x - window.XMin()
                                                                 : window.YMax() - viewportPoint.y);
    const auto closest = std::ranges::min_element(_visible, {}, [&](const ScrollItemViewHolder* holder) {
        // `itemPoint` picks the point of an item to measure from: 0 is its start, 0.5 its middle,
        // 1 its end.
        return std::abs(_sizes.Start(holder->ItemIndex) + _sizes.Size(holder->ItemIndex) * itemPoint - point);
    });
    return closest != _visible.end() ? *closest : nullptr;
}

void ScrollAdapterBase::OnLateUpdate() {
    if (!_initialized) return;
    StepMotions();
    if (_smoothScroll) StepSmoothScroll();
    // Comparing `_shown` catches movement, a resized viewport and a changed orientation, none of
    // which sets a flag.
    if (_refreshDue || _measureDue || _shown != Current()) Refresh();
}

ScrollAdapterBase::Shown ScrollAdapterBase::Current() const {
    return {Motion().Position(), Viewport().Size(), BaseParams().Orientation};
}

void ScrollAdapterBase::StepSmoothScroll() {
    _smoothScroll->elapsed += Time::UnscaledDeltaTime();
    // A copy, since the hooks and callbacks below may stop this scroll or start another.
    const SmoothScroll scroll = *_smoothScroll;
    // A duration of 0 goes to the end in the first step.
    const float progress = scroll.elapsed < scroll.duration ? scroll.elapsed / scroll.duration : 1;
    // Cleared before any callback, so that `onDone` can start the next scroll.
    if (progress == 1) _smoothScroll.reset();

    // The goal is worked out anew each frame, since items come, go and change size on the way.
    const int line = std::min(scroll.index / _line.items, std::max(LineCount() - 1, 0));
    // Brings the point `itemPivot` of the line to the point `viewportOffset` of the view. A line
    // of 100 at 500, both points at 0.5 and a view of 400 without padding give 550 - 200 = 350.
    const double goal = _sizes.Start(line) + _sizes.Size(line) * scroll.itemPivot -
                        (ViewportLength() - PaddingAlong()) * scroll.viewportOffset;
    Motion().JumpTo(std::lerp(scroll.from, std::clamp(goal, 0.0, Motion().Range()),
                              static_cast<double>(Evaluate(Ease::OutCubic, progress))));
    Refresh();

    // An answer of false ends the scroll, and `onDone` is then not called, even at the last step.
    if (scroll.onProgress && !scroll.onProgress(progress)) {
        _smoothScroll.reset();
    } else if (progress == 1 && scroll.onDone) {
        scroll.onDone();
    }
}

void ScrollAdapterBase::RequestBinding(int firstLine) {
    // Holders that are not visible need no mark, as `AssignHolders` marks each one it brings in. A
    // mark already set is kept.
    for (ScrollItemViewHolder* holder : _visible) holder->_needsBinding |= holder->ItemIndex >= firstLine;
}

// A call from within a refresh just leaves the flag set, and the running loop makes another pass.
// If the passes run out, the flag stays set for the next late update.
void ScrollAdapterBase::Refresh() {
    _refreshDue = true;
    if (_refreshing) return;

    _refreshing = true;
    for (int pass = 0; pass < MostPassesInARefresh && _initialized && _refreshDue; ++pass) {
        _refreshDue = false;
        Guarded([this] {
            ReadParams();
            // Notes what this pass is laid out for. A new viewport size forces a report.
            if (std::exchange(_shown, Current()).viewport != Viewport().Size()) _reported.reset();
            AssignHolders();
            // A hook that changed the list has left the remaining holders out of date.
            for (int place = 0; place < VisibleItemsCount() && !_refreshDue; ++place) {
                ScrollItemViewHolder& holder = *_visible[place];
                holder.ItemIndexInView = place;
                // Placed before it is bound, so the hook finds the holder at its size.
                Place(holder);
                // The mark is cleared before the hook runs, so that a request made by the hook is
                // not lost.
                if (std::exchange(holder._needsBinding, false)) Guarded([&] { BindHolder(holder); });
            }
            // In an outdated pass `_measureDue` stays set, and the measuring waits for the next
            // one.
            if (!_refreshDue && std::exchange(_measureDue, false)) MeasureHolders();
        });
    }
    _refreshing = false;
    if (_initialized) ReportPosition();
}

void ScrollAdapterBase::ReadParams() {
    const ScrollAdapterParams& params = BaseParams();
    LineShape line = MeasureLine();
    // Lines that take no room would all be visible at once.
    line.size = std::max(line.size, 1.0f);
    // Spacing may be negative, but a usual line must still advance by 1 at least, since
    // `FirstEndingAfter` needs ends that rise. For a size of 20, -30 becomes -19.
    _sizes.spacing = std::max(params.ContentSpacing, 1 - line.size);

    if (line != _line) {
        // The item at the start of the view stays there.
        const bool scrolled = Offset() > 0 && _sizes.Count() > 0;
        // Past the end of the list there is no such line, so the last one is taken. In an empty
        // list this is -1, which `scrolled` keeps from being used.
        const int top = std::min(_sizes.FirstEndingAfter(Offset()), _sizes.Count() - 1);
        const double share = scrolled ? (Offset() - _sizes.Start(top)) / _sizes.Size(top) : 0;
        const int item = top * _line.items;

        // A new size alone leaves each line with the same items, so nothing has to be bound.
        if (line.items != _line.items) RequestBinding(0);
        _line = line;
        _sizes.Reset(LineCount(), line.size);
        if (scrolled) Motion().Shift(_sizes.Start(item / line.items) + share * line.size - Offset());
    }

    Motion().inertia = params.Inertia;
    Motion().elastic = params.Elastic;
    Motion().SetLengths(_sizes.Length() + PaddingAlong(), ViewportLength());
}

void ScrollAdapterBase::AssignHolders() {
    const int first = _sizes.FirstEndingAfter(Offset());
    const double viewEnd = Offset() + ViewportLength();
    int end = first;
    while (end < _sizes.Count() && _sizes.Start(end) < viewEnd) ++end;

    std::vector<ScrollItemViewHolder*> leaving;
    // Holders are collected here and not recycled yet, so that `TakeHolder` can pass them straight
    // to entering lines.
    std::erase_if(_visible, [&](ScrollItemViewHolder* holder) {
        const bool leaves = holder->ItemIndex < first || holder->ItemIndex >= end;
        if (leaves) leaving.push_back(holder);
        return leaves;
    });

    const std::size_t staying = _visible.size();
    // Stops as soon as a hook changes the list, since `first` and `end` may no longer hold.
    for (int index = first; index < end && !_refreshDue && _initialized; ++index) {
        if (HolderShowing(index)) continue;
        ScrollItemViewHolder& holder = TakeHolder(index, leaving);
        // Set after `TakeHolder`, whose recycling hook still needs the old index.
        holder.ItemIndex = index;
        holder._needsBinding = true;
        // Keeps `_visible` sorted by index, because a holder's position in it becomes
        // `ItemIndexInView`.
        _visible.insert(std::ranges::lower_bound(_visible, index, {}, &ScrollItemViewHolder::ItemIndex),
                        &holder);
    }
    for (ScrollItemViewHolder* holder : leaving) MakeSpare(*holder);

    // Where items overlap, later ones lie on top.
    if (_visible.size() == staying) return;
    for (ScrollItemViewHolder* holder : _visible) holder->Root->Object().SetAsLastSibling();
}

ScrollItemViewHolder& ScrollAdapterBase::TakeHolder(int index, std::vector<ScrollItemViewHolder*>& leaving) {
    // A leaving holder comes first, as it is still switched on; then a spare one; a new one is the
    // last resort.
    if (!leaving.empty()) {
        ScrollItemViewHolder& holder = *leaving.back();
        leaving.pop_back();
        Guarded([&] { RecycleHolder(holder, index); });
        return holder;
    }
    if (!_spare.empty()) {
        ScrollItemViewHolder& holder = *_spare.back();
        _spare.pop_back();
        holder.Root->Object().SetActive(true);
        return holder;
    }
    auto created = CreateHolder(index);
    // The vector holds pointers, so the reference outlives its growth.
    return *_holders.emplace_back(std::move(created));
}

void ScrollAdapterBase::MakeSpare(ScrollItemViewHolder& holder) {
    Guarded([&] { RecycleHolder(holder, -1); });
    holder.ItemIndex = holder.ItemIndexInView = -1;
    // The hook may have disposed the list, which clears `Root`. Such a holder must not be used
    // again.
    if (!holder.Root) return;
    holder.Root->Object().SetActive(false);
    _spare.push_back(&holder);
}

void ScrollAdapterBase::Place(ScrollItemViewHolder& holder) const {
    const ScrollAdapterParams& params = BaseParams();
    const Padding& padding = params.ContentPadding;

    Span across{padding.Start(params.CrossAxis()), params.ItemTransversalSize};
    const float breadth = Along(Content().Size(), params.CrossAxis());
    // Without a fixed size the item fills the breadth between the paddings, and negative paddings
    // count as 0.
    if (across.size <= 0) {
        across.start = std::max(across.start, 0.0f);
        across.size =
            breadth - across.start - std::max(params.IsHorizontal() ? padding.bottom : padding.right, 0.0f);
    } else if (across.start < 0) {
        // With a fixed size, a negative start padding means centred: 200 in a breadth of 300
        // starts at 50.
        across.start = (breadth - across.size) / 2;
    }
    // The items move, not the content. The offset is subtracted as a double before narrowing, so
    // that places far down a long list keep their precision.
    const Span along{static_cast<float>(_sizes.Start(holder.ItemIndex) - Offset()),
                     static_cast<float>(_sizes.Size(holder.ItemIndex))};
    PlaceRect(*holder.Root, along, across);
    OnHolderPlaced(holder);
}

void ScrollAdapterBase::PlaceRect(RectTransform& rect, Span along, Span across) const {
    const auto [x, y] = BaseParams().IsHorizontal() ? std::pair{along, across} : std::pair{across, along};
    Placement placement = rect.GetPlacement();
    placement.anchorMin = placement.anchorMax = {0, 1};
    placement.sizeDelta = {x.size, y.size};
    // Starts are counted from the parent's top left corner, with y turned round, and the position
    // is that of the pivot. A height of 50 at 100 with pivot 0.5 gives -100 - 50 + 25 = -125.
    placement.anchoredPosition = Vector2{x.start, -y.start - y.size} + placement.sizeDelta * placement.pivot;
    rect.SetPlacement(placement);
}

void ScrollAdapterBase::MeasureHolders() {
    for (int place = 0; place < VisibleItemsCount(); ++place) {
        const int index = _visible[place]->ItemIndex;
        RectTransform& root = *_visible[place]->Root;
        RebuildLayoutNow(root);
        const double size = std::max(Along(root.Size(), BaseParams().ScrollAxis()), 1.0f);
        const double growth = size - _sizes.Size(index);
        // Differences this small are ignored, or rounding could call for pass after pass.
        if (std::abs(growth) < 0.01 || index >= _sizes.Count()) continue;

        // An item that is entering at the start grows out of sight, so that the others stay put.
        if (_sizes.Start(index) < Offset()) Motion().Shift(growth);
        _sizes.SetSize(index, size);
        // The lines after this one have moved, and others may have come into view or left it.
        _refreshDue = true;
    }
}

void ScrollAdapterBase::ReportPosition() {
    const std::pair position{ContentInsetFromViewportStart(), NormalizedPosition()};
    // The new position is stored before the hook runs, so a refresh started by the hook does not
    // report it again.
    if (std::exchange(_reported, position) != position) OnScrollPositionChanged(position.second);
}

}  // namespace jigsaw::inline engine
