#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

#include "engine/controls/item_sizes.hpp"
#include "engine/controls/scroll_adapter_params.hpp"
#include "engine/controls/scroller.hpp"
#include "engine/core/delegate.hpp"
#include "engine/core/event.hpp"

namespace jigsaw::inline engine {

enum class ItemCountChangeMode { Reset, Insert, Remove };

/// A recycling list as its data sees it. The data changes first, then tells the adapter.
class IScrollAdapter {
public:
    Event<> Initialized;

    virtual bool IsInitialized() const = 0;
    virtual int GetItemsCount() const = 0;
    /// Without them, a data change at a place resets the count instead.
    virtual bool InsertAtIndexSupported() const { return true; }
    virtual bool RemoveFromIndexSupported() const { return true; }

    /// The view keeps its place: measured from the start, or with `freezeEndEdge` from the end. A reset
    /// ignores the index, and binds the visible holders again without recycling them. Throws for a range
    /// that is not in the list.
    virtual void ChangeItemsCount(ItemCountChangeMode mode, int count, int index, bool freezeEndEdge,
                                  bool keepVelocity) = 0;

    void ResetItems(int count, bool freezeEndEdge = false, bool keepVelocity = false) {
        ChangeItemsCount(ItemCountChangeMode::Reset, count, -1, freezeEndEdge, keepVelocity);
    }
    void InsertItems(int index, int count, bool freezeEndEdge = false, bool keepVelocity = false) {
        ChangeItemsCount(ItemCountChangeMode::Insert, count, index, freezeEndEdge, keepVelocity);
    }
    void RemoveItems(int index, int count, bool freezeEndEdge = false, bool keepVelocity = false) {
        ChangeItemsCount(ItemCountChangeMode::Remove, count, index, freezeEndEdge, keepVelocity);
    }

protected:
    ~IScrollAdapter() = default;
};

/// The views of one item, handed from item to item as the list scrolls. The adapter owns it.
class ScrollItemViewHolder {
public:
    virtual ~ScrollItemViewHolder() = default;

    Handle<RectTransform> Root;
    /// -1 while it is a spare.
    int ItemIndex = -1;
    /// Its place among the visible holders.
    int ItemIndexInView = -1;

    /// Makes the root an active copy of the template, then collects its views.
    void Init(const SceneObject& itemTemplate, RectTransform& parent, int itemIndex);
    virtual void CollectViews() {}

private:
    friend class ScrollAdapterBase;

    bool _needsBinding = true;
};

/// Shows a list of any length with views only for the items in the viewport; a view that scrolls out becomes
/// a spare for the next that scrolls in. Derive from `ScrollAdapter` or `GridScrollAdapter`.
/// Any hook may change the list. In a grid the holders are groups, while counts and scroll targets are cells.
class ScrollAdapterBase : public Scroller, public IScrollAdapter {
public:
    /// Runs by itself in `OnStart`, unless that is overridden. Throws when the parameters are unusable.
    void Init();
    bool IsInitialized() const final { return _initialized; }

    RectTransform& Viewport() const final;
    /// Throws before `Init`, unless the parameters name one.
    RectTransform& Content() const { return *BaseParams().Content; }
    bool ScrollsAlong(Axis axis) const final { return axis == BaseParams().ScrollAxis(); }

    int GetItemsCount() const final { return _count; }
    void ChangeItemsCount(ItemCountChangeMode mode, int count, int index, bool freezeEndEdge,
                          bool keepVelocity) final;

    int VisibleItemsCount() const { return static_cast<int>(_visible.size()); }
    int BufferedRecyclableItemsCount() const { return static_cast<int>(_spare.size()); }
    /// The next refresh shows the items again, if there still are any.
    void RecycleAllVisibleViewHolders();

    /// 0 at the start, and negative once scrolled.
    double ContentInsetFromViewportStart() const { return -Motion().Position(); }
    /// Vertical: 1 at the start, also when all fits, and 0 at the end. Horizontal: the other way round.
    double NormalizedPosition() const;
    /// The end of the content is in view, as it is when all of it fits.
    bool IsAtEnd() const { return _initialized && Motion().Position() > Motion().Range() - 1; }

    // By the index of a holder.
    double GetItemInsetFromParentStart(int index) const { return PaddingBefore() + _sizes.Start(index); }
    double GetItemSize(int index) const { return _sizes.Size(index); }
    /// Makes `size` the default, and the size of every item.
    void ResetItemSizes(float size);

    void ScrollToViewportFromInsetStart(double inset);
    /// Brings the point `itemPivot` of an item (0 its start, 1 its end) to the point `viewportOffset` of the
    /// padded viewport, as far as the ends allow. Returns false, and does nothing, when there is no such
    /// item, or when another is under way and `overrideCurrent` is off. `onProgress` stops it by returning
    /// false; so does the player. `onDone` is called only on arrival.
    bool SmoothScrollTo(int index, float duration, float viewportOffset = 0, float itemPivot = 0,
                        Delegate<bool(float)> onProgress = {}, Callback<> onDone = {},
                        bool overrideCurrent = false);
    /// Also ends a smooth scroll.
    void StopMovement() final;
    /// A drag by no distance: refreshes the view and reports the position.
    void Drag();

    /// Takes in the parameters, the viewport's size and the sizes of the visible views.
    void ForceRebuildLayoutNow();
    // These act late in the frame.
    void ScheduleForceRebuildLayout() { _measureDue = true; }
    /// Binds the visible holders again.
    void ScheduleVisibleItemUpdate();
    /// Lays out the visible views and takes the sizes that they give themselves. From a binding it acts
    /// before the refresh ends.
    void ScheduleSecondVisibilityPass() { _measureDue = true; }

protected:
    /// How items are gathered into the lines that holders show.
    struct LineShape {
        int items = 1;
        float size = 0;

        bool operator==(const LineShape&) const = default;
    };

    /// A stretch of one axis, from the left or the top.
    struct Span {
        float start = 0;
        float size = 0;
    };

    virtual ScrollAdapterParams& BaseParams() = 0;
    virtual const ScrollAdapterParams& BaseParams() const = 0;
    virtual LineShape MeasureLine() const { return {1, BaseParams().DefaultItemSize}; }
    int ItemsPerLine() const { return _line.items; }

    virtual std::unique_ptr<ScrollItemViewHolder> CreateHolder(int index) = 0;
    virtual void BindHolder(ScrollItemViewHolder& holder) = 0;
    virtual void RecycleHolder(ScrollItemViewHolder& holder, int newIndex) = 0;
    virtual void DestroyHolder(ScrollItemViewHolder& holder, bool isActive) = 0;

    /// Its root has the place and size of its line.
    virtual void OnHolderPlaced(ScrollItemViewHolder& /*holder*/) const {}
    void PlaceRect(RectTransform& rect, Span along, Span across) const;
    static void DestroyRoot(ScrollItemViewHolder& holder);

    // The first two throw for a place out of range.
    ScrollItemViewHolder& VisibleHolder(int place) const { return *_visible.at(place); }
    ScrollItemViewHolder& SpareHolder(int place) const { return *_spare.at(place); }
    ScrollItemViewHolder* HolderShowing(int index) const;
    ScrollItemViewHolder* HolderClosestTo(Vector2 viewportPoint, float itemPoint) const;

    /// Called after the list moved, or its count or viewport changed.
    virtual void OnScrollPositionChanged(double /*normalizedPosition*/) {}
    /// Destroys all holders, and leaves the adapter as before `Init`. Called when it is destroyed.
    virtual void Dispose();

    void OnStart() override { Init(); }
    void OnDestroy() override { Dispose(); }

private:
    struct SmoothScroll {
        int index;
        float duration;
        float viewportOffset;
        float itemPivot;
        Delegate<bool(float)> onProgress;
        Callback<> onDone;
        double from;
        float elapsed = 0;
    };

    /// What the views were last laid out for.
    struct Shown {
        double position = 0;
        Vector2 viewport;
        ScrollOrientation orientation = ScrollOrientation::Vertical;

        bool operator==(const Shown&) const = default;
    };

    bool TakesDrags() const final { return _initialized && BaseParams().DragEnabled; }
    bool TakesWheel() const final { return _initialized && BaseParams().ScrollEnabled; }
    void OnTakenOver() final { _smoothScroll.reset(); }
    void OnPulled() final { Refresh(); }
    void OnLateUpdate() final;

    using Scroller::Motion;
    ScrollMotion& Motion() { return Motion(BaseParams().ScrollAxis()); }
    const ScrollMotion& Motion() const { return Motion(BaseParams().ScrollAxis()); }
    float ViewportLength() const { return Along(Viewport().Size(), BaseParams().ScrollAxis()); }
    float PaddingBefore() const { return BaseParams().ContentPadding.Start(BaseParams().ScrollAxis()); }
    float PaddingAlong() const { return BaseParams().ContentPadding.Total(BaseParams().ScrollAxis()); }
    /// Where the viewport starts, from the start of the first item.
    double Offset() const { return Motion().Position() - PaddingBefore(); }
    int LineCount() const { return (_count + _line.items - 1) / _line.items; }
    Shown Current() const;

    void StepSmoothScroll();
    void RequestBinding(int firstLine);

    /// Brings the views in line with the count, the parameters and the position, then reports the position.
    void Refresh();
    void ReadParams();
    void AssignHolders();
    ScrollItemViewHolder& TakeHolder(int index, std::vector<ScrollItemViewHolder*>& leaving);
    void MakeSpare(ScrollItemViewHolder& holder);
    void Place(ScrollItemViewHolder& holder) const;
    void MeasureHolders();
    void ReportPosition();

    bool _initialized = false;
    int _count = 0;
    LineShape _line;
    ItemSizes _sizes;
    std::vector<std::unique_ptr<ScrollItemViewHolder>> _holders;
    /// By ascending index.
    std::vector<ScrollItemViewHolder*> _visible;
    std::vector<ScrollItemViewHolder*> _spare;
    std::optional<SmoothScroll> _smoothScroll;

    Shown _shown;
    bool _refreshing = false;
    bool _refreshDue = false;
    bool _measureDue = false;
    /// The inset and the normalised position; none forces the next report.
    std::optional<std::pair<double, double>> _reported;
};

/// A recycling list with one view to an item. A subclass makes and binds its holders, and describes `Params`.
template <std::derived_from<ScrollAdapterParams> TParams, std::derived_from<ScrollItemViewHolder> THolder>
class ScrollAdapter : public ScrollAdapterBase {
public:
    TParams Params;

    // By place among the visible and the spare holders.
    THolder& GetItemViewHolder(int place) const { return static_cast<THolder&>(VisibleHolder(place)); }
    THolder& GetBufferedItemViewHolder(int place) const { return static_cast<THolder&>(SpareHolder(place)); }

    THolder* GetItemViewHolderIfVisible(int itemIndex) const {
        return static_cast<THolder*>(HolderShowing(itemIndex));
    }
    /// Along the scroll axis, measured to the point `itemPoint` of each item. Null when none is visible.
    THolder* GetViewHolderClosestTo(Vector2 viewportPoint, float itemPoint = 0.5f) const {
        return static_cast<THolder*>(HolderClosestTo(viewportPoint, itemPoint));
    }

protected:
    /// Its root must be a child of `Content()`.
    virtual std::unique_ptr<THolder> CreateViewHolder(int itemIndex) = 0;
    /// Shows the item at `holder.ItemIndex`.
    virtual void UpdateViewHolder(THolder& holder) = 0;
    /// The holder still has its old index. The new one is -1 when it becomes a spare.
    virtual void OnBeforeRecycleOrDisableViewHolder(THolder& /*holder*/, int /*newItemIndex*/) {}
    virtual void OnBeforeDestroyViewHolder(THolder& /*holder*/, bool /*isActive*/) {}
    virtual void DestroyViewHolder(THolder& holder) { DestroyRoot(holder); }

private:
    ScrollAdapterParams& BaseParams() final { return Params; }
    const ScrollAdapterParams& BaseParams() const final { return Params; }
    std::unique_ptr<ScrollItemViewHolder> CreateHolder(int index) final { return CreateViewHolder(index); }
    void BindHolder(ScrollItemViewHolder& holder) final { UpdateViewHolder(static_cast<THolder&>(holder)); }
    void RecycleHolder(ScrollItemViewHolder& holder, int newIndex) final {
        OnBeforeRecycleOrDisableViewHolder(static_cast<THolder&>(holder), newIndex);
    }
    void DestroyHolder(ScrollItemViewHolder& holder, bool isActive) final {
        OnBeforeDestroyViewHolder(static_cast<THolder&>(holder), isActive);
        DestroyViewHolder(static_cast<THolder&>(holder));
    }
};

}  // namespace jigsaw::inline engine
