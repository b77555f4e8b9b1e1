#include "ui/windows/core/layout_window_type.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(LayoutWindowType);

void LayoutWindowType::Describe(Fields<LayoutWindowType>& fields) {
    fields.Base<WindowBase>();
    fields("layouts", &LayoutWindowType::layouts);
}

void LayoutWindowType::ValidateEditor() {
    WindowBase::ValidateEditor();
    layouts.Validate(*this);
}

Task<> LayoutWindowType::LoadAsync(InitialParameters parameters) {
    co_await layouts.LoadAsync(parameters, *this);
    // Its widgets get their data in the frames before the show, and must not be seen without it.
    if (!IsVisibleSelf()) TurnOffRender();
    co_await WindowBase::LoadAsync(parameters);
}

int LayoutWindowType::GetCanvasOrder() const {
    const LayoutItem* item = layouts.GetActive();
    return item ? item->GetCanvasOrder() : 0;
}

Canvas* LayoutWindowType::GetCanvas() const {
    const LayoutItem* item = layouts.GetActive();
    return item ? item->GetCanvas() : nullptr;
}

WindowLayoutPreferences LayoutWindowType::GetCurrentLayoutPreferences() const {
    const LayoutItem* item = layouts.GetActive();
    if (item && item->layoutPreferences)
        return item->layoutPreferences->GetLayoutPreferences(WindowSystem::GetTargetData());
    // Without preferences of its own, its layout is scaled as its template writes it: scaling a module as
    // a zero would make it vanish.
    const CanvasScaler* scaler =
        WindowLayoutInstance() ? WindowLayoutInstance()->canvasScaler.Get() : nullptr;
    return {scaler ? scaler->Scaling() : CanvasScaling()};
}

void LayoutWindowType::OnDeInitInternal() {
    layouts.Unload(*this);
    _requestedIndexes.clear();
    WindowBase::OnDeInitInternal();
}

}  // namespace jigsaw::inline ui
