// Zones are the places that hold pieces: the tray and the board. A piece is in exactly one, or free between
// the start of its drag and its drop. Groups leave and enter zones as a whole.
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"
#include "engine/reflect/describe.hpp"
#include "puzzle/board/assembly/groups.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// Saved with each piece, so they never change.
struct KeyZoneInput {
    static constexpr auto ZoneInputAssembly = "0";
    static constexpr auto ZoneInputScroll = "1";
};

/// A kind of zone. The kinds are asked in the order of their bindings. The board takes every piece, so it
/// must be bound last.
class IContainerZoneInput {
public:
    virtual ~IContainerZoneInput() = default;

    virtual bool ContainsZone(const std::string& zoneId) const = 0;
    /// The zone that takes the piece dropped with its middle at that point of the world, if one of this kind
    /// does.
    virtual std::optional<std::string> CanAttachPuzzle(EcsEntity entityPuzzle,
                                                       Vector2 positionWorld) const = 0;
    virtual void AttachPuzzle(EcsEntity entityPuzzle, const std::string& zoneId) = 0;
    virtual void DetachPuzzle(EcsEntity entityPuzzle) = 0;
    /// The zone that the free piece is over, if it is one of this kind.
    virtual std::optional<std::string> TryHoverByPuzzle(EcsEntity entityPuzzle) const = 0;
};

struct MarkerInputZoneTarget {};

/// On a piece from its first attachment on.
struct ComponentInputZoneContainedIn {
    static void Describe(Fields<ComponentInputZoneContainedIn>& fields);

    /// None while the piece is free.
    std::optional<std::string> zoneId;
};

/// On a free piece.
struct ComponentInputZoneHovered {
    /// The last zone that it was over.
    std::optional<std::string> zoneId;
};

/// The piece was dropped while it moved or turned, and enters a zone when that has ended.
struct ComponentInputTargetWaitToAttach {};

/// On each piece of a group that waits to enter a zone: the zone and the place on the board where the drop
/// has it come to rest. A save written while it waits keeps them, so that what the player did holds even if
/// the game ends before the move does.
struct ComponentInputZoneAwaited {
    std::string zoneId;
    Vector2 positionAssembly;
};

/// Set before an attachment, it makes the tray put the piece at its end.
struct MarkerAttachToEndInputZone {};

struct SignalAttachedToZone {
    std::string ZoneId;
    bool InitialAttachment = false;
};

struct SignalDetachedFromZone {
    std::string ZoneId;
};

struct SignalHoveredZone {
    std::string ZoneId;
};

/// The attachment changes nothing: it is the piece's first, or into the zone that it is already in.
struct SignalInputZoneInitialAttach {};

/// Does not detach. To move a piece between zones publish both requests; the detach is served first.
struct RequestAttachToZoneInput {
    EcsEntity Entity;
    std::string ZoneInputId;
    bool InitialAttachment = false;
    bool FromInput = false;
};

struct RequestDetachFromZoneInput {
    EcsEntity Entity;
};

struct EventPuzzleGroupAttachedToZone {
    GroupPuzzles ModelGroupPuzzles;
    EcsEntity EntityPuzzleMoved;
    bool FromInput = false;
};

struct EventPuzzleGroupDetachedFromZone {
    GroupPuzzles ModelGroupPuzzles;
};

struct InstallerSystemsInputZone : FeatureInstaller<InstallerSystemsInputZone> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
