/*
 * Merges groups of pieces in three stages, each handing requests to the next. Signals that a piece
 * was aligned, shown or turned become requests to look for neighbours; the search turns each
 * fitting pair into a merge request; the merge gathers these in a strategy and moves the pieces.
 * The search changes no group itself, so it sees the groups as they stood before the merges it
 * asks for. The registry of groups, built at start from the group number that each piece carries,
 * moves the pieces, while the code here writes the new group onto them.
 */
#include "puzzle/board/assembly/connect.hpp"

#include <algorithm>
#include <cmath>

#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/core/ordered_map.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/strategy_merge_groups.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/level.hpp"

namespace jigsaw::inline puzzle {
namespace {

/// Tells the pieces which group they are in.
void MarkMembers(const IModelGroupPuzzles& group) {
    // An empty or single group needs no marks. This also covers the shared empty group that a
    // failed lookup gives.
    if (group.Count() < 2) return;
    // Taken over the whole group before the loop changes the marks. One border piece is enough:
    // when a single loose piece joins a frame of five, all six end up marked.
    const bool isBorder =
        std::ranges::any_of(group.GetPuzzles(), &EcsEntity::Has<ComponentPuzzleInBorderGroup>);
    for (const EcsEntity& piece : group.GetPuzzles()) {
        // The registry moves pieces between its lists without touching this component. Left at the
        // old number, a lookup by piece would search for the absorbed group and find the empty
        // one.
        piece.Set(ComponentPuzzleGroup{group.IdGroup()});
        piece.Set<ComponentPuzzleGrouped>();
        piece.Toggle<ComponentPuzzleInBorderGroup>(isBorder);
    }
}

class InitializerPuzzleGroups final : public IEcsInitializer {
public:
    InitializerPuzzleGroups(EcsWorld& world, IProviderValue<ConfigScreenGame>& providerValueConfig)
        : _world(world), _config(providerValueConfig) {}

    void OnAwake() override {
        const auto groups = std::make_shared<ContainerPuzzlesGroups>(_config);
        for (const EcsEntity piece : _world.Filter().With<MarkerPuzzle>()) {
            groups->AddPuzzle(piece.Get<ComponentPuzzleGroup>().group, piece);
        }
        // Marking waits until all pieces are added, because both the count and the border mark
        // depend on the complete group.
        for (const GroupPuzzles& group : groups->GetGroups()) MarkMembers(*group);
        _world.CreateEntity(MarkerContainerPuzzlesGroups{}, ComponentContainerPuzzlesGroups{groups});
    }

private:
    EcsWorld& _world;
    IProviderValue<ConfigScreenGame>& _config;
};

// Translates three kinds of signal into one kind of request. A piece that matches two filters in a
// frame is asked for twice.
class SystemRequestConnectNeighbours final : public IEcsSystem {
public:
    explicit SystemRequestConnectNeighbours(EcsWorld& world)
        : _world(world),
          _aligned(world.Filter().With<SignalPuzzleAlignedOnAssembly>()),
          _shown(world.Filter()
                     .With<SignalChangeObjectActive, ComponentObjectActive, ComponentPuzzleOnAssembly>()),
          _turned(world.Filter().With<SignalSyncedPuzzleRotation>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _aligned) {
            // Only an alignment chooses which side survives; the two loops below pass true, so
            // there the piece's own group is the one to keep.
            _world.Publish(
                RequestTryConnectNeighbours{piece, piece.Has<SignalPuzzleAlignedInitially>(),
                                            piece.Get<SignalPuzzleAlignedOnAssembly>().IsAlignedAsMain});
        }
        // The filter also demands the active and on-board components, so a change that hides a
        // piece asks for nothing.
        for (const EcsEntity piece : _shown) {
            _world.Publish(
                RequestTryConnectNeighbours{piece, piece.Get<SignalChangeObjectActive>().initial, true});
        }
        for (const EcsEntity piece : _turned) {
            _world.Publish(
                RequestTryConnectNeighbours{piece, piece.Get<SignalSyncedPuzzleRotation>().Initial, true});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _aligned;
    EcsFilter _shown;
    EcsFilter _turned;
};

class SystemPuzzleConnect final : public IEcsSystem {
public:
    explicit SystemPuzzleConnect(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        const EcsEntity level = FindLevel(_world);
        // Without a level there is no tolerance to test with, and the requests are not consumed
        // here.
        if (!level) return;
        for (const auto& request : _world.Consume<RequestTryConnectNeighbours>()) {
            const double tolerance = level.Get<ComponentLevelTolerancePositions>().tolerancePositionMove;
            // Groups stay as they are during this loop. A piece of group 5 with two fitting
            // neighbours in group 7 therefore asks twice for the same merge, and both pairs get
            // their signal.
            for (const EcsEntity& neighbour :
                 ExtensionsPuzzleGroups::GetNotConnectedNeighbourPuzzles(request.EntityPuzzle, tolerance)) {
                Connect(request, neighbour);
            }
        }
    }

private:
    // By default the piece's group is absorbed. With the piece in 4 and the neighbour in 9 the
    // request reads 4 into 9; with IsMergedTo it reads 9 into 4.
    void Connect(const RequestTryConnectNeighbours& request, const EcsEntity& neighbour) {
        const EcsEntity& piece = request.EntityPuzzle;
        int absorbed = piece.Get<ComponentPuzzleGroup>().group;
        int survivor = neighbour.Get<ComponentPuzzleGroup>().group;
        if (request.IsMergedTo) std::swap(absorbed, survivor);
        _world.Publish(RequestMergeGroups{absorbed, survivor, request.InitialMerge, piece});
        piece.Set<SignalPuzzleRequestedConnection>();
        neighbour.Set<SignalPuzzleRequestedConnection>();
    }

    EcsWorld& _world;
};

class SystemMergeGroups final : public IEcsSystem {
public:
    SystemMergeGroups(EcsWorld& world, IStrategyMergeGroups& strategy) : _world(world), _strategy(strategy) {}

    void OnUpdate(float) override {
        IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;

        // A set, so that a survivor named by several results raises a single event.
        _bufMergedGroups.clear();
        _strategy.BeginMerge();
        bool isInitial = false;
        // All requests go in before any result is read, so that merges sharing a group can be
        // settled together.
        for (const RequestMergeGroups& request : _world.Consume<RequestMergeGroups>()) {
            _strategy.AddGroupsToMerge(request.GroupA, request.GroupB);
            // One initial request marks every event of this update as initial, which silences the
            // sound and pulse of a join for all of them.
            isInitial |= request.InitialMerge;
        }
        for (const auto [from, to] : _strategy.GetResultMergeGroups()) {
            if (from != to) {
                // The move comes first: MarkMembers must see the joined list to count it and to
                // find a border piece from either side.
                groups->MovePuzzlesToGroup(from, to);
                MarkMembers(*groups->GetGroupOrEmpty(to));
            }
            _bufMergedGroups.insert(to);
        }
        // One for each set, also for one whose groups were one already.
        for (const int id : _bufMergedGroups) _world.Raise(EventGroupsMerged{id, isInitial});
        _strategy.EndMerge();
    }

private:
    EcsWorld& _world;
    IStrategyMergeGroups& _strategy;
    OrderedSet<int> _bufMergedGroups;
};

}  // namespace

bool ExtensionsPuzzleGroups::ArePuzzlesCurrentNeighbours(EcsEntity entityPuzzleA, EcsEntity entityPuzzleB,
                                                         double tolerancePositions) {
    // Compared exactly, without a tolerance, so pieces turned alike must hold the very same
    // number.
    if (entityPuzzleA.Get<ComponentPuzzleRotation>().rotation !=
        entityPuzzleB.Get<ComponentPuzzleRotation>().rotation) {
        return false;
    }
    const Vector2 a = GetPositionAssembly(entityPuzzleA);
    const Vector2 b = GetPositionAssembly(entityPuzzleB);
    const Vector2 delta = ExtensionsCore::GetActualDeltaBindPosition(entityPuzzleA, entityPuzzleB);
    // In double precision, so that an error of exactly the tolerance counts as within it.
    const auto within = [tolerancePositions](double from, double to, double expected) {
        // Each axis is tested alone. With positions 3.05 and 2, an expected distance of 1 and a
        // tolerance of 0.1, the error is 0.05 and passes. Errors of 0.08 on both axes pass too, as
        // they are not added up.
        return std::abs(from - to - expected) <= tolerancePositions;
    };
    return within(a.x, b.x, delta.x) && within(a.y, b.y, delta.y);
}

const std::vector<EcsEntity>& ExtensionsPuzzleGroups::GetNeighboursInPictureOnAssembly(
    EcsEntity entityPuzzle) {
    return entityPuzzle.Get<ComponentPuzzleNeighbours>().Neighbours;
}

std::vector<EcsEntity> ExtensionsPuzzleGroups::GetNotConnectedNeighbourPuzzles(EcsEntity entityPuzzle,
                                                                               double tolerancePositions) {
    // The requests for aligned and turned pieces do not check that the piece is on the board, so
    // it is checked here.
    if (!entityPuzzle.Has<ComponentPuzzleOnAssembly>()) return {};
    const int group = entityPuzzle.Get<ComponentPuzzleGroup>().group;
    std::vector<EcsEntity> joinable;
    for (const EcsEntity& neighbour : GetNeighboursInPictureOnAssembly(entityPuzzle)) {
        // The cheap tests come first, so positions are compared just for shown pieces on the board
        // that belong to another group.
        if (neighbour.Get<ComponentPuzzleGroup>().group != group && neighbour.Has<ComponentObjectActive>() &&
            neighbour.Has<ComponentPuzzleOnAssembly>() &&
            ArePuzzlesCurrentNeighbours(entityPuzzle, neighbour, tolerancePositions)) {
            joinable.push_back(neighbour);
        }
    }
    return joinable;
}

void InstallerSystemsAssemblyRequestConnect::InstallBindings(Container& container) {
    BindSystems<SystemRequestConnectNeighbours>(container);
}

void InstallerSystemsAssemblyPuzzleGroups::InstallBindings(Container& container) {
    container.Bind<StrategyMergeGroups>().As<IStrategyMergeGroups>();
    // The list puts the cleanup ahead of the system that sets the signal, and the search ahead of
    // the merge that consumes its requests.
    BindSystems<InitializerPuzzleGroups, SystemCleanup<SignalPuzzleRequestedConnection>, SystemPuzzleConnect,
                SystemMergeGroups>(container);
}

}  // namespace jigsaw::inline puzzle
