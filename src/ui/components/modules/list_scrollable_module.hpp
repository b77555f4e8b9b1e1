#pragma once

#include <vector>

#include "ui/components/list_component.hpp"

namespace jigsaw::inline engine {
class ScrollView;
}

namespace jigsaw::inline ui {

/// Shows a fade at each edge of a scrolling list beyond which there is more to see.
class ListScrollableComponentModule final : public ListComponentModule {
public:
    static void Describe(Fields<ListScrollableComponentModule>& fields);

    /// The first at or below the list, unless given.
    Handle<ScrollView> scrollView;
    // Each is optional. They are no sub-objects of the list: the module runs their life.
    Handle<WindowComponent> fadeBottom;
    Handle<WindowComponent> fadeTop;
    Handle<WindowComponent> fadeRight;
    Handle<WindowComponent> fadeLeft;

    void ValidateEditor() override;
    void OnInit() override;
    void OnDeInit() override;
    void OnShowBegin() override { UpdateFades(); }
    void OnHideBegin() override { UpdateFades(); }
    void OnLayoutChanged() override { UpdateFades(); }
    void OnComponentsChanged() override { UpdateFades(); }

private:
    std::vector<WindowComponent*> Fades() const;
    void UpdateFades() const;
    void UpdateFades(Axis axis, WindowComponent* atStart, WindowComponent* atEnd) const;

    Subscription _scrolled;
};

}  // namespace jigsaw::inline ui
