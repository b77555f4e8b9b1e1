/*
 * Falls back to the emitter on its own object while validating in the editor, so that the show and
 * hide hooks have one to play and stop.
 */
#include "ui/widgets/tools/component_particles.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentParticles);

void ComponentParticles::Describe(Fields<ComponentParticles>& fields) {
    fields.Base<WindowComponent>();
    fields("particles", &ComponentParticles::particles);
}

void ComponentParticles::ValidateEditor() {
    if (!particles) particles = &Object().RequireComponent<ParticleEmitter>();
    WindowComponent::ValidateEditor();
}

}  // namespace jigsaw::inline ui
