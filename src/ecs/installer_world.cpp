/*
 * Binds the world's runner in any case, then up to three sets of systems, each behind a described
 * switch that is on by default: input, transformables and timers. With a switch off, this
 * installer leaves that set out and the rest are bound as before.
 */
#include "ecs/device/device_input.hpp"
#include "ecs/input/gestures.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/timers/entity_timer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"

namespace jigsaw::inline ecs {

/// Gives the context of a scene or a window an entity world, with the systems that most worlds start with.
class InstallerWorld final : public Installer {
public:
    static void Describe(Fields<InstallerWorld>& fields) {
        fields("bindInput", &InstallerWorld::_bindInput);
        fields("bindTransformable", &InstallerWorld::_bindTransformable);
        fields("bindTimer", &InstallerWorld::_bindTimer);
    }

    void InstallBindings(Container& container) override {
        BindRunnerWorld(container);
        if (_bindInput) {
            InstallerSystemsInputGestures::Install(container);
            InstallerSystemsInput::Install(container);
            InstallerSystemsDeviceInput::Install(container);
        }
        if (_bindTransformable) {
            // Creation goes first, so that the activation published while an entity becomes
            // transformable can be applied by SystemUpdateViewActive in the same frame.
            InstallerSystemsCreationTransformable::Install(container);
            InstallerSystemsTransformable::Install(container);
        }
        if (_bindTimer) InstallerSystemsTimer::Install(container);
    }

private:
    bool _bindInput = true;
    bool _bindTransformable = true;
    bool _bindTimer = true;
};

JIGSAW_TYPE(InstallerWorld);

}  // namespace jigsaw::inline ecs
