/*
 * Applies requests to set or remove a placement key to the context of one window's view model. At
 * each update the system takes the queued requests and passes them one by one to `Apply`.
 */
#include "features/shell/loading/placement_event_key.hpp"

#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline features {
namespace {

class SystemSetContextPlacementEventKey final : public IEcsSystem {
public:
    SystemSetContextPlacementEventKey(EcsWorld& world, WindowWidgets& window)
        : _world(world), _window(window) {}

    void OnUpdate(float) override {
        for (const RequestSetPlacementKey& request : _world.Consume<RequestSetPlacementKey>()) {
            // Without a view model there is no context to write to, and the request is passed
            // over.
            if (const ViewModelPtr& viewModel = _window.ViewModel()) Apply(request, *viewModel->Context());
        }
    }

private:
    static void Apply(const RequestSetPlacementKey& request, IContextViewModel& context) {
        using Placement = ComponentContextPlacementEventKey;
        if (request.Enabled) {
            context.AddComponent(Placement{.KeyEventPlacement = request.KeyEventPlacement});
        } else if (context.GetComponent<Placement>().KeyEventPlacement == request.KeyEventPlacement) {
            // Compared first so that a late removal cannot wipe a newer key: with "shop" set, a
            // request to remove "daily" leaves "shop" in place.
            context.RemoveComponent<Placement>();
        }
    }

    EcsWorld& _world;
    WindowWidgets& _window;
};

class InstallerSystemsPlacementEventKey final : public Installer {
    void InstallBindings(Container& container) override {
        BindSystem<SystemSetContextPlacementEventKey>(container);
    }
};

JIGSAW_TYPE(InstallerSystemsPlacementEventKey);

}  // namespace
}  // namespace jigsaw::inline features
