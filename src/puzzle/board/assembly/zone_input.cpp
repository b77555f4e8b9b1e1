/*
 * Moves pieces between zones, a whole group at a time, and announces the moves through signals and
 * events. A drag start or a detach request clears the group's ComponentInputZoneContainedIn and
 * asks for its pieces to go under the free parent; a drag end or an attach request fills it again.
 * A piece dropped while it is still animated carries ComponentInputTargetWaitToAttach and is tried
 * again in later updates. Free pieces are meanwhile matched against the zones they pass over. The
 * order of the zone kinds decides which one takes a piece.
 */
#include "puzzle/board/assembly/zone_input.hpp"

#include <algorithm>

#include "ecs/input/drag.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "ecs/world/missing_entity.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/board/assembly/view_zone_input.hpp"
#include "puzzle/pieces/piece.hpp"

namespace jigsaw::inline puzzle {
namespace {

using Zones = std::vector<IContainerZoneInput*>;

/// Null when no kind has that zone.
IContainerZoneInput* FindKind(const Zones& zones, const std::string& zoneId) {
    const auto found =
        std::ranges::find_if(zones, [&](const auto* kind) { return kind->ContainsZone(zoneId); });
    return found == zones.end() ? nullptr : *found;
}

/// Empty while the piece is in none.
std::string ZoneOf(const EcsEntity& piece) {
    // A piece that was never attached and one that is free now give the same answer.
    return piece.GetOrDefault<ComponentInputZoneContainedIn>().zoneId.value_or("");
}

/// Whether `ZoneOf` is not empty, without copying it: every dragged piece asks in every frame.
bool IsInZone(const EcsEntity& piece) {
    const auto* contained = piece.TryGet<ComponentInputZoneContainedIn>();
    return contained && contained->zoneId && !contained->zoneId->empty();
}

// Sends the pieces to their zones when the level starts. It only publishes requests, so the first
// attachment takes the same path through SystemZoneInputAttach as later ones.
class InitializerZoneInput final : public IEcsInitializer {
public:
    InitializerZoneInput(EcsWorld& world, IProviderConfigZoneInput& config)
        : _world(world), _config(config) {}

    void OnAwake() override {
        std::vector<EcsEntity> pieces = _world.Filter().With<MarkerPuzzle>().ToVector();
        // The requests are published in this order, so the pieces enter their zones by it. The
        // sort is stable, which leaves pieces of equal order as the filter gave them.
        std::ranges::stable_sort(pieces, {}, [](const EcsEntity& piece) {
            return piece.Get<ComponentPuzzleOrderInitial>().order;
        });
        for (const EcsEntity& piece : pieces) {
            const std::string saved = ZoneOf(piece);
            ExtensionRequest::PublishNextFrame(
                _world.Requests<RequestAttachToZoneInput>(),
                RequestAttachToZoneInput{.Entity = piece,
                                         .ZoneInputId = saved.empty() ? _config.GetZoneIdDefault() : saved,
                                         .InitialAttachment = true,
                                         .FromInput = false});
        }
    }

private:
    EcsWorld& _world;
    IProviderConfigZoneInput& _config;
};

// Frees the groups of pieces that are asked for by request or picked up by a drag.
class SystemZoneInputDetach final : public IEcsSystem {
public:
    SystemZoneInputDetach(EcsWorld& world, Zones zones, IProviderConfigZoneInput& config)
        : _world(world),
          _zones(std::move(zones)),
          _config(config),
          _pickedUp(world.Filter().With<MarkerInputZoneTarget, SignalPointerDragStart>()) {}

    void OnUpdate(float) override {
        for (const auto& request : _world.Consume<RequestDetachFromZoneInput>()) Detach(request.Entity);
        for (const EcsEntity piece : _pickedUp) {
            // A piece caught again before its drop has landed must not land in the player's hand.
            piece.Remove<ComponentInputTargetWaitToAttach>();
            // The pending zone was written to the whole group when the drop began to wait, so it
            // must be taken back from the whole group, not just from the piece in the hand.
            if (const IContainerPuzzlesGroups* groups = FindGroups(_world)) {
                for (const EcsEntity& member : groups->GetGroup(piece)->GetPuzzles()) {
                    member.Remove<ComponentInputZoneAwaited>();
                }
            }
            Detach(piece);
        }
    }

private:
    void Detach(const EcsEntity& piece) {
        IContainerZoneInput* kind = FindKind(_zones, ZoneOf(piece));
        const IContainerPuzzlesGroups* groups = kind ? FindGroups(_world) : nullptr;
        // Nothing happens when no kind has the piece's zone, as with a piece that is already free.
        // A repeated detach therefore sends no second signal or event.
        if (!groups) return;

        const GroupPuzzles group = groups->GetGroup(piece);
        for (const EcsEntity& member : group->GetPuzzles()) {
            kind->DetachPuzzle(member);
            // Must come before the component is cleared in the next step, because the signal takes
            // the zone's id from it.
            member.Set(SignalDetachedFromZone{ZoneOf(member)});
            member.Set(ComponentInputZoneContainedIn{});
            _world.Publish(RequestUpdateParent{member, &_config.GetTransformZoneMove()});
        }
        // Raised once for the group, after the loop, so that listeners find all of its pieces
        // free.
        _world.Raise(EventPuzzleGroupDetachedFromZone{group});
    }

    EcsWorld& _world;
    Zones _zones;
    IProviderConfigZoneInput& _config;
    EcsFilter _pickedUp;
};

/// A release while input is off, as during another piece's align, ends no drag. A piece would hang in the
/// air, and a tray item would misjudge the next pull.
class SystemEndAbandonedDrag final : public IEcsSystem {
public:
    explicit SystemEndAbandonedDrag(EcsWorld& world)
        : _abandoned(world.Filter()
                         .With<MarkerInputTarget, ComponentPointerDragging>()
                         .Without<ComponentPointerHeld, ComponentSimulateDrag>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity target : _abandoned) {
            const auto& drag = target.Get<ComponentPointerDragging>();
            // The reference points into the component, so its values are copied into the signal
            // before the component is removed. A target with MarkerInputZoneTarget then passes for
            // dropped in SystemZoneInputAttach, just as after an ordinary release.
            target.Set(SignalPointerDragEnd{drag.positionDragScreen, drag.PositionOffsetFromEntity});
            target.Remove<ComponentPointerDragging>();
        }
    }

private:
    EcsFilter _abandoned;
};

// Puts groups into zones, both on request and after a drop. Requests name their zone, while for a
// drop the kinds are asked which of them takes the piece.
class SystemZoneInputAttach final : public IEcsSystem {
public:
    SystemZoneInputAttach(EcsWorld& world, Zones zones)
        : _world(world),
          _zones(std::move(zones)),
          _dropped(world.Filter().With<MarkerInputZoneTarget, SignalPointerDragEnd>()),
          _waiting(world.Filter()
                       .With<MarkerInputZoneTarget, ComponentInputTargetWaitToAttach>()
                       .Without<SignalPointerDragEnd>()) {}

    void OnUpdate(float) override {
        for (const RequestAttachToZoneInput& request : _world.Consume<RequestAttachToZoneInput>()) {
            if (IContainerZoneInput* kind = FindKind(_zones, request.ZoneInputId)) {
                AttachToZoneInternal(*kind, request);
            } else {
                // The request is already consumed, so one for an unknown zone is reported and not
                // tried again.
                RirEreruv::Exception("Can't attach puzzle to zone " + request.ZoneInputId);
            }
        }
        // A dropped piece that still moves gets its wait mark in this loop. The second filter
        // leaves out pieces with SignalPointerDragEnd, so the same piece is not tried twice in one
        // update.
        for (const EcsEntity piece : _dropped) TryAttachOrWait(piece);
        for (const EcsEntity piece : _waiting) TryAttachOrWait(piece);
    }

private:
    void TryAttachOrWait(const EcsEntity& piece) {
        const bool isMoving =
            piece.Has<ComponentAnimationPosition>() || piece.Has<ComponentAnimationRotation>();
        if (isMoving) return Await(piece);
        // Removed before the attempt, whatever its outcome. If no kind takes the piece it stays
        // free and is not tried again until another drop or request.
        piece.Remove<ComponentInputTargetWaitToAttach>();
        AttachPuzzle(piece);
    }

    /// The first kind that takes the dropped piece gets its group.
    void AttachPuzzle(const EcsEntity& piece) {
        if (const auto taking = FindTaking(piece, piece.Get<ComponentPositionWorld>().positionWorld)) {
            AttachToZoneInternal(*taking->first,
                                 {.Entity = piece, .ZoneInputId = taking->second, .FromInput = true});
        }
    }

    /// Decides now what the group enters once its move has ended.
    void Await(const EcsEntity& piece) {
        // Runs in each update while the piece moves, so the stored zone and places follow a goal
        // that changes on the way. The mark is set before the check below: even without groups or
        // a board the piece goes on waiting. On landing, AttachPuzzle asks the kinds again with
        // the position that the piece then has.
        piece.Set<ComponentInputTargetWaitToAttach>();
        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        const EcsEntity board = FindAssembly(_world);
        if (!groups || !board) return;
        const auto taking = FindTaking(
            piece, ExtensionsAssembly::PositionWorldFromRelative(board, GetRestingPosition(piece)));
        for (const EcsEntity& member : groups->GetGroup(piece)->GetPuzzles()) {
            // The zone is the dropped piece's for the whole group, but each member keeps its own
            // resting place. When no kind would take the piece, the id is left blank.
            member.Set(ComponentInputZoneAwaited{taking ? taking->second : "", GetRestingPosition(member)});
        }
    }

    std::optional<std::pair<IContainerZoneInput*, std::string>> FindTaking(const EcsEntity& piece,
                                                                           Vector2 positionWorld) const {
        // The first kind that answers wins, so a kind that takes everything would hide those after
        // it.
        for (IContainerZoneInput* kind : _zones) {
            if (std::optional<std::string> zoneId = kind->CanAttachPuzzle(piece, positionWorld)) {
                return std::pair{kind, std::move(*zoneId)};
            }
        }
        return std::nullopt;
    }

    /// The whole group of the request's piece enters the zone.
    void AttachToZoneInternal(IContainerZoneInput& kind, const RequestAttachToZoneInput& request) {
        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;

        const GroupPuzzles group = groups->GetGroup(request.Entity);
        for (const EcsEntity& member : group->GetPuzzles()) {
            AttachOneEntity(kind, member, request.ZoneInputId, request.InitialAttachment);
        }
        // Raised after the loop, when the whole group is in the zone. It names the piece that was
        // moved, which listeners could not tell from the group alone.
        _world.Raise(EventPuzzleGroupAttachedToZone{group, request.Entity, request.FromInput});
    }

    static void AttachOneEntity(IContainerZoneInput& kind, const EcsEntity& member, const std::string& zoneId,
                                bool initialAttachment) {
        // The kind is called while ComponentInputZoneContainedIn still holds the former state, and
        // the signals are set only after it has taken the piece.
        kind.AttachPuzzle(member, zoneId);
        member.Remove<ComponentInputZoneAwaited>();
        const auto* before = member.TryGet<ComponentInputZoneContainedIn>();
        // Compares with the former zone, so it must precede the overwrite below. A piece loaded
        // with zone "1" and sent to "1" gets the signal. One that was detached from "1" and
        // dropped back there does not, since its component exists but holds no zone.
        if (!before || before->zoneId == zoneId) member.Set<SignalInputZoneInitialAttach>();
        member.Set(ComponentInputZoneContainedIn{zoneId});
        member.Set(SignalAttachedToZone{zoneId, initialAttachment});
    }

    EcsWorld& _world;
    Zones _zones;
    EcsFilter _dropped;
    EcsFilter _waiting;
};

// Keeps ComponentInputZoneHovered on free pieces only, by following the attach and detach signals.
// It has to run before SystemZoneInputHover, which writes to the component but does not add it.
class SystemZoneInputSetupHover final : public IEcsSystem {
public:
    explicit SystemZoneInputSetupHover(EcsWorld& world)
        : _attached(world.Filter().With<SignalAttachedToZone>()),
          _detached(world.Filter().With<SignalDetachedFromZone>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _attached) piece.Remove<ComponentInputZoneHovered>();
        for (const EcsEntity piece : _detached) piece.GetOrAdd<ComponentInputZoneHovered>();
    }

private:
    EcsFilter _attached;
    EcsFilter _detached;
};

// Finds the zone under each free piece that has just been detached or has moved.
class SystemZoneInputHover final : public IEcsSystem {
public:
    SystemZoneInputHover(EcsWorld& world, Zones zones)
        : _zones(std::move(zones)),
          _detached(world.Filter().With<MarkerInputZoneTarget, SignalDetachedFromZone>()),
          _moved(world.Filter()
                     .With<MarkerInputZoneTarget, SignalChangedPositionWorld>()
                     .Without<SignalAttachedToZone, SignalDetachedFromZone>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _detached) Hover(piece);
        for (const EcsEntity piece : _moved) Hover(piece);
    }

private:
    void Hover(const EcsEntity& piece) const {
        if (IsInZone(piece)) return;
        for (const IContainerZoneInput* kind : _zones) {
            if (const std::optional<std::string> zoneId = kind->TryHoverByPuzzle(piece)) {
                // When no kind answers, this is not reached and the component keeps the last zone.
                // The signal below is set at each successful lookup, not only when the zone
                // changes.
                if (auto* hovered = piece.TryGet<ComponentInputZoneHovered>()) hovered->zoneId = zoneId;
                piece.Set(SignalHoveredZone{*zoneId});
                return;
            }
        }
    }

    Zones _zones;
    EcsFilter _detached;
    EcsFilter _moved;
};

}  // namespace

void InstallerSystemsInputZone::InstallBindings(Container& container) {
    // The order matters. A cleanup stands ahead of the system that sets its signal, so a signal
    // lasts until that point of the next update and the systems in between can read it. Detaching
    // precedes attaching, which lets both requests for one piece be served in a single update, and
    // abandoned drags are ended before drops are handled.
    BindSystems<InitializerZoneInput, SystemCleanup<SignalDetachedFromZone>, SystemZoneInputDetach,
                SystemEndAbandonedDrag, SystemCleanup<SignalAttachedToZone>,
                SystemCleanup<SignalInputZoneInitialAttach>, SystemZoneInputAttach, SystemZoneInputSetupHover,
                SystemCleanup<SignalHoveredZone>, SystemZoneInputHover>(container);
}

}  // namespace jigsaw::inline puzzle
