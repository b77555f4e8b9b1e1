// What the line and the grid view share: item data, callbacks, positions and the views' life in holders.
#pragma once

#include <optional>
#include <vector>

#include "ui/widgets/scroll/view_scroll.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

/// `IViewScroll` over the recycling adapter that a view derives from as well. The view hands its adapter
/// and parameters in, and calls the protected steps from the adapter's hooks.
class ViewScrollOnAdapter : public IViewScroll {
public:
    int VisibleItemsCount() const override { return _adapter.VisibleItemsCount(); }
    const ViewModelList& Items() const override;
    void Initialize() override;
    int GetCountItemsInGroup() const override { return 1; }
    void ScrollToIndexSmooth(int index) override;
    void AddCallbackFetchMore(const Callback<>& action) override { _callbackOnFetchMore.Add(action); }
    void RemoveCallbackFetchMore(const Callback<>& action) override { _callbackOnFetchMore.Remove(action); }
    StateLoadScroll GetStateLoadScroll() const override;
    void AddCallbackScrollPosition(const Callback<const EventScrollPosition&>& action) override {
        _callbackOnScrollPosition.Add(action);
    }
    void RemoveCallbackScrollPosition(const Callback<const EventScrollPosition&>& action) override {
        _callbackOnScrollPosition.Remove(action);
    }
    void SetActiveForInteractions(bool value) override {
        _params.DragEnabled = _params.ScrollEnabled = value;
    }
    void SetContentSpacing(float value) override;
    void SetItems(ViewModelList models) override;
    void Clear() override;
    void AddRange(const ViewModelList& models) override { Data().AddRange(models); }
    void TryInitializeAdapter() override;
    StateScroll GetStateScroll() const override;
    void OnHideBegin() override { _adapter.StopMovement(); }
    void SetSizeElements(float size) override;
    bool IsLayoutSet() const override;
    void SimulateDrag() override;
    RectTransform& GetContent() override;

    /// Runs the fetch-more callbacks at once.
    void FetchMoreItems() { _callbackOnFetchMore.Invoke(); }

protected:
    ViewScrollOnAdapter(ScrollAdapterBase& adapter, ScrollAdapterParams& params)
        : _adapter(adapter), _params(params) {}

    virtual int FirstVisibleIndex() const = 0;
    /// Of the first item in view, the fraction that lies before the viewport's start.
    virtual double PivotInFirstItem(double itemInset, double contentInset) const;

    // For the adapter's hooks.
    /// Sets the view up under `windowComponent`; it must initialise within the call.
    void AdoptView(ComponentViewWidget& view);
    /// Shows it at once; `force` shows one too that is hidden by default.
    void BindView(ComponentViewWidget& view, int itemIndex, bool force);
    /// Hides it at once. A line's view keeps its view model until it is bound again; a cell's lets it go.
    static void RecycleView(ComponentViewWidget& view, bool keepViewModel);
    /// Before the adapter destroys its holder.
    void ReleaseView(ComponentViewWidget* view);
    void ReportScrollPosition(double normalizedPosition);

    /// The scroll widget that owns the item views as its sub-objects.
    Handle<ComponentViewWidget> windowComponent;

private:
    void FetchWhileAtEnd();
    ContainerScrollData& Data();

    ScrollAdapterBase& _adapter;
    ScrollAdapterParams& _params;
    std::optional<ContainerScrollData> _data;
    CallbackRegistries<> _callbackOnFetchMore;
    CallbackRegistries<const EventScrollPosition&> _callbackOnScrollPosition;
    double _previousContentInsetFromViewportStart = 0;
    /// The count at which more was last asked for, since the end came into view.
    int _countAtFetch = 0;
    bool _isFetching = false;
    bool _initialized = false;
};

}  // namespace jigsaw::inline ui
