/*
 * Creates the board's entities from the scene's rectangles and converts sizes and positions
 * between the board and the world. When a level awakes, the initializer wraps the viewport, the
 * board and the field layout in entities and marks the board's one, which FindAssembly later looks
 * up. Sizes and positions are computed from the rectangles' current state at each call, so results
 * go stale once the layout or the zoom changes.
 */
#include "puzzle/board/assembly/view_assembly.hpp"

#include "app/values/provider_value.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "puzzle/atlas/atlas.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "puzzle/play/find_single.hpp"
#include "puzzle/play/level.hpp"

namespace jigsaw::inline puzzle {
namespace {

class InitializerAssembly final : public IEcsInitializer {
public:
    InitializerAssembly(EcsWorld& world, ViewAssembly& viewAssembly,
                        IProviderValue<ConfigScreenGame>& providerValueConfigGame)
        : _world(world), _view(viewAssembly), _config(providerValueConfigGame) {}

    void OnAwake() override {
        const EcsEntity level =
            FindSingle(_world.Filter().With<MarkerLevel, ComponentLevelAtlas>(), "entityLevel");
        // Without a level no board entity is made, so FindAssembly finds none and its callers must
        // cope with that.
        if (!level) return;

        const EcsEntity viewport =
            ExtensionsTransformable::CreateEntityTransformable(_world, *_view.rectLayoutViewport, true);
        const EcsEntity board =
            ExtensionsTransformable::CreateEntityTransformable(_world, *_view.rectLayout, true);
        const EcsEntity fieldLayout =
            ExtensionsTransformable::CreateEntityTransformable(_world, *_view.rectLayoutFieldLayout, true);
        // The setting is copied here once, so a later change of the configuration does not reach
        // this board.
        board.Set(MarkerAssembly{viewport, fieldLayout, _config.Value().activeAlignOnGrid});
        board.Set(ComponentStrategyAlignedPosition{
            level.Get<ComponentLevelAtlas>().ModelAtlasLevel->StrategyAlignedPosition()});
    }

private:
    EcsWorld& _world;
    ViewAssembly& _view;
    IProviderValue<ConfigScreenGame>& _config;
};

}  // namespace

JIGSAW_TYPE(ViewAssembly);

void ViewAssembly::Describe(Fields<ViewAssembly>& fields) {
    fields("rectLayout", &ViewAssembly::rectLayout).Required();
    fields("rectLayoutScale", &ViewAssembly::rectLayoutScale).Required();
    fields("rectLayoutViewport", &ViewAssembly::rectLayoutViewport).Required();
    fields("rectLayoutFieldLayout", &ViewAssembly::rectLayoutFieldLayout).Required();
}

Vector2 ViewAssembly::GetSizeViewPuzzle(EcsEntity entityPuzzle) const {
    // The cell is stored as a fraction of the board: (0.1, 0.2) on a board of 800 by 600 gives 80
    // by 120.
    return entityPuzzle.Get<ComponentPuzzleSizeAssembly>().SizeCellRelative * rectLayout->Size();
}

Vector2 ViewAssembly::GetSizeViewPuzzleScaled(EcsEntity entityPuzzle) const {
    return GetSizeViewPuzzle(std::move(entityPuzzle)) * rectLayoutScale->LocalScale();
}

JIGSAW_TYPE(InstallerViewAssembly);

void InstallerViewAssembly::Describe(Fields<InstallerViewAssembly>& fields) {
    fields("viewAssembly", &InstallerViewAssembly::viewAssembly).Required();
}

void InstallerViewAssembly::InstallBindings(Container& container) {
    viewAssembly.Bind(container).As<IViewAssembly, ViewAssembly>();
}

EcsEntity FindAssembly(EcsWorld& world) {
    return FindSingle(world.Filter().With<MarkerAssembly>(), "entityAssembly");
}

Vector2 ExtensionsAssembly::PositionWorldFromRelative(EcsEntity viewZoneAlign, Vector2 positionRelative) {
    const RectTransform& board = *viewZoneAlign.Get<ComponentRectNode>().rectNode;
    // Shifts the origin from the lower left corner to the pivot, which must be the centre. On a
    // board of 800 by 600, (0.75, 0.5) becomes (600, 300), then (200, 0) in local units, before
    // the transform takes it to the world.
    return board.TransformPoint(board.Size() * positionRelative - board.Size() / 2);
}

Vector2 ExtensionsAssembly::PositionRelativeFromWorld(EcsEntity viewZoneAlign, Vector2 positionWorld) {
    const RectTransform& board = *viewZoneAlign.Get<ComponentRectNode>().rectNode;
    // Undoes PositionWorldFromRelative step by step: local (200, 0) becomes (600, 300), then
    // (0.75, 0.5). The rectangle must have a width and a height other than zero, as both are
    // divisors.
    return (board.InverseTransformPoint(positionWorld) + board.Size() / 2) / board.Size();
}

void InstallerSystemsViewAssembly::InstallBindings(Container& container) {
    BindSystems<InitializerAssembly>(container);
}

}  // namespace jigsaw::inline puzzle
