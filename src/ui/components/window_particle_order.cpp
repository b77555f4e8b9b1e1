#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/windows/core/window_base.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// Draws the particles on its object `sortingOrder` above their window, through a canvas of their own.
class WindowParticleOrder final : public Component {
public:
    static void Describe(Fields<WindowParticleOrder>& fields) {
        fields("windowObject", &WindowParticleOrder::_windowObject).Required();
        fields("sortingOrder", &WindowParticleOrder::_sortingOrder);
    }

private:
    void OnEnable() override {
        if (_windowObject->GetState() > ObjectState::Initialized) return Apply();
        // The window has no depth yet.
        WindowSystem::RegisterActionOnce(*_windowObject, WindowEvent::OnShowBegin,
                                         {this, &WindowParticleOrder::Apply});
    }

    void Apply() {
        Canvas& canvas = Object().GetOrAddComponent<Canvas>();
        canvas.overrideSorting = true;
        canvas.sortingOrder = _windowObject->GetWindow()->GetCanvasOrder() + _sortingOrder;
    }

    Handle<WindowObject> _windowObject;
    int _sortingOrder = 0;
};

}  // namespace

JIGSAW_TYPE(WindowParticleOrder);

}  // namespace jigsaw::inline ui
