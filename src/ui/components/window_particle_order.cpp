#include "engine/reflect/fields.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/windows/core/window_base.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// Draws the particles of the emitter on its object `sortingOrder` above their window.
class WindowParticleOrder final : public Component {
public:
    static void Describe(Fields<WindowParticleOrder>& fields) {
        fields("windowObject", &WindowParticleOrder::_windowObject).Required();
        fields("sortingOrder", &WindowParticleOrder::_sortingOrder);
        fields("sortingLayerName", &WindowParticleOrder::_sortingLayerName);
        fields("particleRenderer", &WindowParticleOrder::_particleRenderer);
    }

private:
    void OnValidate() override {
        if (!_particleRenderer) _particleRenderer = Object().GetComponent<ParticleEmitter>();
    }

    void OnEnable() override {
        if (_windowObject->GetState() > ObjectState::Initialized) return Apply();
        // The window has no depth yet.
        WindowSystem::RegisterActionOnce(*_windowObject, WindowEvent::OnShowBegin,
                                         {this, &WindowParticleOrder::Apply});
    }

    void Apply() {
        // An object without an emitter has nothing to order.
        if (!_particleRenderer) return;
        _particleRenderer->SetSortingOrder(_windowObject->GetWindow()->GetCanvasOrder() + _sortingOrder);
        if (!_sortingLayerName.empty()) _particleRenderer->SetSortingLayerName(_sortingLayerName);
    }

    Handle<WindowObject> _windowObject;
    int _sortingOrder = 0;
    std::string _sortingLayerName;
    Handle<ParticleEmitter> _particleRenderer;
};

}  // namespace

JIGSAW_TYPE(WindowParticleOrder);

}  // namespace jigsaw::inline ui
