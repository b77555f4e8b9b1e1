/*
 * Slides groups of pieces to their aligned places on the board and tells the rest of the game when
 * they arrive. A drop by the player or a pull publishes `RequestAlignPuzzles`;
 * `SystemAlignPuzzles` turns it into a position and a rotation request per piece and notes the
 * target in `ComponentPuzzleAligning`. When pieces land, `SystemFireAlignGroupsCompleted` compares
 * them with that target and raises the completion events. A group's requested-align flag is set
 * along with the request and cleared when the group completes. Meanwhile `SystemInputOnAlign`
 * switches the input targets off and on again.
 */
#include "puzzle/board/assembly/align.hpp"

#include <algorithm>

#include "app/support/rect_layout.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "puzzle/atlas/grid_strategies.hpp"
#include "puzzle/board/assembly/groups_finished.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/level.hpp"

namespace jigsaw::inline puzzle {
namespace {

// Acts only on attachments that come from input and whose piece carries the drop signal. The place
// is worked out for that one piece, and the rest of the group follows by the same vector.
class SystemAlignGroupOnAttachZone final : public IEcsSystem {
public:
    explicit SystemAlignGroupOnAttachZone(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& [group, piece, fromInput] : _world.Scheduled<EventPuzzleGroupAttachedToZone>()) {
            const auto* drop = piece.TryGet<SignalPuzzleDroppedOnAssembly>();
            if (!fromInput || !drop) continue;
            // Without a board, which is reported, the aligned place counts as its corner.
            const EcsEntity board = FindAssembly(_world);
            const Vector2 aligned =
                board ? ExtensionsAlign::GetAlignedPosition(board, piece, *group) : Vector2{};

            group->SetRequestedAlign(true);
            _world.Publish(RequestAlignPuzzles{.ModelGroup = group,
                                               .VectorMoveAssembly = aligned - GetPositionAssembly(piece),
                                               .Immediately = drop->InitialAttachment,
                                               .InitialAlign = drop->InitialAttachment,
                                               .FromInput = true,
                                               .EntityPuzzleMoved = piece});
        }
    }

private:
    EcsWorld& _world;
};

// Handles one request per group and update: the first wins, and later ones for the same group are
// consumed and dropped, so that a piece never gets two targets at once.
class SystemAlignPuzzles final : public IEcsSystem {
public:
    explicit SystemAlignPuzzles(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        std::vector<GroupPuzzles> aligned;
        for (const RequestAlignPuzzles& request : _world.Consume<RequestAlignPuzzles>()) {
            const GroupPuzzles& group = request.ModelGroup;
            if (std::ranges::count(aligned, group) > 0) continue;
            Align(request);
            aligned.push_back(group);
        }
        // Raised once for all groups together, and not at all when there was nothing to align.
        if (!aligned.empty()) _world.Raise<EventAlignStarted>();
    }

private:
    static constexpr float DurationAnimatePosition = 0.1f;

    void Align(const RequestAlignPuzzles& request) {
        const IModelGroupPuzzles& group = *request.ModelGroup;
        Vector2 move = request.VectorMoveAssembly;
        // Corrects for what the group has moved since the request was made, so that its first
        // piece still ends where it was meant to. Measured at 0.40 with a move of 0.10, and now at
        // 0.42, it moves 0.10 + 0.40 - 0.42 = 0.08 and ends at 0.50.
        if (request.PositionMeasuredFrom)
            move += *request.PositionMeasuredFrom - GetPositionAssembly(group.GetFirst());

        for (const EcsEntity& piece : group.GetPuzzles()) {
            // One vector for the whole group keeps its pieces in place relative to each other.
            const Vector2 target = GetPositionAssembly(piece) + move;
            if (request.Immediately) {
                _world.Publish(RequestUpdatePositionAssembly{piece, target});
            } else {
                _world.Publish(RequestAnimatePositionAssembly{
                    .entity = piece, .positionAssemblyTo = target, .duration = DurationAnimatePosition});
            }
            _world.Publish(RequestUpdatePuzzleRotation{piece, group.GetRotationEuler(), request.InitialAlign,
                                                       request.Immediately, DurationAnimatePosition});
            // Must hold the same `target` as the request above: arrival is tested by exact
            // equality, which a value worked out in another way could miss by a rounding error.
            piece.Set(ComponentPuzzleAligning{target, request.InitialAlign, request.IsAlignedAsMain,
                                              request.FromInput, request.EntityPuzzleMoved});
        }
    }

    EcsWorld& _world;
};

class SystemFireAlignGroupsCompleted final : public IEcsSystem {
public:
    explicit SystemFireAlignGroupsCompleted(EcsWorld& world)
        : _world(world),
          _landed(world.Filter().With<ComponentPuzzleAligning, SignalSyncedPositionAssembly>()) {}

    void OnUpdate(float) override {
        // Without this, `allArrived` would stay true over an empty list, and `EventAlignCompleted`
        // would be raised in updates where nothing landed.
        if (_landed.IsEmpty()) return;
        if (!FindLevel(_world)) return;
        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;

        GroupsFinished<ComponentPuzzleAligning> finished(*groups);
        bool allArrived = true;
        for (const EcsEntity piece : _landed) {
            // What landed may be the move before the align. A landing writes its very target, so == tells.
            const auto& aligning = piece.Get<ComponentPuzzleAligning>();
            if (piece.Has<ComponentAnimationPosition>() ||
                GetPositionAssembly(piece) != aligning.PositionAssemblyTo) {
                // A single piece still on its way holds back `EventAlignCompleted`, but the others
                // are still signalled and counted towards their groups.
                allArrived = false;
                continue;
            }
            piece.Set(SignalPuzzleAlignedOnAssembly{aligning.IsAlignedAsMain});
            if (aligning.InitialAlign) piece.Set<SignalPuzzleAlignedInitially>();
            finished.Finish(piece);
        }

        if (allArrived) _world.Raise<EventAlignCompleted>();
        for (const auto& completed : finished.Reports<EventAlignGroupCompleted>()) {
            // Cleared before the event goes out, so that whoever hears it finds the group free for
            // a new request.
            completed.ModelGroupPuzzles->SetRequestedAlign(false);
            _world.Raise(completed);
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _landed;
};

/// Keeps the player's hands off pieces that are sliding into place.
class SystemInputOnAlign final : public IEcsSystem {
public:
    explicit SystemInputOnAlign(EcsWorld& world)
        : _world(world),
          _sliding(world.Filter().With<ComponentPuzzleAligning, ComponentAnimationPosition>()) {}

    void OnUpdate(float) override {
        if (!_world.Scheduled<EventAlignStarted>().IsEmpty()) {
            SetInput(false);
            // Stops here because the slides may only have been requested so far: an empty
            // `_sliding` does not yet mean that nothing will move. If an align has completed as
            // well, as one without a slide can, input may come back in this same update.
            if (_world.Scheduled<EventAlignCompleted>().IsEmpty()) return;
        }
        // The event alone would not do. A group that need not move completes while the one that is pulled to
        // it is still on its way, and an align whose move was replaced never completes.
        const bool isCompleted = !_world.Scheduled<EventAlignCompleted>().IsEmpty();
        // `_isOff` lets input return even when no completion event ever comes; `_sliding` keeps it
        // off while a piece is still animated towards its place.
        if ((isCompleted || _isOff) && _sliding.IsEmpty()) SetInput(true);
    }

private:
    void SetInput(bool value) {
        _isOff = !value;
        _world.Publish(RequestInputTargetsSetActive{.Value = value});
    }

    EcsWorld& _world;
    EcsFilter _sliding;
    bool _isOff = false;
};

}  // namespace

// Intersects board and viewport in world space, then converts the corners to the board's own
// units. Without an overlap the result is all zero, which the grid strategy takes as no limit.
Rect ExtensionsAlign::GetViewportAlign(EcsEntity entityAssembly) {
    const EcsEntity viewport = entityAssembly.Get<MarkerAssembly>().Viewport;
    Rect visible;
    if (!ExtensionsRectLayout::TryGetIntersection(entityAssembly.Get<ComponentRectNode>().WorldRect(),
                                                  viewport.Get<ComponentRectNode>().WorldRect(), visible)) {
        return {};
    }
    return Rect::FromMinMax(ExtensionsAssembly::PositionRelativeFromWorld(entityAssembly, visible.Min()),
                            ExtensionsAssembly::PositionRelativeFromWorld(entityAssembly, visible.Max()));
}

Vector2 ExtensionsAlign::GetAlignedPosition(EcsEntity entityAssembly, EcsEntity entityPuzzle,
                                            const IModelGroupPuzzles& modelGroupPuzzles) {
    return GetAlignedPosition(entityAssembly, entityPuzzle, modelGroupPuzzles.GetBindPositions(),
                              modelGroupPuzzles);
}

// The bounds are those of the unturned group, so their corners are turned about the picture's
// centre first. A turn can swap them: after a half turn, (0.1, 0.1) and (0.3, 0.2) become (0.9,
// 0.9) and (0.7, 0.8). `Min` and `Max` put them in order again, and the differences to `place`
// tell how far the group reaches to either side of the piece.
Vector2 ExtensionsAlign::GetAlignedPosition(EcsEntity entityAssembly, EcsEntity entityPuzzle,
                                            const GroupBindPositionBounds& bounds,
                                            const IModelGroupPuzzles& group) {
    constexpr Vector2 Center{0.5f, 0.5f};
    const Vector2 cornerA =
        ExtensionsCore::RotateVectorAround(bounds.PosMin, Center, group.GetRotationEuler());
    const Vector2 cornerB =
        ExtensionsCore::RotateVectorAround(bounds.PosMax, Center, group.GetRotationEuler());
    const Vector2 place = ExtensionsCore::GetActualBindPosition(entityPuzzle);
    return entityAssembly.Get<ComponentStrategyAlignedPosition>().StrategyAlignedPosition->GetAlignedPosition(
        GetPositionAssembly(entityPuzzle), place - Min(cornerA, cornerB), Max(cornerA, cornerB) - place,
        GetViewportAlign(entityAssembly), entityAssembly.Get<MarkerAssembly>().ActiveAlignOnGrid);
}

// Keeps the preferred piece while its position is in view, otherwise takes the one nearest to the
// visible part. With 0.2 to 0.6 visible along an axis, a piece at 0.1 is 0.1 away and beats one at
// 0.75, which is 0.15 away.
EcsEntity GetPuzzleToAlignBy(EcsEntity entityAssembly, const IModelGroupPuzzles& group, EcsEntity preferred) {
    const Rect visible = ExtensionsAlign::GetViewportAlign(entityAssembly);
    // The test for an empty group also guards the search below, since `std::ranges::min` needs at
    // least one element.
    if (visible.Contains(GetPositionAssembly(preferred)) || group.Count() == 0) return preferred;
    return std::ranges::min(group.GetPuzzles(), {}, [&](const EcsEntity& piece) {
        const Vector2 position = GetPositionAssembly(piece);
        return Distance(position, Clamp(position, visible.Min(), visible.Max()));
    });
}

// The group needs a first piece, which supplies both the world and the reference position. That
// position is recorded now, because the group may have moved by the time the request is consumed.
void RequestPull(const GroupPuzzles& group, Vector2 vectorMove, bool isAlignedAsMain) {
    const EcsEntity first = group->GetFirst();
    group->SetRequestedAlign(true);
    first.World().Publish(RequestAlignPuzzles{.ModelGroup = group,
                                              .VectorMoveAssembly = vectorMove,
                                              .IsAlignedAsMain = isAlignedAsMain,
                                              .PositionMeasuredFrom = GetPositionAssembly(first)});
}

// Gives a board only in an update where a group has finished aligning or turning, and only if the
// board does not align on the grid. Otherwise the entity is empty, which callers must test for.
EcsEntity FindBoardToPullOn(EcsWorld& world) {
    if (world.Scheduled<EventAlignGroupCompleted>().IsEmpty() &&
        world.Scheduled<EventPuzzleGroupRotationCompleted>().IsEmpty())
        return {};
    const EcsEntity board = FindAssembly(world);
    if (!board || board.Get<MarkerAssembly>().ActiveAlignOnGrid) return {};
    return board;
}

void InstallerSystemsAssemblyAlignPuzzle::InstallBindings(Container& container) {
    // The cleanups are listed ahead of the system that sets the two signals, so in that order a
    // signal outlasts the update's own cleanup and remains for the systems that follow.
    BindSystems<SystemAlignGroupOnAttachZone, SystemAlignPuzzles,
                SystemCleanup<SignalPuzzleAlignedOnAssembly>, SystemCleanup<SignalPuzzleAlignedInitially>,
                SystemFireAlignGroupsCompleted>(container);
}

void InstallerSystemsInputOnAlign::InstallBindings(Container& container) {
    BindSystems<SystemInputOnAlign>(container);
}

}  // namespace jigsaw::inline puzzle
