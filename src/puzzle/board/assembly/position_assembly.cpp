/*
 * Carries moves given in board coordinates over to world space and reads the result back. The
 * update system consumes the requests, publishes their world counterparts and leaves a
 * ComponentPositionAssemblyAnimation on the piece as the record of its target. The sync system
 * wakes on a changed world position and either settles the piece on that target or converts the
 * world position. The two have separate installers, and the view has to move between them for the
 * write-back to fall in the same frame.
 */
#include "puzzle/board/assembly/position_assembly.hpp"

#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/pieces/piece.hpp"

namespace jigsaw::inline puzzle {
namespace {

class InitializerPuzzleAssembly final : public IEcsInitializer {
public:
    explicit InitializerPuzzleAssembly(EcsWorld& world) : _pieces(world.Filter().With<MarkerPuzzle>()) {}

    void OnAwake() override {
        // A piece that already has a board position keeps it.
        for (const EcsEntity piece : _pieces) piece.GetOrAdd<ComponentPositionAssembly>();
    }

private:
    EcsFilter _pieces;
};

/// Runs while play is held too, for the pieces that a new layout puts back in place; the moves that it
/// starts wait for their animation, which stands still until play goes on.
class SystemUpdatePositionAssembly final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemUpdatePositionAssembly(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        const EcsEntity board = FindAssembly(_world);
        // Returns before Consume, so no request is taken while there is no board to convert its
        // target with.
        if (!board) return;

        for (const auto& [piece, target] : _world.Consume<RequestUpdatePositionAssembly>()) {
            // Left running, an earlier move would carry the view off again.
            piece.Remove<ComponentAnimationPosition>();
            _world.Publish(RequestUpdatePositionWorld{
                piece, ExtensionsAssembly::PositionWorldFromRelative(board, target)});
            // Immediately lets the sync step settle the piece at its next world change without
            // looking for a running animation.
            piece.Set(ComponentPositionAssemblyAnimation{.PositionAssemblyTo = target, .Immediately = true});
        }
        // Handled after the immediate requests, so for a piece with both in one frame the animated
        // target is the one recorded last.
        for (const auto& request : _world.Consume<RequestAnimatePositionAssembly>()) {
            _world.Publish(RequestAnimatePositionWorld{
                request.entity,
                ExtensionsAssembly::PositionWorldFromRelative(board, request.positionAssemblyTo),
                DurationOf(request), PathOf(request, board)});
            // Immediately stays false, so the sync step waits until ComponentAnimationPosition is
            // gone.
            request.entity.Set(
                ComponentPositionAssemblyAnimation{.PositionAssemblyTo = request.positionAssemblyTo});
        }
    }

private:
    // Applies to durations scaled by distance; a fixed duration is passed on as given.
    static constexpr float DurationMinSec = 0.08f;

    static float DurationOf(const RequestAnimatePositionAssembly& request) {
        if (!request.useDurationForDistance) return request.duration;
        // Measured from the last synced board position, so a piece caught in mid-move counts from
        // where it is now.
        const float distance = Distance(GetPositionAssembly(request.entity), request.positionAssemblyTo);
        // With a duration of 0.2 for a distance of 100, a move of 50 takes 0.1 s, while a move of
        // 10 would take 0.02 s and is raised to 0.08 s. distanceForDuration is the divisor and
        // must be positive.
        return std::max(DurationMinSec, distance * request.duration / request.distanceForDuration);
    }

    static std::shared_ptr<IProviderPositionAnimation> PathOf(const RequestAnimatePositionAssembly& request,
                                                              const EcsEntity& board) {
        if (!request.useCirclePath) return nullptr;
        const auto arc = std::make_shared<ProviderPositionAnimationCircle>();
        // The centre comes in board coordinates, but the animation runs in world space.
        arc->OnSpawn(ExtensionsAssembly::PositionWorldFromRelative(board, request.positionPathAround));
        return arc;
    }

    EcsWorld& _world;
};

/// Runs while play is held too, so that a piece put back in place under the dialog keeps its board position.
/// Its signals outlive the held frames, and the systems that read them see them once play goes on.
class SystemSyncPositionAssembly final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemSyncPositionAssembly(EcsWorld& world)
        : _world(world), _moved(world.Filter().With<MarkerPuzzle, SignalChangedPositionWorld>()) {}

    void OnUpdate(float) override {
        if (_moved.IsEmpty()) return;
        const EcsEntity board = FindAssembly(_world);
        if (!board) return;

        for (const EcsEntity piece : _moved) {
            const auto* move = piece.TryGet<ComponentPositionAssemblyAnimation>();
            // A recorded move counts as ended when it was immediate or when its animation is gone.
            // A piece still in flight, or moved with no request at all, takes the other branch.
            if (move && (move->Immediately || !piece.Has<ComponentAnimationPosition>())) {
                // The target is copied, not converted back from the world, so no rounding creeps
                // in. It is read before the Remove below, because move points into the component
                // that goes.
                piece.Set(ComponentPositionAssembly{move->PositionAssemblyTo});
                piece.Remove<ComponentPositionAssemblyAnimation>();
                piece.Set<SignalSyncedPositionAssembly>();
            } else {
                const Vector2 positionWorld = piece.Get<ComponentPositionWorld>().positionWorld;
                piece.Set(ComponentPositionAssembly{
                    ExtensionsAssembly::PositionRelativeFromWorld(board, positionWorld)});
            }
            piece.Set<SignalChangedPositionAssembly>();
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _moved;
};

}  // namespace

Vector2 GetPositionAssembly(const EcsEntity& entityPuzzle) {
    return entityPuzzle.Get<ComponentPositionAssembly>().positionAssembly;
}

// An align outranks a move: a piece at 0 that is moving to 10 and aligning to 8 will rest at 8.
Vector2 GetRestingPosition(EcsEntity entityPuzzle) {
    if (const auto* align = entityPuzzle.TryGet<ComponentPuzzleAligning>()) return align->PositionAssemblyTo;
    if (const auto* move = entityPuzzle.TryGet<ComponentPositionAssemblyAnimation>())
        return move->PositionAssemblyTo;
    return GetPositionAssembly(entityPuzzle);
}

void InstallerSystemsAssemblyCore::InstallBindings(Container& container) {
    BindSystems<InitializerPuzzleAssembly>(container);
}

void InstallerSystemsAssemblyUpdatePosition::InstallBindings(Container& container) {
    BindSystems<SystemUpdatePositionAssembly>(container);
}

void InstallerSystemsAssemblySyncPosition::InstallBindings(Container& container) {
    // The cleanups are listed ahead of the sync, so that signals set in one pass stay for their
    // readers and go just before the next pass sets new ones.
    BindSystems<SystemCleanup<SignalChangedPositionAssembly>, SystemCleanup<SignalSyncedPositionAssembly>,
                SystemSyncPositionAssembly>(container);
}

}  // namespace jigsaw::inline puzzle
