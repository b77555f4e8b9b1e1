#pragma once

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

/// Items that an adapter's count follows. A change keeps the list gliding.
class ScrollData {
public:
    explicit ScrollData(IScrollAdapter& adapter) : _adapter(adapter) {}

    const ViewModelList& List() const { return _dataList; }
    int Count() const { return static_cast<int>(_dataList.size()); }

    // The first two throw for a place that is not in the list.
    void InsertItems(int index, const ViewModelList& models, bool freezeEndEdge = false);
    void RemoveItems(int index, int count, bool freezeEndEdge = false);
    void ResetItems(ViewModelList models, bool freezeEndEdge = false);

private:
    IScrollAdapter& _adapter;
    ViewModelList _dataList;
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

    /// The item views become sub-objects of `windowComponent`.
    virtual void Initialize(ComponentViewWidget& windowComponent) { _windowComponent = &windowComponent; }
    /// Tries once, and logs a failure.
    void TryInitializeAdapter();
    /// Whether the viewport has an area.
    bool IsLayoutSet() const;

    const ViewModelList& Items() const { return _data.List(); }
    void SetItems(ViewModelList models);
    void AddRange(const ViewModelList& models) { _data.InsertItems(_data.Count(), models); }
    void Clear() { _data.ResetItems({}); }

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
        : _adapter(adapter), _params(params), _data(adapter) {}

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

    ScrollAdapterBase& _adapter;
    ScrollAdapterParams& _params;
    ScrollData _data;
    Handle<ComponentViewWidget> _windowComponent;
    double _previousInset = 0;
    /// The count at which more was last asked for, since the end came into view.
    int _countAtFetch = 0;
    bool _isFetching = false;
    bool _initialized = false;
};

}  // namespace jigsaw::inline ui
