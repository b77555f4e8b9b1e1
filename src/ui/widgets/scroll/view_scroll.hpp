#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/controls/scroll_adapter.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/widgets/list/provider_list.hpp"
#include "ui/widgets/scroll/scroll_state.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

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
        : _keepVelocityOnCountChange(keepVelocityOnCountChange), _adapter(adapter) {}

    const ViewModelList& List() const { return _dataList; }
    int Count() const { return static_cast<int>(_dataList.size()); }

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
    bool _keepVelocityOnCountChange;
    IScrollAdapter& _adapter;
    ViewModelList _dataList;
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

    const ViewModelList& GetItems() const { return Data.List(); }
    void SetItems(ViewModelList models);
    void AddRange(const ViewModelList& models) { Data.InsertItemsAtEnd(models, false); }
    /// Does nothing before the adapter is initialised.
    void Clear();

private:
    void OnInitialized();

    std::optional<ViewModelList> _modelsToReset;
    Subscription _initialized;
};

/// All that `ViewScrollSections` (a line) and `ViewScrollGrid` share: it shows view models in the recycled
/// views of an adapter. One of the two is written beside a `ComponentScroll`, which drives it.
class ViewScroll {
public:
    virtual ~ViewScroll() = default;

    /// After every move and every change of the count.
    CallbackRegistries<const EventScrollPosition&> OnScrollPosition;
    /// When the end has come into view, and again for as long as it stays there and items arrive.
    CallbackRegistries<> OnFetchMore;

    /// The item views become sub-objects of `windowComponent`. Each call starts with new item data.
    virtual void Initialize(ComponentViewWidget& windowComponent);
    /// Tries once, and logs a failure.
    void TryInitializeAdapter();
    /// Whether the viewport has an area.
    bool IsLayoutSet() const;

    /// Empty until it is initialised.
    const ViewModelList& Items() const;
    void SetItems(ViewModelList models);
    void AddRange(const ViewModelList& models) { Data().AddRange(models); }
    /// Also recycles the holders in view.
    void Clear();

    virtual int GetCountItemsInGroup() const { return 1; }
    /// Those in view, in order.
    virtual std::vector<ComponentViewWidget*> GetViews() const = 0;
    /// It covers the viewport, and does not move.
    RectTransform& GetContent();

    StateScroll GetStateScroll() const;
    StateLoadScroll GetStateLoadScroll() const;
    virtual void ScrollToViewportInsetStart(const StateLoadScroll& state) = 0;
    void ScrollToIndexSmooth(int index);
    void StopScrolling() { _adapter.StopMovement(); }
    /// Has the position reported without moving.
    void SimulateDrag() { _adapter.Drag(); }

    void SetActiveForInteractions(bool value) { _params.DragEnabled = _params.ScrollEnabled = value; }
    void SetContentSpacing(float value);
    /// Along the scroll axis. It does nothing before the adapter is initialised.
    void SetSizeElements(float size);

protected:
    ViewScroll(ScrollAdapterBase& adapter, ScrollAdapterParams& params)
        : _adapter(adapter), _params(params) {}

    static ComponentViewWidget& ViewOf(const ScrollItemViewHolder& holder);
    virtual int FirstVisibleIndex() const = 0;

    // For the adapter's hooks.
    void AdoptView(const ScrollItemViewHolder& holder);
    /// Shows it at once; `force` shows one too that is hidden by default.
    void BindView(const ScrollItemViewHolder& holder, bool force);
    /// Hides it at once. A line's view keeps its view model until it is bound again; a cell's lets it go.
    static void RecycleView(const ScrollItemViewHolder& holder, bool keepViewModel);
    /// Before the adapter destroys its holder.
    void ReleaseView(const ScrollItemViewHolder& holder);
    /// Of the first item in view, the fraction that lies before the viewport's start.
    virtual double PivotInFirstItem(double itemInset, double contentInset) const;
    void ReportScrollPosition(double normalizedPosition);

private:
    void FetchWhileAtEnd();
    ContainerScrollData& Data();

    ScrollAdapterBase& _adapter;
    ScrollAdapterParams& _params;
    std::optional<ContainerScrollData> _data;
    Handle<ComponentViewWidget> _windowComponent;
    double _previousInset = 0;
    /// The count at which more was last asked for, since the end came into view.
    int _countAtFetch = 0;
    bool _isFetching = false;
    bool _initialized = false;
};

}  // namespace jigsaw::inline ui
