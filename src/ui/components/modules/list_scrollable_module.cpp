/*
 * Keeps up to four edge fades in step with a scroll view. Scrolling, layout, item and visibility
 * changes all lead to `UpdateFades`, which works out each axis anew from the content size and
 * scroll position and keeps no state of its own. The module also initialises and de-initialises
 * the fades.
 */
#include "ui/components/modules/list_scrollable_module.hpp"

#include "engine/controls/scroll_view.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {
namespace {

/// The share of the way within which an end counts as reached.
constexpr float EndTolerance = 0.01f;

}  // namespace

JIGSAW_TYPE(ListScrollableComponentModule);

void ListScrollableComponentModule::Describe(Fields<ListScrollableComponentModule>& fields) {
    fields("scrollView", &ListScrollableComponentModule::scrollView);
    fields("fadeBottom", &ListScrollableComponentModule::fadeBottom);
    fields("fadeTop", &ListScrollableComponentModule::fadeTop);
    fields("fadeRight", &ListScrollableComponentModule::fadeRight);
    fields("fadeLeft", &ListScrollableComponentModule::fadeLeft);
}

void ListScrollableComponentModule::ValidateEditor() {
    // This module shows and hides the fades, so it sets both flags itself and records on each fade
    // that it holds them.
    for (WindowComponent* fade : Fades()) {
        fade->hiddenByDefault = true;
        fade->allowRegisterInRoot = false;
        WindowObject::EditorParametersRegistry record(*this);
        record.holdHiddenByDefault = true;
        record.holdAllowRegisterInRoot = true;
        fade->AddEditorParametersRegistry(record);
    }
    if (!scrollView) scrollView = windowComponent->Object().GetComponentInChildren<ScrollView>(Search::All);
}

void ListScrollableComponentModule::OnInit() {
    for (WindowComponent* fade : Fades()) {
        fade->Setup(*windowComponent);
        fade->DoInit().Forget();
    }
    if (scrollView) _scrolled = scrollView->OnValueChanged.Subscribe([this](Vector2) { UpdateFades(); });
    UpdateFades();
}

void ListScrollableComponentModule::OnDeInit() {
    // Disposed first, so that no scroll event reaches a fade that is already de-initialised.
    _scrolled.Dispose();
    for (WindowComponent* fade : Fades()) fade->DoDeInit();
}

std::vector<WindowComponent*> ListScrollableComponentModule::Fades() const {
    std::vector fades{fadeBottom.Get(), fadeLeft.Get(), fadeRight.Get(), fadeTop.Get()};
    // Unset fades are dropped here, so callers can use the pointers unchecked.
    std::erase(fades, nullptr);
    return fades;
}

void ListScrollableComponentModule::UpdateFades() const {
    if (!scrollView || !scrollView->content) return;
    UpdateFades(Axis::Vertical, fadeBottom.Get(), fadeTop.Get());
    UpdateFades(Axis::Horizontal, fadeLeft.Get(), fadeRight.Get());
}

void ListScrollableComponentModule::UpdateFades(Axis axis, WindowComponent* atStart,
                                                WindowComponent* atEnd) const {
    // Measured against the list's own rectangle, not the scroll view's; content of exactly that
    // size does not overflow.
    const bool overflows = Along(scrollView->content->Size() - windowComponent->Transform().Size(), axis) > 0;
    const bool scrolls = overflows && scrollView->ScrollsAlong(axis) && windowComponent->IsVisible();
    const float position = Along(scrollView->NormalizedPosition(), axis);
    // Position 0 is the bottom or left end, 1 the top or right. At 0.005 only the end fade shows,
    // at 0.5 both, at 0.995 only the start one.
    if (atStart) atStart->ShowHide(scrolls && position > EndTolerance).Forget();
    if (atEnd) atEnd->ShowHide(scrolls && position < 1 - EndTolerance).Forget();
}

}  // namespace jigsaw::inline ui
