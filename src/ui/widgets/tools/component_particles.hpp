#pragma once

#include "engine/render/particle_emitter.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// Plays particles from the end of its show to the beginning of its hide.
class ComponentParticles : public WindowComponent {
public:
    static void Describe(Fields<ComponentParticles>& fields);

    /// The one on its own object, unless given.
    Handle<ParticleEmitter> particles;

protected:
    void ValidateEditor() override;
    void OnShowEnd() override { particles->Play(); }
    void OnHideBegin() override { particles->Stop(); }
};

}  // namespace jigsaw::inline ui
