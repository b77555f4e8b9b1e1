/*
 * Lets the trays take part as zones that hold pieces as items of a scrolling list. The container
 * turns a piece's position into a tray and an index in its list, and inserts or removes the item.
 * The systems react to the attach, detach and hover signals: they hide a piece's own view while it
 * is in a tray, show it again when it leaves, and move a gap along under a hovering piece.
 * Insertion and gap share one position search, which reports a place beyond the last item as -1.
 * Zones must be filed by id before a lookup can succeed, which the installer's binding sees to.
 */
#include "puzzle/board/zones/zone_scroll.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

#include "app/support/rect_layout.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/pieces/piece.hpp"
#include "services/audio_localization/audio/key_audio.hpp"
#include "services/audio_localization/audio/service_audio.hpp"

namespace jigsaw::inline puzzle {
namespace {

Vector2 PositionOf(EcsEntity piece) {
    return piece.Get<ComponentPositionWorld>().positionWorld;
}

std::string ToText(Vector2 point) {
    return fmt::format("({}, {})", point.x, point.y);
}

std::string DescribeClosest(const ViewScrollPuzzles& list, Vector2 position) {
    // Serves the error report alone. The text is empty when the list shows no item to measure
    // against.
    const ViewHolderScrollItemPuzzle* holder = ExtensionsViewScroll::GetViewHolderClosest(list, position);
    if (!holder) return {};
    const Rect rect = holder->Root->LocalRect();
    const auto [a, b, c, d] = holder->Root->WorldCorners();
    return fmt::format("ItemIndex={};itemIndexInView={};rootRect={} {};rootCorners={},{},{},{}",
                       holder->ItemIndex, holder->ItemIndexInView, ToText(rect.Min()), ToText(rect.Size()),
                       ToText(a), ToText(b), ToText(c), ToText(d));
}

/// Reports an index past the end of the list.
bool IsIndexIncorrect(int index, bool fromCount, const ViewScrollPuzzles& list, Vector2 position) {
    // An index equal to the count is valid, as it appends: with 5 entries, 5 passes and 6 is
    // reported.
    if (index <= list.Data.Count()) return false;
    // The report carries both the data's count and the view's, because an index taken from the
    // view can be too large when the two differ.
    RirEreruv::Exception(
        fmt::format("indexInsert({}) is greater than count({}), check method={}; "
                    "additional info:itemsCount={};positionWorld={};infoViewHolderClosest={};",
                    index, list.Data.Count(), fromCount ? "GetItemsCount" : "FindPlaceIndexForPosition",
                    list.GetItemsCount(), ToText(position), DescribeClosest(list, position)));
    return true;
}

/// The end is that of the list as its view knows it, so pieces appended in one frame come out reversed.
int GetIndexInsert(EcsEntity piece, const ViewScrollPuzzles& list) {
    const Vector2 position = PositionOf(piece);
    // The marker is removed in the same step that tests for it, so it sends the piece to the end
    // for one insertion. With the marker present, the position is not searched at all.
    const int place = piece.Remove<MarkerAttachToEndInputZone>()
                          ? -1
                          : ExtensionsViewScroll::FindPlaceIndexForPosition(list, position);
    const bool fromCount = place == -1;
    // If the view counts 5 items, a first piece goes in at 5 and the data grows to 6. While the
    // view still counts 5, a second one also goes in at 5, ahead of the first.
    const int index = fromCount ? list.GetItemsCount() : place;
    // A check that fails keeps the index as it is.
    try {
        // A reported index is replaced by the data's own count, which turns the insertion into an
        // append.
        if (IsIndexIncorrect(index, fromCount, list, position)) return list.Data.Count();
    } catch (const std::exception&) {
    }
    return index;
}

// Answers for all trays together and stores nothing about pieces itself: which piece is where is
// held by the lists.
class ContainerZoneInputScrolls final : public IContainerZoneInput {
public:
    explicit ContainerZoneInputScrolls(IContainerScrollsZones& zones) : _zones(zones) {}

    bool ContainsZone(const std::string& zoneId) const override { return _zones.FindViewZoneById(zoneId); }

    std::optional<std::string> CanAttachPuzzle(EcsEntity piece, Vector2 position) const override {
        if (const ViewZoneInputScroll* zone = GetViewZoneContainsPuzzleHovered(piece, position))
            return zone->GetZoneId();
        return std::nullopt;
    }

    // Uses the same test as attaching, at the piece's present position, so hovering and dropping
    // there agree on the tray.
    std::optional<std::string> TryHoverByPuzzle(EcsEntity piece) const override {
        return CanAttachPuzzle(piece, PositionOf(piece));
    }

    void AttachPuzzle(EcsEntity piece, const std::string& zoneId) override {
        // With an unknown id nothing is inserted, and a marker for the end of the list stays on
        // the piece.
        if (const ViewZoneInputScroll* zone = _zones.FindViewZoneById(zoneId)) {
            ViewScrollPuzzles& list = *zone->viewScrollPuzzles;
            list.Data.InsertItemAt(GetIndexInsert(piece, list),
                                   std::make_shared<ViewModelItemPuzzleScroll>(piece));
        }
    }

    void DetachPuzzle(EcsEntity piece) override {
        // The tray is found by its contents, since no id is given. A piece that is in no tray is
        // left alone.
        if (const ViewZoneInputScroll* zone = _zones.GetViewZonePuzzleAttached(piece)) {
            zone->viewScrollPuzzles->RemovePuzzle(piece);
        }
    }

    /// Null when no tray has that id.
    const ViewZoneInputScroll* TryGetZoneById(const std::string& zoneId) const {
        return _zones.FindViewZoneById(zoneId);
    }

private:
    /// Anywhere below a tray counts as over it. A joined piece is over none.
    const ViewZoneInputScroll* GetViewZoneContainsPuzzleHovered(EcsEntity piece, Vector2 position) const {
        if (piece.Has<ComponentPuzzleGrouped>()) return nullptr;
        for (const Handle<ViewZoneInputScroll>& zone : _zones.GetViewZones()) {
            const Rect area = zone->WorldRect();
            // Below the tray the horizontal position does not matter. For an area from (0, 0) to
            // (1000, 200), the point (1500, -10) counts as over it, but (1500, 100) does not. The
            // first zone in the list that matches wins.
            if (position.y < area.YMin() || area.Contains(position)) return zone.Get();
        }
        return nullptr;
    }

    IContainerScrollsZones& _zones;
};

class SystemDetachFromScroll final : public IEcsSystem {
public:
    SystemDetachFromScroll(EcsWorld& world, ContainerZoneInputScrolls& zones)
        : _world(world),
          _detached(world.Filter().With<MarkerPuzzle, SignalDetachedFromZone>()),
          _zones(zones) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _detached) {
            if (!_zones.ContainsZone(piece.Get<SignalDetachedFromZone>().ZoneId)) continue;
            // Gives back the marker that SystemAttachToScroll took away, and makes the piece the
            // target of the drag that is under way.
            piece.Set<MarkerInputTarget>();
            piece.Set<ComponentInputTargetActiveDrag>();
            // The tray item no longer stands in for the piece, so its own view has to appear
            // again.
            _world.Publish(RequestUpdateViewActive{piece, true});
            piece.Set<SignalDetachedFromScroll>();
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _detached;
    ContainerZoneInputScrolls& _zones;
};

// The counterpart of SystemDetachFromScroll: what one sets on a piece, the other takes back,
// except for the active drag.
class SystemAttachToScroll final : public IEcsSystem {
public:
    SystemAttachToScroll(EcsWorld& world, ContainerZoneInputScrolls& zones)
        : _world(world),
          _attached(world.Filter().With<MarkerPuzzle, SignalAttachedToZone>()),
          _zones(zones) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _attached) {
            const SignalAttachedToZone& signal = piece.Get<SignalAttachedToZone>();
            if (!_zones.ContainsZone(signal.ZoneId)) continue;
            _world.Publish(RequestUpdateViewActive{piece, false, signal.InitialAttachment});
            // Inside a tray the piece is no input target of its own. It becomes one again when it
            // is detached.
            piece.Remove<MarkerInputTarget>();
            piece.Set<SignalAttachedToScroll>();
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _attached;
    ContainerZoneInputScrolls& _zones;
};

/// A piece over the tray takes the size that it would have in it.
class SystemHoverScroll final : public IEcsSystem {
public:
    SystemHoverScroll(EcsWorld& world, ContainerZoneInputScrolls& zones)
        : _world(world), _hovering(world.Filter().With<MarkerPuzzle, SignalHoveredZone>()), _zones(zones) {}

    void OnUpdate(float) override {
        for (const EcsEntity piece : _hovering) {
            const ViewZoneInputScroll* zone = _zones.TryGetZoneById(piece.Get<SignalHoveredZone>().ZoneId);
            if (!zone) continue;
            // The tray's size is asked for without naming a piece, so the factor varies with the
            // piece's own width: 120 in the tray for a local width of 240 gives 0.5.
            const float scale =
                zone->viewScrollPuzzles->GetSizeViewPuzzle().x / piece.Get<ComponentSizeLocal>().sizeLocal.x;
            _world.Publish(
                RequestAnimateScale{piece, scale, DurationScale, piece.Has<SignalDetachedFromZone>()});
        }
    }

private:
    static constexpr float DurationScale = 0.05f;

    EcsWorld& _world;
    EcsFilter _hovering;
    ContainerZoneInputScrolls& _zones;
};

/// A piece that has flown back into the tray opens gaps again.
class SystemCleanupMarkerIgnoreScrollCreateEmptyItem final : public IEcsSystem {
public:
    explicit SystemCleanupMarkerIgnoreScrollCreateEmptyItem(EcsWorld& world)
        : _arrived(world.Filter().With<MarkerIgnoreScrollCreateEmptyItem, SignalAttachedToScroll>()) {}

    void OnUpdate(float) override {
        // Removing the marker takes the piece out of this very filter, so the loop walks a copy.
        for (const EcsEntity& piece : _arrived.ToVector()) piece.Remove<MarkerIgnoreScrollCreateEmptyItem>();
    }

private:
    EcsFilter _arrived;
};

/// Keeps one gap open in a tray, where a piece that hovers over it would land, and none in a tray that no
/// piece hovers.
class SystemScrollsEmptyItem final : public IEcsSystem {
public:
    SystemScrollsEmptyItem(EcsWorld& world, IContainerScrollsZones& zones)
        : _free(world.Filter().With<ComponentInputZoneHovered>()), _zones(zones) {}

    void OnUpdate(float) override {
        // Rebuilt on each update, so a tray counts as hovered only if a piece claims it in this
        // pass.
        _mapEmptyItemSet.clear();
        for (const EcsEntity piece : _free) {
            // Two pieces over the same tray still share one gap: the later one moves it to its own
            // place.
            if (const ViewZoneInputScroll* zone = TrySetEmptyItem(piece)) _mapEmptyItemSet.insert(zone);
        }
        for (const ViewZoneInputScroll* zone : _zones.GetViewZonesActive()) {
            // A tray is also swept when the piece over it got no place, for instance beyond the
            // last item or with the marker that forbids gaps. Trays that are not active are not
            // visited here.
            if (_mapEmptyItemSet.contains(zone)) continue;
            ContainerDataScroll<ViewModelItemPuzzleScroll>& data = zone->viewScrollPuzzles->Data;
            if (const int present = data.GetIndexEmptyItem(); present != -1) data.RemoveItemAt(present);
        }
    }

private:
    /// The tray that has the gap where the piece is, or null.
    const ViewZoneInputScroll* TrySetEmptyItem(EcsEntity piece) const {
        if (piece.Has<MarkerIgnoreScrollCreateEmptyItem>()) return nullptr;
        const std::optional<std::string>& zoneId = piece.Get<ComponentInputZoneHovered>().zoneId;
        if (!zoneId || zoneId->empty()) return nullptr;
        const ViewZoneInputScroll* zone = _zones.FindViewZoneById(*zoneId);
        if (!zone) return nullptr;

        ContainerDataScroll<ViewModelItemPuzzleScroll>& data = zone->viewScrollPuzzles->Data;
        // Found with the old gap still in place, so the item that the piece is over moves towards it.
        const int index =
            ExtensionsViewScroll::FindPlaceIndexForPosition(*zone->viewScrollPuzzles, PositionOf(piece));
        const int present = data.GetIndexEmptyItem();
        // Returning null leaves the tray out of the set, so the sweep in OnUpdate closes a gap
        // that is still open.
        if (index == -1) return nullptr;
        // The gap is already in the right place. Leaving the data untouched avoids a removal and
        // an insertion on every update while the piece rests.
        if (index == present) return zone;
        if (present != -1) data.RemoveItemAt(present);
        // The index comes from an item on view and may lie past the end of the data, which may
        // also just have lost an entry. The limit then puts the gap at the end.
        data.InsertEmptyItemAt(std::min(index, data.Count()));
        return zone;
    }

    EcsFilter _free;
    IContainerScrollsZones& _zones;
    std::unordered_set<const ViewZoneInputScroll*> _mapEmptyItemSet;
};

/// Filling the tray at the start is silent, and recalled pieces have a sound of their own.
class SystemAttachToScrollAudio final : public IEcsSystem {
public:
    SystemAttachToScrollAudio(EcsWorld& world, IServiceAudio& audio)
        : _entered(world.Filter()
                       .With<MarkerPuzzle, SignalAttachedToScroll>()
                       .Without<SignalInputZoneInitialAttach, MarkerProcessReturnPuzzle>()),
          _audio(audio) {}

    void OnUpdate(float) override {
        // One sound per update, however many pieces came in. It relies on the signal being cleared
        // between updates; a signal that stayed would repeat the sound.
        if (!_entered.IsEmpty()) _audio.PlayAudio(KeyAudio::s_puzzle_return);
    }

private:
    EcsFilter _entered;
    IServiceAudio& _audio;
};

class SystemDetachFromScrollAudio final : public IEcsSystem {
public:
    SystemDetachFromScrollAudio(EcsWorld& world, IServiceAudio& audio)
        : _left(world.Filter().With<MarkerPuzzle, SignalDetachedFromScroll>()), _audio(audio) {}

    void OnUpdate(float) override {
        // Likewise a single sound, even when several pieces leave at once.
        if (!_left.IsEmpty()) _audio.PlayAudio(KeyAudio::s_puzzle_take_r);
    }

private:
    EcsFilter _left;
    IServiceAudio& _audio;
};

}  // namespace

ViewHolderScrollItemPuzzle* ExtensionsViewScroll::GetViewHolderClosest(
    const ViewScrollPuzzles& viewScrollPuzzles, Vector2 puzzlePositionWorld) {
    // The list measures in its viewport's own coordinates, so the world position is converted
    // first.
    return viewScrollPuzzles.GetViewHolderClosestTo(
        viewScrollPuzzles.Viewport().InverseTransformPoint(puzzlePositionWorld));
}

int ExtensionsViewScroll::FindPlaceIndexForPosition(const ViewScrollPuzzles& viewScrollPuzzles,
                                                    Vector2 puzzlePositionWorld) {
    const ViewHolderScrollItemPuzzle* closest = GetViewHolderClosest(viewScrollPuzzles, puzzlePositionWorld);
    // No item on view, or one without a valid index, gives the same -1 as a place beyond the end.
    // Callers read it differently: GetIndexInsert appends the piece, while SystemScrollsEmptyItem
    // opens no gap.
    if (!closest || closest->ViewItem->ItemIndex < 0) return -1;
    // An open gap is an entry of the data too, so it can be the last one.
    const bool isLast = closest->ItemIndex == viewScrollPuzzles.Data.Count() - 1;
    // With three entries and the last one's right edge at x = 300, a piece at 310 gives -1 and one
    // at 290 gives 2. The edge is taken in world coordinates because the position is.
    return isLast && puzzlePositionWorld.x > ExtensionsRectLayout::GetWorldRect(*closest->Root).XMax()
               ? -1
               : closest->ItemIndex;
}

void ViewZoneInputScroll::Describe(Fields<ViewZoneInputScroll>& fields) {
    fields.Base<ViewZoneInput>();
    // Required, since the list is dereferenced without a check throughout.
    fields("viewScrollPuzzles", &ViewZoneInputScroll::viewScrollPuzzles).Required();
}

void ContainerScrollsZones::Describe(Fields<ContainerScrollsZones>& fields) {
    fields("zones", &ContainerScrollsZones::zones);
}

void ContainerScrollsZones::InitializeScrolls() {
    // Both OnAwake and the installer's binding call this, in whichever order they come, and the
    // first call that finds zones does the work. Zones added to the list after that are not filed.
    if (!_mapViewsZones.empty()) return;
    for (const Handle<ViewZoneInputScroll>& zone : zones) _mapViewsZones[zone->GetZoneId()] = zone.Get();
}

ViewZoneInputScroll* ContainerScrollsZones::FindViewZoneById(const std::string& zoneId) const {
    return _mapViewsZones.GetOr(zoneId, nullptr);
}

const std::vector<ViewZoneInputScroll*>& ContainerScrollsZones::GetViewZonesActive() {
    _bufferZonesActive.clear();
    for (const Handle<ViewZoneInputScroll>& zone : zones) {
        if (zone->IsActive()) _bufferZonesActive.push_back(zone.Get());
    }
    return _bufferZonesActive;
}

// Asks the lists themselves instead of a separate record, so the answer follows every insertion
// and removal.
ViewZoneInputScroll* ContainerScrollsZones::GetViewZonePuzzleAttached(EcsEntity entity) const {
    for (const Handle<ViewZoneInputScroll>& zone : zones) {
        if (zone->viewScrollPuzzles->ContainsPuzzle(entity)) return zone.Get();
    }
    return nullptr;
}

void InstallerViewZoneInputScroll::Describe(Fields<InstallerViewZoneInputScroll>& fields) {
    fields("containerScrollsZones", &InstallerViewZoneInputScroll::containerScrollsZones).Required();
}

void InstallerViewZoneInputScroll::InstallBindings(Container& container) {
    container
        .BindMethod<ContainerScrollsZones>(
            [node = containerScrollsZones](Container& from) -> ContainerScrollsZones& {
                ContainerScrollsZones& zones = node.Find(from);
                // Files the zones before anyone receives the container, so lookups by id work even
                // if OnAwake has not run yet.
                zones.InitializeScrolls();
                return zones;
            })
        .As<IContainerScrollsZones>();
    // The concrete type is bound too, because SystemHoverScroll needs TryGetZoneById, which the
    // interface lacks.
    container.Bind<ContainerZoneInputScrolls>().As<IContainerZoneInput, ContainerZoneInputScrolls>();
}

JIGSAW_TYPE(ContainerScrollsZones);
JIGSAW_TYPE(ViewZoneInputScroll);
JIGSAW_TYPE(InstallerViewZoneInputScroll);

void InstallerSystemsZoneInputScroll::InstallBindings(Container& container) {
    // Each cleanup stands just before the system that sets its signal, so the signal lasts until
    // the next pass. Detaching precedes attaching, so a piece with both signals ends up hidden and
    // without its input marker, as one in a tray should be. The marker cleanup needs the attach
    // signal and therefore follows the system that sets it.
    BindSystems<SystemCleanup<SignalDetachedFromScroll>, SystemDetachFromScroll,
                SystemCleanup<SignalAttachedToScroll>, SystemAttachToScroll, SystemHoverScroll,
                SystemCleanupMarkerIgnoreScrollCreateEmptyItem, SystemScrollsEmptyItem>(container);
}

void InstallerSystemsInputAudio::InstallBindings(Container& container) {
    // These depend on the signals set by the scroll systems above, so they stay silent unless
    // those systems are installed as well.
    BindSystems<SystemAttachToScrollAudio, SystemDetachFromScrollAudio>(container);
}

}  // namespace jigsaw::inline puzzle
