#include "ui/windows/core/layout_window_type.hpp"

#include "engine/reflect/fields.hpp"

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
    return WindowLayoutInstance() ? WindowLayoutInstance()->GetCanvasOrder() : 0;
}

Canvas* LayoutWindowType::GetCanvas() const {
    return WindowLayoutInstance() ? WindowLayoutInstance()->GetCanvas() : nullptr;
}

WindowLayoutPreferences LayoutWindowType::GetCurrentLayoutPreferences() const {
    const CanvasScaler* scaler = WindowLayoutInstance() ? WindowLayoutInstance()->GetCanvasScaler() : nullptr;
    return {scaler ? scaler->Scaling() : CanvasScaling()};
}

void LayoutWindowType::OnDeInitInternal() {
    layouts.Unload(*this);
    WindowBase::OnDeInitInternal();
}

}  // namespace jigsaw::inline ui
