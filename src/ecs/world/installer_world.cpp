#include "ecs/world/runner_world.hpp"
#include "engine/di/context.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ecs {

/// Gives the context of a scene or a window an entity world.
class InstallerWorld final : public Installer {
public:
    void InstallBindings(Container& container) override { BindRunnerWorld(container); }
};

JIGSAW_TYPE(InstallerWorld);

}  // namespace jigsaw::inline ecs
