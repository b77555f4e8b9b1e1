/*
 * Changes the mode through a chain of requests in the world rather than by direct calls. A toggle
 * asks for the mode directly, while the start and the merging of groups go through the request
 * that shows or hides the checkbox, which in turn asks for the mode to go off. Setting the mode
 * writes the flag on the marker entity, filters the trays and asks for the board to be updated,
 * and the last system then decides which pieces show. The installer binds the systems in the order
 * in which these requests travel.
 */
#include "features/game_screen/frame_mode.hpp"

#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "features/game_screen/toggle_analytics.hpp"
#include "features/start/key_scene_game.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/assembly/block.hpp"
#include "puzzle/board/assembly/connect.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/tray/tray_items.hpp"
#include "puzzle/board/tray/view_scroll_puzzles.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/level.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

constexpr auto CheckboxFrame = KeyWindowGameElement::CheckboxFrame;
struct KeyAnalyticGameFrame {
    static constexpr char EventFrame[] = "frame";
};
/// The report of a toggle by the player.
using EventAnalyticGameFrame = EventAnalyticGameToggle<KeyAnalyticGameFrame::EventFrame>;

/// Whether a border piece is still loose.
bool HasBorderUnfixed(EcsWorld& world) {
    // The query does not ask where a piece lies, so a border piece still in the tray counts as
    // loose too. With no border pieces at all the result is false.
    return !world.Filter()
                .With<MarkerPuzzle, ComponentPuzzleBorder>()
                .Without<ComponentPuzzleBlocked>()
                .IsEmpty();
}

// Creates the entities that the systems below look up: one for the mode and one for each checkbox
// found.
class InitializerViewPuzzleFrame final : public IEcsInitializer {
public:
    /// Without a game screen there is no checkbox, and the mode stays off.
    InitializerViewPuzzleFrame(EcsWorld& world, WindowWidgets* window) : _world(world), _window(window) {}

    void OnAwake() override {
        // Created before the window is checked, because `SystemPuzzleFrameAssemblyPuzzles` needs
        // this entity even when there is no checkbox.
        _world.CreateEntity(MarkerPuzzleFrame{});
        if (!_window) return;
        for (CheckboxComponent* checkbox :
             ExtensionsWindowObject::FindWithSearchId<CheckboxComponent>(*_window, CheckboxFrame))
            ExtensionsEntityCheckbox::CreateEntityCheckbox(_world, *checkbox).Set<MarkerCheckboxFrame>();
    }

private:
    EcsWorld& _world;
    WindowWidgets* _window;
};

// Sends a toggle two ways: as a request that changes the mode, and as an event that the analytics
// system listens to.
class SystemCheckboxFrame final : public IEcsSystem {
public:
    explicit SystemCheckboxFrame(EcsWorld& world)
        : _world(world), _toggled(world.Filter().With<MarkerCheckboxFrame, SignalCheckboxInvoked>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity checkbox : _toggled) {
            const bool value = checkbox.Get<SignalCheckboxInvoked>().Value;
            _world.Publish(RequestFrameSetModeEnabled{.Value = value, .Initial = false});
            _world.Raise(EventPuzzleFrameUserToggle{value});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _toggled;
};

// Watches the merging of groups, which can both change what should be visible and complete the
// border.
class SystemPuzzleFrameOnMerge final : public IEcsSystem {
public:
    explicit SystemPuzzleFrameOnMerge(EcsWorld& world) : _world(world) {}

    // A puzzle restored with its border already fixed starts with the checkbox hidden; otherwise
    // it is shown. In both cases the request also sets the mode to off.
    void OnAwake() override {
        _world.Publish(RequestFrameSetUiActive{.Value = HasBorderUnfixed(_world), .Initial = true});
    }

    void OnUpdate(float) override {
        const auto& merges = _world.Published<EventGroupsMerged>();
        if (merges.IsEmpty()) return;
        bool initial = false;
        // One initial merge marks the whole batch as initial: flags of false, true and false give
        // true.
        for (const EventGroupsMerged& merge : merges) initial = initial || merge.InitialMerge;
        // A piece that was loose may now belong to a group and has to show again, so visibility is
        // worked out anew even when the border is unfinished.
        _world.Publish(RequestFrameUpdatePuzzlesAssembly{initial});
        // Stays true for later merges as well, so the request is repeated after the border is
        // done; it then asks for the same hidden checkbox and the same mode again.
        if (!HasBorderUnfixed(_world))
            _world.Publish(RequestFrameSetUiActive{.Value = false, .Initial = initial});
    }

private:
    EcsWorld& _world;
};

// Turns one request about the checkbox into a request for the mode and one activity request per
// checkbox.
class SystemPuzzleFrameUiActive final : public IEcsSystem {
public:
    explicit SystemPuzzleFrameUiActive(EcsWorld& world)
        : _world(world), _checkboxes(world.Filter().With<MarkerCheckboxFrame>()) {}

    void OnUpdate(float) override {
        for (const RequestFrameSetUiActive& request : _world.Consume<RequestFrameSetUiActive>()) {
            // The value is false even when the checkbox is being shown, so a newly shown checkbox
            // starts with the mode off.
            _world.Publish(RequestFrameSetModeEnabled{.Value = false, .Initial = request.Initial});
            for (const EcsEntity checkbox : _checkboxes) {
                _world.Publish(RequestWindowObjectActivity{
                    .Entity = checkbox, .Value = request.Value, .ShowHideLayoutElement = true});
            }
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _checkboxes;
};

// The one place that writes the mode's flag, and it brings the trays, the board and the checkboxes
// in line with it.
class SystemPuzzleFrameSetModeEnabled final : public IEcsSystem {
public:
    SystemPuzzleFrameSetModeEnabled(EcsWorld& world, IContainerViewScrolls& containerScrolls,
                                    const FilterItemPuzzleScroll& filter)
        : _world(world),
          _containerScrolls(containerScrolls),
          _filter(filter),
          _frames(world.Filter().With<MarkerPuzzleFrame>()),
          _checkboxes(world.Filter().With<MarkerCheckboxFrame>()) {}

    void OnUpdate(float) override {
        // Requests are handled in turn and the last one wins. If the player switches the mode on
        // while a merge completes the border, the toggle's true is published first and the false
        // from `SystemPuzzleFrameUiActive` after it, so the mode ends off.
        for (const RequestFrameSetModeEnabled& request : _world.Consume<RequestFrameSetModeEnabled>()) {
            // Written before the board request below is published, because the system that handles
            // that request reads this flag and not a value in the request.
            for (const EcsEntity frame : _frames) frame.Get<MarkerPuzzleFrame>().active = request.Value;
            for (const Handle<ViewScrollPuzzles>& tray : _containerScrolls.GetScrollsAll()) {
                if (!tray) continue;
                if (request.Value) {
                    tray->Data.ApplyFilter(_filter);
                } else {
                    tray->Data.RemoveFilter();
                }
            }
            _world.Publish(RequestFrameUpdatePuzzlesAssembly{request.Initial});
            // The mode can change without a click, as when the border is completed, so the
            // checkboxes are set from here too.
            for (const EcsEntity checkbox : _checkboxes) {
                _world.Publish(RequestCheckboxState{
                    .Entity = checkbox, .State = request.Value, .Call = false, .CheckGroup = true});
            }
        }
    }

private:
    EcsWorld& _world;
    IContainerViewScrolls& _containerScrolls;
    const FilterItemPuzzleScroll& _filter;
    EcsFilter _frames;
    EcsFilter _checkboxes;
};

// Sorts the pieces into those that show in either mode and those that show just while the mode is
// off. A piece may match both `_inBorderGroup` and `_grouped`, which does no harm as both ask for
// it to show; `_loose` excludes both, so no piece gets opposite requests.
class SystemPuzzleFrameAssemblyPuzzles final : public IEcsSystem {
public:
    explicit SystemPuzzleFrameAssemblyPuzzles(EcsWorld& world)
        : _world(world),
          _frames(world.Filter().With<MarkerPuzzleFrame>()),
          _inBorderGroup(
              world.Filter().With<MarkerPuzzle, ComponentPuzzleOnAssembly, ComponentPuzzleInBorderGroup>()),
          _grouped(world.Filter().With<MarkerPuzzle, ComponentPuzzleGrouped>()),
          _loose(world.Filter()
                     .With<MarkerPuzzle, ComponentPuzzleOnAssembly>()
                     .Without<ComponentPuzzleInBorderGroup, ComponentPuzzleGrouped>()) {}

    void OnUpdate(float) override {
        for (const RequestFrameUpdatePuzzlesAssembly& request :
             _world.Consume<RequestFrameUpdatePuzzlesAssembly>()) {
            // The request has been consumed by now, so without the marker entity it is reported
            // and dropped, not tried again.
            const EcsEntity frame = _frames.First();
            if (!frame) {
                RirEreruv::Exception("Couldn't update system, entityFrame doesn't exist");
                continue;
            }
            const bool active = frame.Get<MarkerPuzzleFrame>().active;
            Show(_inBorderGroup, true, request.Initial);
            Show(_grouped, true, request.Initial);
            // With the mode on, loose pieces get false; with it off, true, which brings back what
            // was hidden. The `_loose` filter does not look at `ComponentPuzzleBorder`: a border
            // piece on the board stays visible through its border group or its own group.
            Show(_loose, !active, request.Initial);
        }
    }

private:
    void Show(const EcsFilter& pieces, bool value, bool initial) {
        for (const EcsEntity piece : pieces)
            _world.Publish(RequestUpdateViewActive{.Entity = piece, .Value = value, .Initial = initial});
    }

    EcsWorld& _world;
    EcsFilter _frames;
    EcsFilter _inBorderGroup;
    EcsFilter _grouped;
    EcsFilter _loose;
};

using SystemPuzzleFrameAnalytics =
    SystemGameToggleAnalytics<EventPuzzleFrameUserToggle, EventAnalyticGameFrame>;

}  // namespace

// An item without a puzzle entity is dropped, and the entity is tested before its component is
// asked for. The items themselves must not be null, as they are dereferenced at once.
Candidates<FilterPuzzleBorder::Item> FilterPuzzleBorder::Apply(Candidates<Item> candidates) const {
    std::vector<Item> border;
    candidates.ForEach([&border](const Item& item) {
        if (item->EntityPuzzle && item->EntityPuzzle.Has<ComponentPuzzleBorder>()) border.push_back(item);
    });
    return Candidates<Item>(std::move(border));
}

// Senders come before receivers: the checkbox and merge systems, then the checkbox's visibility,
// then the mode, then the pieces. Keep that order when adding a system to the chain.
void InstallerGamePuzzleFrame::InstallBindings(Container& container) {
    BindSystems<InitializerViewPuzzleFrame, SystemCheckboxFrame, SystemPuzzleFrameOnMerge,
                SystemPuzzleFrameUiActive>(container);
    container.Bind<FilterPuzzleBorder>()
        .As<FilterItemPuzzleScroll>()
        .OnlyFor<SystemPuzzleFrameSetModeEnabled>();
    BindSystems<SystemPuzzleFrameSetModeEnabled, SystemPuzzleFrameAssemblyPuzzles>(container);
}

// Listens to the event raised by `SystemCheckboxFrame`, so a mode ended by a completed border is
// not reported as a toggle.
void InstallerGamePuzzleFrameAnalytics::InstallBindings(Container& container) {
    BindSystem<SystemPuzzleFrameAnalytics>(container);
}

}  // namespace jigsaw::inline features
