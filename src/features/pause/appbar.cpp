#include "features/pause/appbar.hpp"

#include "ecs/input/pointer.hpp"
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
        for (WindowComponent* bar :
             FindWithSearchId<WindowComponent>(*_window, KeyWindowGameElement::ComponentAppbar)) {
            RectTransform& rect = bar->Transform();
            SetEntityInputTarget(_world, _world.CreateEntity(), layer, rect, rect, true);
        }
    }

private:
    EcsWorld& _world;
    IProviderZoneInputLayer& _layers;
    WindowWidgets* _window;
};

}  // namespace

void InstallerSystemsGameAppbar::Install(Container& container) {
    BindSystems<InitializerViewAppbar>(container);
}

}  // namespace jigsaw::inline features
