#include "engine/reflect/fields.hpp"
#include "ui/widgets/scroll/scroll_modules.hpp"
#include "ui/widgets/scroll/view_scroll.hpp"

namespace jigsaw::inline ui {
namespace {

struct WindowScrollParamsWithTemplate final : ScrollAdapterParamsWithTemplate {
    static void Describe(Fields<WindowScrollParamsWithTemplate>& fields) {
        using Params = WindowScrollParamsWithTemplate;
        fields.Base<ScrollAdapterParamsWithTemplate>();
        fields("templateControlsDefaultItemSize", &Params::TemplateControlsDefaultItemSize);
        fields("alsoControlItemTransversalSize", &Params::AlsoControlItemTransversalSize);
    }

    /// A template without a size along the axis, such as one that fits its content, leaves the default.
    bool TemplateControlsDefaultItemSize = true;
    /// Items keep the template's size across the axis too, and are centred.
    bool AlsoControlItemTransversalSize = false;

    void Prepare(SceneObject& scrollView) override {
        ScrollAdapterParamsWithTemplate::Prepare(scrollView);
        if (!TemplateControlsDefaultItemSize) return;
        const Vector2 size = ItemTemplate.Get().Transform().Size();
        if (Along(size, ScrollAxis()) > 0) DefaultItemSize = Along(size, ScrollAxis());
        if (!AlsoControlItemTransversalSize) return;

        ItemTransversalSize = Along(size, CrossAxis());
        if (IsHorizontal()) {
            ContentPadding.top = ContentPadding.bottom = -1;
        } else {
            ContentPadding.left = ContentPadding.right = -1;
        }
    }
};

/// One item to a line. An item may size itself.
class ViewScrollSections final : public ScrollAdapter<WindowScrollParamsWithTemplate, ScrollItemViewHolder>,
                                 public ViewScroll {
public:
    static void Describe(Fields<ViewScrollSections>& fields) {
        fields("params", &ViewScrollSections::Params);
    }

    ViewScrollSections() : ViewScroll(*this, Params) {}

    std::vector<ComponentViewWidget*> GetViews() const override {
        std::vector<ComponentViewWidget*> views;
        for (int place = 0; place < VisibleItemsCount(); ++place)
            views.push_back(&ViewOf(GetItemViewHolder(place)));
        return views;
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

    std::unique_ptr<ScrollItemViewHolder> CreateViewHolder(int itemIndex) override {
        auto holder = std::make_unique<ScrollItemViewHolder>();
        holder->Init(Params.ItemTemplate.Get(), Content(), itemIndex);
        AdoptView(*holder);
        for (auto* module : ViewOf(*holder).GetModules<ModuleComponentScrollItemLayoutRebuild>()) {
            module->OnShouldRebuildLayout += {this, &ViewScrollSections::ScheduleForceRebuildLayout};
            module->OnShouldVisibleItemUpdate += {this, &ViewScrollSections::ScheduleItemsRefresh};
        }
        return holder;
    }

    /// An item that has changed its content binds again, and may then take another size.
    void ScheduleItemsRefresh() {
        ScheduleVisibleItemUpdate();
        ScheduleForceRebuildLayout();
    }

    void UpdateViewHolder(ScrollItemViewHolder& holder) override {
        BindView(holder, /*force=*/true);
        ScheduleSecondVisibilityPass();
    }

    void OnBeforeRecycleOrDisableViewHolder(ScrollItemViewHolder& holder, int) override {
        RecycleView(holder, /*keepViewModel=*/true);
    }

    void OnBeforeDestroyViewHolder(ScrollItemViewHolder& holder, bool) override {
        if (!holder.Root) return;
        for (auto* module : ViewOf(holder).GetModules<ModuleComponentScrollItemLayoutRebuild>()) {
            module->OnShouldRebuildLayout -= {this, &ViewScrollSections::ScheduleForceRebuildLayout};
            module->OnShouldVisibleItemUpdate -= {this, &ViewScrollSections::ScheduleItemsRefresh};
        }
        ReleaseView(holder);
    }
};

JIGSAW_TYPE(ViewScrollSections);

}  // namespace
}  // namespace jigsaw::inline ui
