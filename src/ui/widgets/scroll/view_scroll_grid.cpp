/*
 * Shows items as rows of cells on the recycling grid adapter, behind the same interface as the
 * line view. The adapter's hooks hand each cell's view to the shared base, which adopts it, binds
 * it to an item, recycles it and releases it before its holder is destroyed. Initialize first lets
 * the base start its item data, then may replace the grid parameters with those meant for the
 * device. The adapter's holders stand for rows here, so whatever needs single items goes through
 * the cells of a row.
 */
#include <cmath>
#include <optional>

#include "engine/controls/grid_scroll_adapter.hpp"
#include "engine/reflect/fields.hpp"
#include "ui/widgets/scroll/view_scroll_on_adapter.hpp"
#include "ui/windows/core/window_system.hpp"
#include "ui/windows/core/window_targets.hpp"

namespace jigsaw::inline ui {
namespace {

/// The grid on some devices. Without a `gridConfig` it changes nothing.
struct ConfigOverrideGridParams {
    static void Describe(Fields<ConfigOverrideGridParams>& fields) {
        fields("target", &ConfigOverrideGridParams::target).Required();
        fields("overrideContentPadding", &ConfigOverrideGridParams::overrideContentPadding);
        fields("contentPadding", &ConfigOverrideGridParams::contentPadding);
        fields("overrideSpacing", &ConfigOverrideGridParams::overrideSpacing);
        fields("contentSpacing", &ConfigOverrideGridParams::contentSpacing);
        fields("gridConfig", &ConfigOverrideGridParams::gridConfig);
    }

    WindowSystemTargets target;
    bool overrideContentPadding = false;
    Padding contentPadding;
    bool overrideSpacing = false;
    float contentSpacing = 0;
    std::optional<GridConfig> gridConfig;
};

/// Rows of equal cells.
class ViewScrollGrid final : public GridScrollAdapter<GridAdapterParams, ViewHolderScrollGrid>,
                             public ViewScrollOnAdapter {
public:
    static void Describe(Fields<ViewScrollGrid>& fields) {
        fields("windowComponent", &ViewScrollGrid::windowComponent).Required();
        fields("params", &ViewScrollGrid::Params);
        fields("configsOverride", &ViewScrollGrid::_configsOverride);
    }

    ViewScrollGrid() : ViewScrollOnAdapter(*this, Params) {}

    // Both bases have a function of this name, so without this override a plain call inside the
    // class would be ambiguous.
    int VisibleItemsCount() const override { return ScrollAdapterBase::VisibleItemsCount(); }
    void OnHideBegin() override { ViewScrollOnAdapter::OnHideBegin(); }

    void Initialize() override {
        ViewScrollOnAdapter::Initialize();
        for (const ConfigOverrideGridParams& config : _configsOverride) {
            // The search ends at the first fit even if that entry has no grid. If entries 1 and 2
            // both fit and 1 has none, the parameters stay as they are and 2 is not tried.
            if (config.target.IsValid(WindowSystem::GetTargetData())) return Apply(config);
        }
    }

    int GetCountItemsInGroup() const override { return CellsPerGroup(); }

    std::vector<ComponentViewWidget*> GetViews() const override {
        std::vector<ComponentViewWidget*> views;
        // The places counted are rows, so 3 rows of 4 cells give 12 views.
        for (int place = 0; place < VisibleItemsCount(); ++place) {
            for (const ViewHolderScrollGrid* cell : CellsOf(GetItemViewHolder(place)))
                views.push_back(cell->View);
        }
        return views;
    }

    void ScrollToViewportInsetStart(const StateLoadScroll& state) override {
        // An inset of 0 or -0.05 leaves the grid where it is, while -240 scrolls it.
        if (state.Index >= 0 && state.InsetStart <= -0.1f) ScrollToViewportFromInsetStart(state.InsetStart);
    }

private:
    void OnStart() override {}
    // This is a row's index; with 4 cells to a row, row 2 begins at item 8.
    int FirstVisibleIndex() const override { return GetItemViewHolder(0).ItemIndex; }
    void OnScrollPositionChanged(double position) override { ReportScrollPosition(position); }

    void OnCellViewHolderCreated(ViewHolderScrollGrid& cell) override { AdoptView(*cell.View); }
    void UpdateCellViewHolder(ViewHolderScrollGrid& cell) override {
        // Unlike a row's, a cell's index is that of its item. A view hidden by default stays
        // hidden.
        BindView(*cell.View, cell.ItemIndex, /*force=*/false);
    }
    void OnBeforeRecycleOrDisableCellViewHolder(ViewHolderScrollGrid& cell, int) override {
        RecycleView(*cell.View, /*keepViewModel=*/false);
    }

    void OnBeforeDestroyViewHolder(ScrollGroupViewHolder& group, bool) override {
        // The view sits on the cell's root, so once the root is gone its pointer must not be used,
        // and null is passed instead.
        for (const ViewHolderScrollGrid* cell : CellsOf(group))
            ReleaseView(cell->Root ? cell->View : nullptr);
    }

    double PivotInFirstItem(double itemInset, double contentInset) const override {
        return std::abs(itemInset - contentInset);
    }

    void Apply(const ConfigOverrideGridParams& config) {
        if (!config.gridConfig) return;
        // Padding and spacing keep their present values unless their flag is set; the grid is
        // replaced whole.
        if (config.overrideContentPadding) Params.ContentPadding = config.contentPadding;
        if (config.overrideSpacing) Params.ContentSpacing = config.contentSpacing;
        Params.Grid = *config.gridConfig;
        ScheduleForceRebuildLayout();
    }

    /// The first that fits the device counts.
    std::vector<ConfigOverrideGridParams> _configsOverride;
};

JIGSAW_TYPE(ViewScrollGrid);

}  // namespace
}  // namespace jigsaw::inline ui
