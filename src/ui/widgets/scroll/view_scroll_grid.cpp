#include <cmath>
#include <optional>

#include "engine/controls/grid_scroll_adapter.hpp"
#include "engine/reflect/fields.hpp"
#include "ui/widgets/scroll/view_scroll.hpp"
#include "ui/windows/core/window_system.hpp"
#include "ui/windows/core/window_targets.hpp"

namespace jigsaw::inline ui {
namespace {

/// The grid on some devices. Without a `gridConfig` it changes nothing.
struct ConfigOverrideGridParams {
    static void Describe(Fields<ConfigOverrideGridParams>& fields) {
        fields("target", &ConfigOverrideGridParams::target).Required();
        fields("contentPadding", &ConfigOverrideGridParams::contentPadding);
        fields("contentSpacing", &ConfigOverrideGridParams::contentSpacing);
        fields("gridConfig", &ConfigOverrideGridParams::gridConfig);
    }

    WindowSystemTargets target;
    std::optional<Padding> contentPadding;
    std::optional<float> contentSpacing;
    std::optional<GridConfig> gridConfig;
};

/// Rows of equal cells.
class ViewScrollGrid final : public GridScrollAdapter<GridAdapterParams, ScrollCellViewHolder>,
                             public ViewScroll {
public:
    static void Describe(Fields<ViewScrollGrid>& fields) {
        fields("params", &ViewScrollGrid::Params);
        fields("configsOverride", &ViewScrollGrid::_configsOverride);
    }

    ViewScrollGrid() : ViewScroll(*this, Params) {}

    void Initialize(ComponentViewWidget& windowComponent) override {
        ViewScroll::Initialize(windowComponent);
        for (const ConfigOverrideGridParams& config : _configsOverride) {
            if (config.target.IsValid(WindowSystem::GetTargetData())) return Apply(config);
        }
    }

    int GetCountItemsInGroup() const override { return CellsPerGroup(); }

    std::vector<ComponentViewWidget*> GetViews() const override {
        std::vector<ComponentViewWidget*> views;
        for (int place = 0; place < VisibleItemsCount(); ++place) {
            for (const ScrollCellViewHolder* cell : CellsOf(GetItemViewHolder(place))) {
                if (cell->ItemIndex >= 0) views.push_back(&ViewOf(*cell));
            }
        }
        return views;
    }

    void ScrollToViewportInsetStart(const StateLoadScroll& state) override {
        if (state.Index >= 0 && state.InsetStart <= -0.1f) ScrollToViewportFromInsetStart(state.InsetStart);
    }

private:
    void OnStart() override {}
    int FirstVisibleIndex() const override { return GetItemViewHolder(0).ItemIndex; }
    void OnScrollPositionChanged(double position) override { ReportScrollPosition(position); }

    void OnCellViewHolderCreated(ScrollCellViewHolder& cell) override { AdoptView(cell); }
    void UpdateCellViewHolder(ScrollCellViewHolder& cell) override { BindView(cell, /*force=*/false); }
    void OnBeforeRecycleOrDisableCellViewHolder(ScrollCellViewHolder& cell, int) override {
        RecycleView(cell, /*keepViewModel=*/false);
    }

    void OnBeforeDestroyViewHolder(ScrollGroupViewHolder& group, bool) override {
        for (const ScrollCellViewHolder* cell : CellsOf(group)) ReleaseView(*cell);
    }

    double PivotInFirstItem(double itemInset, double contentInset) const override {
        return std::abs(itemInset - contentInset);
    }

    void Apply(const ConfigOverrideGridParams& config) {
        if (!config.gridConfig) return;
        Params.ContentPadding = config.contentPadding.value_or(Params.ContentPadding);
        Params.ContentSpacing = config.contentSpacing.value_or(Params.ContentSpacing);
        Params.Grid = *config.gridConfig;
        ScheduleForceRebuildLayout();
    }

    /// The first that fits the device counts.
    std::vector<ConfigOverrideGridParams> _configsOverride;
};

JIGSAW_TYPE(ViewScrollGrid);

}  // namespace
}  // namespace jigsaw::inline ui
