#include <stdexcept>
#include <vector>

#include "engine/reflect/fields.hpp"
#include "ui/widgets/scroll/scroll_modules.hpp"
#include "ui/widgets/scroll/view_scroll_on_adapter.hpp"
#include "ui/windows/core/window_pools.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

struct WindowScrollParamsWithTemplate final : ScrollAdapterParamsWithTemplate {
    static void Describe(Fields<WindowScrollParamsWithTemplate>& fields) {
        using Params = WindowScrollParamsWithTemplate;
        fields.Base<ScrollAdapterParamsWithTemplate>();
        fields("templateControlsDefaultItemSize", &Params::TemplateControlsDefaultItemSize);
        fields("alsoControlItemTransversalSize", &Params::AlsoControlItemTransversalSize);
    }

    /// The template's length along the axis, which must be more than 0, becomes the default item size.
    bool TemplateControlsDefaultItemSize = true;
    /// Items keep the template's size across the axis too, and are centred.
    bool AlsoControlItemTransversalSize = false;

    void Prepare(SceneObject& scrollView) override {
        ScrollAdapterParamsWithTemplate::Prepare(scrollView);
        if (!TemplateControlsDefaultItemSize) return;
        _itemTemplateSize = -1;
        const float size = ItemTemplateSize();
        // Items of no length would all be in view at once.
        if (!(size > 0))
            throw std::invalid_argument("WindowScrollParamsWithTemplate: the item template " +
                                        ItemTemplate.Get().Name() + " has no length along the scroll axis");
        DefaultItemSize = size;
    }

    /// The template's size along the scroll axis, measured on the first read. Throws without a template.
    float ItemTemplateSize() {
        if (!ItemTemplate)
            throw std::logic_error("WindowScrollParamsWithTemplate: the item template was not set");
        if (_itemTemplateSize != -1) return _itemTemplateSize;

        const Vector2 size = ItemTemplate.Get().Transform().Size();
        _itemTemplateSize = Along(size, ScrollAxis());
        if (!AlsoControlItemTransversalSize) return _itemTemplateSize;
        ItemTransversalSize = Along(size, CrossAxis());
        if (IsHorizontal()) {
            ContentPadding.top = ContentPadding.bottom = -1;
        } else {
            ContentPadding.left = ContentPadding.right = -1;
        }
        return _itemTemplateSize;
    }

private:
    /// -1 until measured.
    float _itemTemplateSize = -1;
};

/// One item to a line. An item may size itself. Its views are kept in the window pools between holders.
class ViewScrollSections final : public ScrollAdapter<WindowScrollParamsWithTemplate, ViewHolderScrollLine>,
                                 public ViewScrollOnAdapter {
public:
    static void Describe(Fields<ViewScrollSections>& fields) {
        fields("windowComponent", &ViewScrollSections::windowComponent).Required();
        fields("params", &ViewScrollSections::Params);
    }

    ViewScrollSections() : ViewScrollOnAdapter(*this, Params) {}

    int VisibleItemsCount() const override { return ScrollAdapterBase::VisibleItemsCount(); }
    void OnHideBegin() override { ViewScrollOnAdapter::OnHideBegin(); }

    std::vector<ComponentViewWidget*> GetViews() const override {
        std::vector<ComponentViewWidget*> views;
        for (int place = 0; place < VisibleItemsCount(); ++place)
            views.push_back(GetItemViewHolder(place).View);
        return views;
    }

    /// The spare holders, in order.
    std::vector<ViewHolderScrollLine*> GetBufferedViewHolders() const {
        std::vector<ViewHolderScrollLine*> holders;
        for (int place = 0; place < BufferedRecyclableItemsCount(); ++place)
            holders.push_back(&GetBufferedItemViewHolder(place));
        return holders;
    }

    void ScrollToViewportInsetStart(const StateLoadScroll& state) override {
        ScrollToViewportFromInsetStart(state.InsetStart);
        // The items that came into view have now sized themselves, which may have moved the list.
        ScrollToViewportFromInsetStart(state.InsetStart);
    }

private:
    void OnStart() override {}
    int FirstVisibleIndex() const override { return GetItemViewHolder(0).ItemIndex; }
    void OnScrollPositionChanged(double position) override { ReportScrollPosition(position); }

    ComponentViewWidget& ItemTemplateView() const {
        return Params.ItemTemplate.Get().RequireComponent<ComponentViewWidget>();
    }

    std::unique_ptr<ViewHolderScrollLine> CreateViewHolder(int itemIndex) override {
        WindowSystemPools& pools = RequirePools();
        ComponentViewWidget& original = ItemTemplateView();
        if (!_templatePooled) pools.CreatePool(original);
        _templatePooled = true;
        ComponentViewWidget& view = pools.Spawn(original, &Content().Object());

        auto holder = std::make_unique<ViewHolderScrollLine>();
        holder->Root = &view.Transform();
        holder->ItemIndex = itemIndex;
        holder->CollectViews();
        AdoptView(view);
        for (auto* module : view.GetModules<ModuleComponentScrollItemLayoutRebuild>()) {
            module->OnShouldRebuildLayout.Add({this, &ViewScrollSections::ScheduleForceRebuildLayout});
            module->OnShouldVisibleItemUpdate.Add({this, &ViewScrollSections::ScheduleItemsRefresh});
        }
        return holder;
    }

    /// An item that has changed its content binds again, and may then take another size.
    void ScheduleItemsRefresh() {
        ScheduleVisibleItemUpdate();
        ScheduleForceRebuildLayout();
    }

    void UpdateViewHolder(ViewHolderScrollLine& holder) override {
        BindView(*holder.View, holder.ItemIndex, /*force=*/true);
        ScheduleSecondVisibilityPass();
    }

    void OnBeforeRecycleOrDisableViewHolder(ViewHolderScrollLine& holder, int) override {
        RecycleView(*holder.View, /*keepViewModel=*/true);
    }

    void OnBeforeDestroyViewHolder(ViewHolderScrollLine& holder, bool) override {
        if (!holder.Root) return;
        for (auto* module : holder.View->GetModules<ModuleComponentScrollItemLayoutRebuild>()) {
            module->OnShouldRebuildLayout.Remove({this, &ViewScrollSections::ScheduleForceRebuildLayout});
            module->OnShouldVisibleItemUpdate.Remove({this, &ViewScrollSections::ScheduleItemsRefresh});
        }
        ReleaseView(holder.View);
    }

    void DestroyViewHolder(ViewHolderScrollLine& holder) override {
        if (!holder.Root) return;
        // Without a window system, as at quit, there is no pool to return it to.
        if (WindowSystemPools* pools = WindowSystem::GetPools()) return pools->Despawn(holder.View);
        ScrollAdapter::DestroyViewHolder(holder);
    }

    void Dispose() override {
        ScrollAdapter::Dispose();
        WindowSystemPools* pools = WindowSystem::GetPools();
        if (_templatePooled && pools) pools->RemoveCachedItems(ItemTemplateView());
    }

    bool _templatePooled = false;
};

JIGSAW_TYPE(ViewScrollSections);

}  // namespace
}  // namespace jigsaw::inline ui
