#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/controls/grid_scroll_adapter.hpp"
#include "engine/controls/scroll_adapter.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/widgets/list/provider_list.hpp"
#include "ui/widgets/scroll/scroll_state.hpp"

namespace jigsaw::inline ui {

/// Insets are 0 at the start, and negative once scrolled.
struct EventScrollPosition {
    double insetStart = 0;
    double insetStartPrevious = 0;
    double normalizedPosition = 0;
};

/// Where the first item in view lies; in a grid, the first row. All zero when there is none.
struct StateScroll {
    int Index = 0;
    float ContentInsetFromViewportStart = 0;
    double ItemInsetFromParentStart = 0;
    double ItemSize = 0;
};

/// Items that an adapter's count follows. The list changes first, then tells the adapter.
class ScrollData {
public:
    ScrollData(IScrollAdapter& adapter, bool keepVelocityOnCountChange)
        : _KeepVelocityOnCountChange(keepVelocityOnCountChange), _Adapter(adapter) {}

    const ViewModelList& List() const { return _DataList; }
    int Count() const { return static_cast<int>(_DataList.size()); }
    /// Throws for an index that is not in the list.
    const ViewModelPtr& operator[](int index) const { return _DataList.at(static_cast<std::size_t>(index)); }

    // These throw for a place that is not in the list.
    void InsertItems(int index, const ViewModelList& models, bool freezeEndEdge = false);
    void InsertItemsAtStart(const ViewModelList& models, bool freezeEndEdge = false) {
        InsertItems(0, models, freezeEndEdge);
    }
    void InsertItemsAtEnd(const ViewModelList& models, bool freezeEndEdge = false) {
        InsertItems(Count(), models, freezeEndEdge);
    }
    void InsertOne(int index, ViewModelPtr model, bool freezeEndEdge = false) {
        InsertItems(index, {std::move(model)}, freezeEndEdge);
    }
    void InsertOneAtStart(ViewModelPtr model, bool freezeEndEdge = false) {
        InsertOne(0, std::move(model), freezeEndEdge);
    }
    void InsertOneAtEnd(ViewModelPtr model, bool freezeEndEdge = false) {
        InsertOne(Count(), std::move(model), freezeEndEdge);
    }
    void RemoveItems(int index, int count, bool freezeEndEdge = false);
    void RemoveItemsFromStart(int count, bool freezeEndEdge = false) { RemoveItems(0, count, freezeEndEdge); }
    void RemoveItemsFromEnd(int count, bool freezeEndEdge = false) {
        RemoveItems(Count() - count, count, freezeEndEdge);
    }
    void RemoveOne(int index, bool freezeEndEdge = false) { RemoveItems(index, 1, freezeEndEdge); }
    void RemoveOneFromStart(bool freezeEndEdge = false) { RemoveOne(0, freezeEndEdge); }
    void RemoveOneFromEnd(bool freezeEndEdge = false) { RemoveOne(Count() - 1, freezeEndEdge); }
    void ResetItems(ViewModelList models, bool freezeEndEdge = false);

private:
    bool _KeepVelocityOnCountChange;
    IScrollAdapter& _Adapter;
    ViewModelList _DataList;
};

/// The items of one view. Items set before its adapter is initialised wait for that.
class ContainerScrollData {
private:
    IScrollAdapter& _adapter;

public:
    /// A change of the items keeps the list gliding.
    explicit ContainerScrollData(IScrollAdapter& adapter) : _adapter(adapter), Data(adapter, true) {}
    ContainerScrollData(const ContainerScrollData&) = delete;
    ContainerScrollData& operator=(const ContainerScrollData&) = delete;

    ScrollData Data;

    const ViewModelList& Items() const { return Data.List(); }
    const ViewModelList& GetItems() const { return Items(); }
    void SetItems(ViewModelList models);
    void AddRange(const ViewModelList& models) { Data.InsertItemsAtEnd(models, false); }
    /// Does nothing before the adapter is initialised.
    void Clear();

private:
    void OnInitialized();

    std::optional<ViewModelList> _modelsToReset;
    Subscription _initialized;
};

/// A recycling scroll view of item view models, as a `ComponentScroll` and its modules drive it: the line
/// view `ViewScrollSections` or the grid view `ViewScrollGrid`, written beside the widget on its object.
class IViewScroll {
public:
    virtual ~IViewScroll() = default;

    /// The holders in view; in a grid, the rows.
    virtual int VisibleItemsCount() const = 0;
    /// Empty until items are set.
    virtual const ViewModelList& Items() const = 0;
    /// Each call starts with new item data. The item views become sub-objects of the widget that the view
    /// names as its `windowComponent`.
    virtual void Initialize() = 0;
    virtual int GetCountItemsInGroup() const = 0;
    virtual void ScrollToIndexSmooth(int index) = 0;
    virtual void ScrollToViewportInsetStart(const StateLoadScroll& state) = 0;
    /// When the end has come into view, and again for as long as it stays there and items arrive.
    virtual void AddCallbackFetchMore(const Callback<>& action) = 0;
    virtual void RemoveCallbackFetchMore(const Callback<>& action) = 0;
    virtual StateLoadScroll GetStateLoadScroll() const = 0;
    /// After every move and every change of the count.
    virtual void AddCallbackScrollPosition(const Callback<const EventScrollPosition&>& action) = 0;
    virtual void RemoveCallbackScrollPosition(const Callback<const EventScrollPosition&>& action) = 0;
    /// Dragging and the wheel both.
    virtual void SetActiveForInteractions(bool value) = 0;
    virtual void SetContentSpacing(float value) = 0;
    virtual void SetItems(ViewModelList models) = 0;
    /// Also recycles the holders in view.
    virtual void Clear() = 0;
    virtual void AddRange(const ViewModelList& models) = 0;
    /// Tries once, and logs a failure.
    virtual void TryInitializeAdapter() = 0;
    virtual StateScroll GetStateScroll() const = 0;
    /// Those in view, in order; in a grid, those of every cell of the rows in view.
    virtual std::vector<ComponentViewWidget*> GetViews() const = 0;
    /// Stops any movement.
    virtual void OnHideBegin() = 0;
    /// Along the scroll axis. It does nothing before the adapter is initialised.
    virtual void SetSizeElements(float size) = 0;
    /// Whether the viewport has an area.
    virtual bool IsLayoutSet() const = 0;
    /// Has the position reported without moving; nothing before the adapter is initialised.
    virtual void SimulateDrag() = 0;
    /// It covers the viewport, and does not move.
    virtual RectTransform& GetContent() = 0;

protected:
    IViewScroll() = default;
    IViewScroll(const IViewScroll&) = default;
    IViewScroll& operator=(const IViewScroll&) = default;
};

/// A line's holder: its root is the item view's rectangle.
struct ViewHolderScrollLine final : ScrollItemViewHolder {
    ComponentViewWidget* View = nullptr;

    void CollectViews() override;
};

/// A cell's holder, with the view on the cell's root.
struct ViewHolderScrollGrid final : ScrollCellViewHolder {
    ComponentViewWidget* View = nullptr;

    void CollectViews() override;
    /// The rectangle of the cell's object called "Views"; null when it has none.
    RectTransform* GetViews() const;
};

}  // namespace jigsaw::inline ui
