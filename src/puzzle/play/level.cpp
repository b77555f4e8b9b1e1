/*
 * Finishes the level entity as a puzzle's world starts. The blueprint supplies the marker, the
 * configuration and the start place; by the cutting's id the initialiser loads the atlas and
 * spreads it over further components. Initialisers that read those components have to run after
 * this one. The tolerances are worked out once, from the atlas and the remote configuration
 * together.
 */
#include "puzzle/play/level.hpp"

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/blueprint_world.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "puzzle/play/find_single.hpp"

namespace jigsaw::inline puzzle {
namespace {

class InitializerLevelAtlas final : public IEcsInitializer {
public:
    InitializerLevelAtlas(EcsWorld& world, IProviderAtlasPuzzle& providerAtlas,
                          IProviderValue<ConfigScreenGame>& config)
        : _world(world), _providerAtlas(providerAtlas), _config(config) {}

    void OnAwake() override {
        _filterLevel = _world.Filter().With<MarkerLevel>();
        Initialize();
    }

    void Initialize() {
        const EcsEntity level = FindSingle(_filterLevel, "entityLevel");
        // With no level, which FindSingle has logged by now, nothing is loaded and none of the
        // components below is set.
        if (!level) return;
        const auto atlas = ProvideModelAtlasPuzzle(level);
        level.Set(ComponentLevelAtlas{atlas});
        level.Set(GetComponentTolerance(*atlas));
        level.Set(ComponentLevelCountPuzzles{atlas->CountPuzzles()});
        level.Set(ComponentLevelStrategyAdjacentIndexes{atlas->StrategyAdjacentIndexes()});
        // The span points into the atlas and owns nothing, so it is valid only while the atlas
        // lives.
        level.Set(ComponentLevelCellsRaw{atlas->Cells()});
    }

private:
    /// Held by the world, which lets go of it as it ends.
    std::shared_ptr<const IModelAtlasLevel> ProvideModelAtlasPuzzle(EcsEntity level) const {
        const std::string& cuttingId = level.Get<ComponentConfigLevel>().optionsSetupPuzzle.cuttingId;
        return _providerAtlas.LoadAtlasPuzzle(cuttingId, &_world);
    }

    /// The configuration as it is now: a later change leaves a running puzzle be.
    ComponentLevelTolerancePositions GetComponentTolerance(const IModelAtlasLevel& atlas) const {
        const ConfigScreenGame config = _config.Value();
        const double exact = atlas.TolerancePositions();
        // On the grid all three distances are the atlas's own. In free movement two of them depend
        // on the cell: with a share of 0.25 and a cell 200 units wide, groups connect from 50
        // units. The width alone decides, although the distances hold on both axes.
        if (config.activeAlignOnGrid) return {exact, exact, exact};
        const float cell = atlas.SizeCellBase().x;
        return {.tolerancePositionConnect = config.freeMovementConnectPercent * cell,
                .tolerancePositionMove = exact,
                .tolerancePositionBlock = config.freeMovementBlockPercent * cell};
    }

    EcsWorld& _world;
    IProviderAtlasPuzzle& _providerAtlas;
    IProviderValue<ConfigScreenGame>& _config;
    EcsFilter _filterLevel;
};

}  // namespace

void ComponentConfigLevel::Describe(Fields<ComponentConfigLevel>& fields) {
    fields("optionsSetupPuzzle", &ComponentConfigLevel::optionsSetupPuzzle);
    fields("levelId", &ComponentConfigLevel::levelId);
}

void ComponentLevelStartPlace::Describe(Fields<ComponentLevelStartPlace>& fields) {
    fields("Placement", &ComponentLevelStartPlace::Placement);
}

EcsEntity FindLevel(EcsWorld& world) {
    return FindSingle(world.Filter().With<MarkerLevel>(), "entityLevel");
}

void InstallerSystemsLevelCore::InstallBindings(Container& container) {
    // The cleanups take away only the cells and the atlas; tolerances, piece count and adjacency
    // strategy stay for play.
    BindSystems<SystemCleanup<ComponentLevelCellsRaw>, SystemCleanup<ComponentLevelAtlas>,
                InitializerLevelAtlas>(container);
}

using ContainerBlueprintMarkerLevel = ContainerBlueprintComponent<MarkerLevel>;
using ContainerBlueprintComponentConfigLevel = ContainerBlueprintComponent<ComponentConfigLevel>;
using ContainerBlueprintComponentLevelStartPlace = ContainerBlueprintComponent<ComponentLevelStartPlace>;
JIGSAW_TYPE(ContainerBlueprintMarkerLevel);
JIGSAW_TYPE(ContainerBlueprintComponentConfigLevel);
JIGSAW_TYPE(ContainerBlueprintComponentLevelStartPlace);

}  // namespace jigsaw::inline puzzle
