/*
 * Finds what a graph action works on, anew at each call, so a change of the slot's content is seen
 * by the next run. The rectangle is taken from the component unless a separate one is switched on.
 * A missing link on the way gives null, not an error.
 */
#include "ui/viewmodels/graphs/action_on_window_component.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/rect_transform.hpp"
#include "ui/windows/core/layouts.hpp"

namespace jigsaw::inline ui {

void ActionOnWindowComponent::Describe(Fields<ActionOnWindowComponent>& fields) {
    fields("useLayoutElement", &ActionOnWindowComponent::useLayoutElement);
    fields("layoutElement", &ActionOnWindowComponent::layoutElement);
    fields("component", &ActionOnWindowComponent::component);
    fields("useTargetRect", &ActionOnWindowComponent::useTargetRect);
    fields("targetRect", &ActionOnWindowComponent::targetRect);
}

Handle<RectTransform> ActionOnWindowComponent::GetTargetRect() const {
    // An empty `targetRect` is returned as it is; the component's rectangle does not stand in for
    // it.
    if (useTargetRect) return targetRect;
    const WindowComponent* found = FindWindowComponent();
    return found ? &found->Transform() : nullptr;
}

WindowComponent* ActionOnWindowComponent::FindWindowComponent() const {
    if (!useLayoutElement) return component.Get();
    // Nor does `component` stand in for an empty slot.
    if (!layoutElement) return nullptr;
    const Handle<ILayoutedWindowObject>& owner = layoutElement->layoutedObject;
    return owner ? owner->GetLayoutComponent<WindowComponent>(layoutElement->tagId) : nullptr;
}

}  // namespace jigsaw::inline ui
