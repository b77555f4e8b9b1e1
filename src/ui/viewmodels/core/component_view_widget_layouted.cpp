/*
 * Gives a view widget layouts of its own and passes the steps of its life on to the window hooks.
 * The layout is loaded before its objects hear that it is ready, and questions about the canvas go
 * to the layout or the window.
 */
#include "ui/viewmodels/core/component_view_widget_layouted.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentViewWidgetLayouted);

void ComponentViewWidgetLayouted::Describe(Fields<ComponentViewWidgetLayouted>& fields) {
    fields.Base<ComponentViewWidget>();
    fields("layouts", &ComponentViewWidgetLayouted::layouts);
}

Task<> ComponentViewWidgetLayouted::LoadAsync(InitialParameters initialParameters) {
    co_await layouts.LoadAsync(initialParameters, *this);
    DoLayoutReady();
}

int ComponentViewWidgetLayouted::GetCanvasOrder() const {
    return WindowLayoutInstance() ? WindowLayoutInstance()->GetCanvasOrder() : 0;
}

Canvas* ComponentViewWidgetLayouted::GetCanvas() const {
    return WindowLayoutInstance() ? WindowLayoutInstance()->GetCanvas() : nullptr;
}

int ComponentViewWidgetLayouted::GetCanvasDepth() const {
    return GetWindow() ? GetWindow()->GetCanvasDepth() : 0;
}

WindowLayoutPreferences ComponentViewWidgetLayouted::GetCurrentLayoutPreferences() const {
    const LayoutItem* item = layouts.GetActive();
    // Default preferences stand in when no layout is active or the active one has none.
    if (!item || !item->layoutPreferences) return {};
    return item->layoutPreferences->GetLayoutPreferences(WindowSystem::GetTargetData());
}

void ComponentViewWidgetLayouted::Inject(Injector& inject) {
    // The context has to lie on this very object; without one, no hooks are collected here.
    if (Object().GetComponent<DiContext>()) _hooks.Collect(inject.Required<Container>());
}

// The hooks run first, while `ViewModel()` still gives the old one, which the base call then
// drops. A clean-up without a view model runs no hook.
void ComponentViewWidgetLayouted::CleanupViewModel() {
    if (ViewModel()) _hooks.OnDisposeWindowViewModel();
    ComponentViewWidget::CleanupViewModel();
}

void ComponentViewWidgetLayouted::ValidateEditor() {
    ComponentViewWidget::ValidateEditor();
    layouts.Validate(*this);
}

}  // namespace jigsaw::inline ui
