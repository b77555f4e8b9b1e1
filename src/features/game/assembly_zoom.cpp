/*
 * Creates the entity that takes zoom and swipe input for the board, when the world's initializers
 * run. The targets come from the view installer, which serves as its own provider, and the limits
 * from the game screen's configuration.
 */
#include "features/game/assembly_zoom.hpp"

#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "puzzle/level/config_screen_game.hpp"
#include "puzzle/level/level.hpp"

namespace jigsaw::inline features {
namespace {

class InitializerAssemblyZoom final : public IEcsInitializer {
public:
    InitializerAssemblyZoom(EcsWorld& world, IProviderValue<ConfigScreenGame>& config,
                            IProviderAssemblyZoom& provider)
        : _world(world), _config(config), _provider(provider) {}

    void OnAwake() override {
        const EcsEntity level = FindLevel(_world);
        // Without a level there is no piece count to derive the largest zoom from, so no target is
        // made.
        if (!level) return;
        const ConfigScreenGame config = _config.Value();
        const ConfigInputZoom limits{
            .zoomActive = config.zoomGesturesActive,
            .zoomMin = config.zoomMin,
            .zoomMax = config.GetZoomMax(level.Get<ComponentConfigLevel>().optionsSetupPuzzle.CountPieces()),
            .zoomInitial = config.zoomInitial};
        CreateEntityZoomAndSwipeTarget(_world, _provider.GetConfigInputZoom(), limits)
            .Set<MarkerZoomAssembly>();
    }

private:
    EcsWorld& _world;
    IProviderValue<ConfigScreenGame>& _config;
    IProviderAssemblyZoom& _provider;
};

}  // namespace

void InstallerViewAssemblyZoom::Describe(Fields<InstallerViewAssemblyZoom>& fields) {
    fields("configInputZoomTarget", &InstallerViewAssemblyZoom::_configInputZoomTarget);
}

void InstallerViewAssemblyZoom::InstallBindings(Container& container) {
    // The container hands out this very object, so the installer must stay alive as long as the
    // provider is used.
    container.BindInstance(*this).As<IProviderAssemblyZoom>();
}

JIGSAW_TYPE(InstallerViewAssemblyZoom);

void InstallerSystemsAssemblyZoom::Install(Container& container) {
    BindSystem<InitializerAssemblyZoom>(container);
}

}  // namespace jigsaw::inline features
