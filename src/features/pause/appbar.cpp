#include "features/pause/appbar.hpp"

#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "features/start/key_scene_game.hpp"
#include "puzzle/board/tray/input_layers.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

class InitializerViewAppbar final : public IEcsInitializer {
public:
    InitializerViewAppbar(EcsWorld& world, IProviderZoneInputLayer& layers, WindowWidgets* window)
        : _world(world), _layers(layers), _window(window) {}

    void OnAwake() override {
        if (!_window) return;
        const int layer = _layers.GetConfigLayer("appbar").layer;
        // One entity for each bar, its own viewport and content, so that a touch on the bar is settled by
        // layer against the board's and the tray's targets.
        for (WindowComponent* bar : ExtensionsWindowObject::FindWithSearchId<WindowComponent>(
                 *_window, KeyWindowGameElement::ComponentAppbar)) {
            const EcsEntity entity = _world.CreateEntity();
            ExtensionsInput::SetEntityInputTarget(entity, layer);
            _world.Publish(RequestCreateTransformable(entity, bar->Transform()));
        }
    }

private:
    EcsWorld& _world;
    IProviderZoneInputLayer& _layers;
    WindowWidgets* _window;
};

}  // namespace

void InstallerSystemsGameAppbar::InstallBindings(Container& container) {
    BindSystems<InitializerViewAppbar>(container);
}

}  // namespace jigsaw::inline features
