/*
 * Assembles the puzzle without a player, one piece at a time, as a loop driven by components and
 * signals on one bot entity. The checkbox switches the bot on; SystemBotProcess then picks a piece
 * and asks for a scroll, answers the finished scroll with a drag, and answers the finished drag
 * with a wait timer whose end picks the next piece. Requests travel through the world to the
 * scroll and drag systems, which stand later in the list and answer with signals on the bot that
 * SystemBotProcess reads in its next update. The settings are fetched again for each step, so new
 * durations apply during a run.
 */
#include "features/game_screen/auto_assembly.hpp"

#include <optional>
#include <string>
#include <vector>

#include "app/support/rect_layout.hpp"
#include "app/view/view_camera.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/timers/entity_timer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/scene/rect_transform.hpp"
#include "features/cheats/bot_auto_assembly.hpp"
#include "features/cheats/service_cheat.hpp"
#include "features/game_screen/part_completed.hpp"
#include "features/start/key_scene_game.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/block.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/board/tray/tray_items.hpp"
#include "puzzle/board/tray/view_scroll_puzzles.hpp"
#include "puzzle/board/zones/forward_drag.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/level.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

// The zone id that ScrollToPuzzle looks for on a piece. A piece in another zone is not searched
// for in a tray: its own world position serves as the start of the drag.
constexpr auto ZoneTray = "1";

// On the entity that holds the sequence, the running step and the signals. Switching the bot off
// does not remove the entity or its sequence, so a later start goes on from the same step.
struct MarkerBotAutoAssembly {};

/// The order of pieces, and how far the bot has come along it.
struct ComponentBotStepsSequence {
    /// The order's key that `IndexesPuzzles` was made with.
    std::optional<std::string> KeyAutoAssembly;
    // A position in `IndexesPuzzles`, not the index of a piece: with the order {4, 0, 7} and a
    // value of 1, the current piece is the one with index 0.
    int IndexStepCurrent = 0;
    /// The piece at `IndexStepCurrent` has been placed.
    bool StepCompleted = false;
    // Empty when there is no strategy; the walk then finds no piece and no step is requested.
    std::vector<int> IndexesPuzzles;
};

/// While it is switched on.
struct ComponentBotActive {};

// On the bot while the tray scrolls and settles. A step that needs no scroll removes it, so the
// end of an older scroll's timer cannot report a piece that is no longer the current one.
struct ComponentBotStepPuzzleScroll {
    EcsEntity EntityPuzzle;
};

/// From the drag's request until the piece has aligned on the board.
struct ComponentBotStepPuzzleDrag {
    // May stop being valid while the bot waits, so it is tested before the piece's signals are
    // read.
    EcsEntity EntityPuzzle;
};

// Set on the bot next to the change of `ComponentBotActive`. It marks the moment of the change,
// while the component marks the state that lasts.
struct SignalBotAutoAssemblyStart {};
struct SignalBotAutoAssemblyStop {};

// Means that the piece is within reach, not that the tray has moved: it is also sent at once for a
// piece in view or outside the tray.
struct SignalBotStepPuzzleScrollCompleted {
    EcsEntity EntityPuzzle;
    /// Where the drag starts.
    Vector2 EntityPuzzlePositionWorld;
};

// SystemBotProcess reacts to its presence alone; the piece it counts as placed is the one at
// `IndexStepCurrent`.
struct SignalBotStepPuzzleDragCompleted {
    EcsEntity EntityPuzzle;
};

// On the timer that covers the scroll and the pause after it as one span: a scroll of 0.4 s and a
// pause of 0.1 s give a timeout of 0.5 s.
struct MarkerTimerBotScroll {};
struct MarkerTimerBotWaitAfterPuzzle {};

/// On a piece until the board has taken it into the drag.
struct ComponentBotPuzzleWaitForwardDrag {};

// Published by SystemBotProcess and consumed by SystemBotStepPuzzleScroll, which comes after it in
// the same pass.
struct RequestBotPuzzleScroll {
    EcsEntity Entity;
};

struct RequestBotPuzzleDrag {
    EcsEntity Entity;
    // In world space; ForwardDragPuzzle turns it into a screen point with the camera as it stands
    // at that moment.
    Vector2 PositionWorldFrom;
};

// Sets the bot's switch apart from other checkboxes, whose `SignalCheckboxInvoked` must not start
// the bot.
struct MarkerCheckboxCheatAutoAssembly {};

/// Pieces of a fixed group, and pieces exactly at their own place, are left alone.
bool IsPuzzleOnRightPlace(EcsEntity piece) {
    if (piece.Has<ComponentPuzzleBlocked>()) return true;
    // A piece that lacks either component counts as out of place, so the bot picks it. The
    // comparison is exact, without tolerance: a piece at x = 3.01 whose own place is x = 3 is
    // still to be dragged.
    const auto* position = piece.TryGet<ComponentPositionAssembly>();
    const auto* picture = piece.TryGet<ComponentBindPositionPicture>();
    return position && picture && position->positionAssembly.x == picture->PositionPicture.x &&
           position->positionAssembly.y == picture->PositionPicture.y;
}

// Creates what the systems below look up with `First()`: the bot and its two timers. The durations
// given here are starting values, since each timer's timeout is written again from the current
// settings before it is restarted.
class InitializerBotAutoAssembly final : public IEcsInitializer {
public:
    InitializerBotAutoAssembly(EcsWorld& world, IServiceBotAutoAssembly& serviceBotAutoAssembly)
        : _world(world), _serviceBotAutoAssembly(serviceBotAutoAssembly) {}

    void OnAwake() override {
        const ConfigBotAutoAssembly settings = _serviceBotAutoAssembly.GetState();
        _world.CreateEntity(MarkerBotAutoAssembly{}, ComponentBotStepsSequence{});
        ExtensionsEntityTimer::CreateEntityTimer(
            _world, settings.durationSmoothScrollSec + settings.durationWaitAfterSmoothScrollSec, false)
            .Set<MarkerTimerBotScroll>();
        ExtensionsEntityTimer::CreateEntityTimer(_world, settings.durationWaitAfterPlacePuzzleSec, false)
            .Set<MarkerTimerBotWaitAfterPuzzle>();
    }

private:
    EcsWorld& _world;
    IServiceBotAutoAssembly& _serviceBotAutoAssembly;
};

/// The switch shows only while the debug panel is on and the settings offer the bot. A change of the panel's
/// own switch counts from the next puzzle, or the next change of the settings.
class InitializerViewCheckboxBot final : public IEcsInitializer {
public:
    InitializerViewCheckboxBot(EcsWorld& world, IServiceCheat& serviceCheat,
                               IServiceBotAutoAssembly& serviceBotAutoAssembly, WindowWidgets* windowWidgets)
        : _world(world),
          _serviceCheat(serviceCheat),
          _serviceBotAutoAssembly(serviceBotAutoAssembly),
          _window(windowWidgets),
          _checkboxes(world.Filter().With<MarkerCheckboxCheatAutoAssembly>()) {}

    void OnAwake() override {
        // The window may be null. No switch is made then, but the subscription below still happens
        // and matches the removal in Dispose.
        if (_window) {
            for (CheckboxComponent* checkbox : ExtensionsWindowObject::FindWithSearchId<CheckboxComponent>(
                     *_window, KeyWindowGameElement::CheckboxAutoAssembly)) {
                const EcsEntity entity = ExtensionsEntityCheckbox::CreateEntityCheckbox(_world, *checkbox);
                entity.Set<MarkerCheckboxCheatAutoAssembly>();
                // The switch starts off, in agreement with a bot entity that was created without
                // `ComponentBotActive`.
                _world.Publish(RequestCheckboxState{
                    .Entity = entity, .State = false, .Call = false, .CheckGroup = false});
                // `OnStateChanged` reports later changes, so the first visibility has to be set
                // here.
                UpdateCheckboxActive(entity);
            }
        }
        // The subscription points at this object, so Dispose must remove the same pair before the
        // object goes away.
        _serviceBotAutoAssembly.OnStateChanged += {this, &InitializerViewCheckboxBot::OnStateChanged};
    }

    void Dispose() override {
        _serviceBotAutoAssembly.OnStateChanged -= {this, &InitializerViewCheckboxBot::OnStateChanged};
    }

private:
    void OnStateChanged() {
        for (const EcsEntity checkbox : _checkboxes) UpdateCheckboxActive(checkbox);
    }

    // Changes the switch's visibility and nothing on the bot: hiding it does not clear
    // `ComponentBotActive`.
    void UpdateCheckboxActive(EcsEntity checkbox) {
        const bool visible = _serviceCheat.CheatsEnabled() && _serviceBotAutoAssembly.GetState().enabled;
        _world.Publish(
            RequestWindowObjectActivity{.Entity = checkbox, .Value = visible, .ShowHideLayoutElement = true});
    }

    EcsWorld& _world;
    IServiceCheat& _serviceCheat;
    IServiceBotAutoAssembly& _serviceBotAutoAssembly;
    WindowWidgets* _window;
    EcsFilter _checkboxes;
};

// Turns a press of the switch into the lasting flag and a one-time signal. The signal begins the
// first step; the flag lets SystemBotProcess accept the results of the steps that follow.
class SystemBotActivate final : public IEcsSystem {
public:
    explicit SystemBotActivate(EcsWorld& world)
        : _toggled(world.Filter().With<MarkerCheckboxCheatAutoAssembly, SignalCheckboxInvoked>()),
          _bots(world.Filter().With<MarkerBotAutoAssembly>()) {}

    void OnUpdate(float) override {
        // One toggle is handled per update: if several copies of the switch report together, the
        // first in the filter decides.
        const EcsEntity checkbox = _toggled.First();
        if (!checkbox) return;
        const bool on = checkbox.Get<SignalCheckboxInvoked>().Value;
        for (const EcsEntity bot : _bots) {
            bot.Toggle<ComponentBotActive>(on);
            if (on) {
                bot.Set<SignalBotAutoAssemblyStart>();
            } else {
                bot.Set<SignalBotAutoAssemblyStop>();
            }
        }
    }

private:
    EcsFilter _toggled;
    EcsFilter _bots;
};

/// Holds back the dialogs and ads of a reached step while the bot runs, unless the settings allow them.
class SystemBotOptionPartCompleted final : public IEcsSystem {
public:
    SystemBotOptionPartCompleted(EcsWorld& world, IServiceCheat& serviceCheat,
                                 IServiceBotAutoAssembly& serviceBotAutoAssembly)
        : _world(world),
          _serviceCheat(serviceCheat),
          _serviceBotAutoAssembly(serviceBotAutoAssembly),
          _started(world.Filter().With<MarkerBotAutoAssembly, SignalBotAutoAssemblyStart>()),
          _stopped(world.Filter().With<MarkerBotAutoAssembly, SignalBotAutoAssemblyStop>()) {}

    void OnUpdate(float) override {
        if (!_started.IsEmpty()) {
            // The setting is read at the start of a run, so a change during the run waits for the
            // next start. With cheats off the result is true whatever the setting says; with
            // cheats on it equals `enablePartCompleted`.
            const bool allowed =
                !_serviceCheat.CheatsEnabled() || _serviceBotAutoAssembly.GetState().enablePartCompleted;
            _world.Publish(RequestEnablePartCompleted{.Value = allowed});
        }
        // Allowed again without asking the settings, so that a run which held the dialogs back
        // does not leave them held back after it stops.
        if (!_stopped.IsEmpty()) _world.Publish(RequestEnablePartCompleted{.Value = true});
    }

private:
    EcsWorld& _world;
    IServiceCheat& _serviceCheat;
    IServiceBotAutoAssembly& _serviceBotAutoAssembly;
    EcsFilter _started;
    EcsFilter _stopped;
};

// Decides what comes next, while the scroll and drag systems carry it out. `_scrolled` and
// `_dragged` require `ComponentBotActive`, so a step that finishes after the switch went off is
// not followed up: its signal is cleaned away unread, and a later start picks the piece anew.
class SystemBotProcess final : public IEcsSystem {
public:
    SystemBotProcess(EcsWorld& world, IServiceBotAutoAssembly& serviceBotAutoAssembly)
        : _world(world),
          _serviceBotAutoAssembly(serviceBotAutoAssembly),
          _bots(world.Filter().With<MarkerBotAutoAssembly, ComponentBotStepsSequence>()),
          _started(world.Filter().With<MarkerBotAutoAssembly, SignalBotAutoAssemblyStart>()),
          _scrolled(
              world.Filter()
                  .With<MarkerBotAutoAssembly, ComponentBotActive, SignalBotStepPuzzleScrollCompleted>()),
          _dragged(world.Filter()
                       .With<MarkerBotAutoAssembly, ComponentBotActive, SignalBotStepPuzzleDragCompleted>()),
          _timersWait(world.Filter().With<MarkerTimerBotWaitAfterPuzzle, MarkerTimer>()),
          _timersWaitFinished(world.Filter().With<MarkerTimerBotWaitAfterPuzzle, SignalTimerFinished>()),
          _levels(world.Filter().With<MarkerLevel, ComponentLevelCountPuzzles>()),
          _groups(world.Filter().With<MarkerContainerPuzzlesGroups, ComponentContainerPuzzlesGroups>()) {}

    void OnUpdate(float) override {
        // A start takes precedence over results that arrive in the same update. Returning here
        // leaves them to the cleanups that follow, so a step left from an earlier run does not
        // continue beside the new one.
        if (!_started.IsEmpty()) return RunScrollTo();

        for (const EcsEntity bot : _scrolled) {
            const auto& scrolled = bot.Get<SignalBotStepPuzzleScrollCompleted>();
            _world.Publish(RequestBotPuzzleDrag{.Entity = scrolled.EntityPuzzle,
                                                .PositionWorldFrom = scrolled.EntityPuzzlePositionWorld});
        }
        if (!_dragged.IsEmpty()) {
            // Moves the walk past this piece even if it aligned at a spot that
            // IsPuzzleOnRightPlace does not accept. Without the flag the same piece would be
            // picked again after the wait.
            for (const EcsEntity bot : _bots) bot.Get<ComponentBotStepsSequence>().StepCompleted = true;
            if (const EcsEntity timer = _timersWait.First()) {
                // Written before the restart, so a duration changed since the last piece already
                // applies to this wait.
                timer.Get<MarkerTimer>().TimeoutSec =
                    _serviceBotAutoAssembly.GetState().durationWaitAfterPlacePuzzleSec;
                _world.Publish(RequestRestartTimer{.Entity = timer});
            } else {
                RirEreruv::Exception("Couldn't update system, timerWait doesn't exist");
            }
        }
        // A wait that began before the switch went off still ends in one more step.
        if (!_timersWaitFinished.IsEmpty()) RunScrollTo();
    }

private:
    // The order is brought up to date first, because the walk reads it. When no piece is left
    // nothing is published, so no signal comes back and the bot rests until the next start.
    void RunScrollTo() {
        TryUpdateBotSteps();
        if (const EcsEntity piece = ProvideEntityPuzzleNextStep())
            _world.Publish(RequestBotPuzzleScroll{.Entity = piece});
    }

    // Makes a new order when the settings name another type than the one the present order was
    // made with, and otherwise keeps both the order and the place in it.
    void TryUpdateBotSteps() {
        const EcsEntity level = _levels.First();
        if (!level) return RirEreruv::Exception("Couldn't update system, entityLevel doesn't exist");
        const EcsEntity bot = _bots.First();
        if (!bot) return RirEreruv::Exception("Couldn't update system, entityBot doesn't exist");
        auto& sequence = bot.Get<ComponentBotStepsSequence>();
        const std::string type = _serviceBotAutoAssembly.GetState().type;
        // An optional without a value equals no string, so the first run gets past this test and
        // builds the order.
        if (sequence.KeyAutoAssembly == type) return;
        // Stored before the strategy is looked at, so a type without a strategy leaves an empty
        // order that stands until the type changes.
        sequence.KeyAutoAssembly = type;
        IStrategyBotAutoAssembly* strategy = _serviceBotAutoAssembly.GetStrategyBot();
        const int countPieces = level.Get<ComponentLevelCountPuzzles>().CountPuzzles;
        sequence.IndexesPuzzles =
            strategy ? strategy->GetSequenceOfIndexesPuzzles(countPieces) : std::vector<int>();
        // The old place means nothing in a new order. Starting from the front costs no extra
        // drags, as the walk skips pieces already in place.
        sequence.StepCompleted = false;
        sequence.IndexStepCurrent = 0;
    }

    /// The walk never goes back: a piece earlier in the order that was moved away again stays where it is.
    EcsEntity ProvideEntityPuzzleNextStep() {
        const EcsEntity groups = _groups.First();
        if (!groups) {
            RirEreruv::Exception("Couldn't update system, entityContainerGroups doesn't exist");
            return {};
        }
        const EcsEntity bot = _bots.First();
        if (!bot) {
            RirEreruv::Exception("Couldn't update system, entityBot doesn't exist");
            return {};
        }
        const auto& container = *groups.Get<ComponentContainerPuzzlesGroups>().ContainerPuzzlesGroups;
        auto& sequence = bot.Get<ComponentBotStepsSequence>();
        // With step 2 completed the search begins at 3; with step 2 interrupted it begins at 2
        // again, so that piece gets another try unless it has reached its place meanwhile.
        for (int i = sequence.IndexStepCurrent + (sequence.StepCompleted ? 1 : 0);
             i < static_cast<int>(sequence.IndexesPuzzles.size()); ++i) {
            // A grid order of a count that is no square can name pieces that do not exist.
            const EcsEntity piece = container.GetPuzzleByIndex(sequence.IndexesPuzzles[i]);
            if (!piece || IsPuzzleOnRightPlace(piece)) continue;
            // Recorded for a piece that is really to be moved, not for skipped ones. If the loop
            // runs out, the sequence stays unchanged and a later start searches the same remainder
            // again, picking up a piece there that has been moved since.
            sequence.IndexStepCurrent = i;
            sequence.StepCompleted = false;
            return piece;
        }
        return {};
    }

    EcsWorld& _world;
    IServiceBotAutoAssembly& _serviceBotAutoAssembly;
    EcsFilter _bots;
    EcsFilter _started;
    EcsFilter _scrolled;
    EcsFilter _dragged;
    EcsFilter _timersWait;
    EcsFilter _timersWaitFinished;
    EcsFilter _levels;
    EcsFilter _groups;
};

/// Brings the next piece within reach: scrolls the tray until its slot is centred, unless it is in view
/// already or lies on the board.
class SystemBotStepPuzzleScroll final : public IEcsSystem {
public:
    SystemBotStepPuzzleScroll(EcsWorld& world, IContainerViewScrolls& containerViewScrolls,
                              IServiceBotAutoAssembly& serviceBotAutoAssembly)
        : _world(world),
          _containerViewScrolls(containerViewScrolls),
          _serviceBotAutoAssembly(serviceBotAutoAssembly),
          _bots(world.Filter().With<MarkerBotAutoAssembly>()),
          _botsScrolling(world.Filter().With<MarkerBotAutoAssembly, ComponentBotStepPuzzleScroll>()),
          _timersScroll(world.Filter().With<MarkerTimerBotScroll, MarkerTimer>()),
          _timersScrollFinished(world.Filter().With<MarkerTimerBotScroll, SignalTimerFinished>()) {}

    void OnUpdate(float) override {
        // The request is answered in the same update when no scroll is needed; otherwise
        // ProcessScroll leaves the component and the timer that the code below waits for.
        for (const RequestBotPuzzleScroll& request : _world.Consume<RequestBotPuzzleScroll>())
            ScrollToPuzzle(request.Entity);
        if (_timersScrollFinished.IsEmpty()) return;
        for (const EcsEntity bot : _botsScrolling) {
            const EcsEntity piece = bot.Get<ComponentBotStepPuzzleScroll>().EntityPuzzle;
            bot.Remove<ComponentBotStepPuzzleScroll>();
            // Read now rather than at the request, because the scroll has moved the slot. Its view
            // need not lie within the content rectangle here, unlike in the check before a scroll.
            const std::optional<Vector2> slot = SlotPosition(piece, false);
            if (!slot)
                return RirEreruv::Exception(
                    "SystemBotStepPuzzleScroll: on complete step viewScrollItemPuzzle == null");
            bot.Set(SignalBotStepPuzzleScrollCompleted{.EntityPuzzle = piece,
                                                       .EntityPuzzlePositionWorld = *slot});
        }
    }

private:
    // A tray piece in view completes at once, and one out of view starts a scroll. A piece in
    // another zone, or one that no tray can index, completes at its world position, or at zero
    // when it has none.
    void ScrollToPuzzle(EcsEntity piece) {
        if (!piece) return;
        const auto* zone = piece.TryGet<ComponentInputZoneContainedIn>();
        if (zone && zone->zoneId == ZoneTray) {
            if (ViewScrollPuzzles* tray = TrayOf(piece)) {
                const int index = tray->GetIndexOfPuzzle(piece);
                if (index != -1) {
                    if (TryCompleteStepIfItemAlreadyVisible(piece)) return;
                    return ProcessScroll(*tray, piece, index);
                }
            }
        }
        const auto* position = piece.TryGet<ComponentPositionWorld>();
        CompleteStep(piece, position ? position->positionWorld : Vector2());
    }

    // Returns true when it has completed the step, which tells the caller not to scroll.
    bool TryCompleteStepIfItemAlreadyVisible(EcsEntity piece) {
        const std::optional<Vector2> slot = SlotPosition(piece, true);
        if (slot) CompleteStep(piece, *slot);
        return slot.has_value();
    }

    void ProcessScroll(ViewScrollPuzzles& tray, EcsEntity piece, int index) {
        const EcsEntity timer = _timersScroll.First();
        // Checked before the tray is moved: without the timer nothing would end the step.
        if (!timer) return RirEreruv::Exception("Couldn't update system, entityTimerScroll doesn't exist");
        const ConfigBotAutoAssembly settings = _serviceBotAutoAssembly.GetState();
        tray.SmoothScrollTo(index, settings.durationSmoothScrollSec, 0.5f, 0.5f);
        // Taken from the same copy of the settings as the scroll's duration, so the timer cannot
        // end before the time given to the scroll, even if the settings change meanwhile.
        timer.Get<MarkerTimer>().TimeoutSec =
            settings.durationSmoothScrollSec + settings.durationWaitAfterSmoothScrollSec;
        _world.Publish(RequestRestartTimer{.Entity = timer});
        for (const EcsEntity bot : _bots) bot.Set(ComponentBotStepPuzzleScroll{.EntityPuzzle = piece});
    }

    void CompleteStep(EcsEntity piece, Vector2 position) {
        for (const EcsEntity bot : _bots) {
            // Drops a scroll still under way for another piece; otherwise the end of its timer
            // would send a second completion with the old piece.
            bot.Remove<ComponentBotStepPuzzleScroll>();
            bot.Set(SignalBotStepPuzzleScrollCompleted{.EntityPuzzle = piece,
                                                       .EntityPuzzlePositionWorld = position});
        }
    }

    // Empty handles are skipped, and the first tray that contains the piece wins. Null means that
    // the piece lies in none of them.
    ViewScrollPuzzles* TrayOf(EcsEntity piece) const {
        for (const Handle<ViewScrollPuzzles>& tray : _containerViewScrolls.GetScrollsAll()) {
            if (tray && tray->ContainsPuzzle(piece)) return tray.Get();
        }
        return nullptr;
    }

    /// The world position of the view of the piece's slot; with `insideOnly`, only when it lies within the
    /// tray's content.
    std::optional<Vector2> SlotPosition(EcsEntity piece, bool insideOnly) const {
        ViewScrollPuzzles* tray = TrayOf(piece);
        if (!tray) return std::nullopt;
        const ViewHolderScrollItemPuzzle* holder =
            tray->GetItemViewHolderIfVisible(tray->GetIndexOfPuzzle(piece));
        if (!holder || !holder->Root) return std::nullopt;
        const Vector2 position = holder->Root->WorldPosition();
        if (!insideOnly) return position;
        // One point is tested, the position of the slot's root, so a slot that is partly cut off
        // can count as inside. The lower edges belong to the area and the upper ones do not: for x
        // from 0 to 10, 0 is inside and 10 is not.
        const Rect content = ExtensionsRectLayout::GetWorldRect(tray->Content());
        const bool inside = content.x <= position.x && position.x < content.XMax() &&
                            content.y <= position.y && position.y < content.YMax();
        return inside ? std::optional(position) : std::nullopt;
    }

    EcsWorld& _world;
    IContainerViewScrolls& _containerViewScrolls;
    IServiceBotAutoAssembly& _serviceBotAutoAssembly;
    EcsFilter _bots;
    EcsFilter _botsScrolling;
    EcsFilter _timersScroll;
    EcsFilter _timersScrollFinished;
};

/// Hands the piece to the board under a simulated finger, drags it to its place, and waits for it to align.
class SystemBotStepPuzzleDrag final : public IEcsSystem {
public:
    SystemBotStepPuzzleDrag(EcsWorld& world, IServiceBotAutoAssembly& serviceBotAutoAssembly,
                            IViewCamera& viewCamera)
        : _world(world),
          _serviceBotAutoAssembly(serviceBotAutoAssembly),
          _viewCamera(viewCamera),
          _bots(world.Filter().With<MarkerBotAutoAssembly>()),
          _botsDragging(world.Filter().With<MarkerBotAutoAssembly, ComponentBotStepPuzzleDrag>()),
          _forwarded(world.Filter().With<ComponentBotPuzzleWaitForwardDrag, SignalForwardedDrag>()),
          _assemblies(world.Filter().With<MarkerAssembly>()) {}

    void OnUpdate(float) override {
        for (const RequestBotPuzzleDrag& request : _world.Consume<RequestBotPuzzleDrag>()) {
            ForwardDragPuzzle(request);
        }
        // The board answers the forwarding with a signal on the piece. The bot's own marker in the
        // filter keeps drags that were forwarded for other reasons out of this loop.
        for (const EcsEntity piece : _forwarded) StartDragPuzzle(piece);
        // Runs whether or not the bot is still active, so a drag that has begun is also concluded
        // after the switch goes off; SystemBotProcess then ignores the result.
        for (const EcsEntity bot : _botsDragging) {
            const EcsEntity piece = bot.Get<ComponentBotStepPuzzleDrag>().EntityPuzzle;
            if (!piece || !piece.Has<SignalPuzzleAlignedOnAssembly>()) continue;
            bot.Remove<ComponentBotStepPuzzleDrag>();
            bot.Set(SignalBotStepPuzzleDragCompleted{.EntityPuzzle = piece});
        }
    }

private:
    /// The board takes the piece under a finger that it does not press.
    void ForwardDragPuzzle(const RequestBotPuzzleDrag& request) {
        const Vector2 screen = _viewCamera.WorldToScreenPoint(request.PositionWorldFrom);
        _world.Publish(RequestForwardDragToPuzzle{.Entity = request.Entity, .PositionScreenMouse = screen});
        // Marks the piece as the bot's, so that the board's answer is recognised. The bot itself
        // gets the piece at once, before the simulated drag begins, and an earlier piece is
        // replaced.
        request.Entity.Set<ComponentBotPuzzleWaitForwardDrag>();
        for (const EcsEntity bot : _bots) bot.Set(ComponentBotStepPuzzleDrag{.EntityPuzzle = request.Entity});
    }

    void StartDragPuzzle(EcsEntity piece) {
        const ConfigBotAutoAssembly settings = _serviceBotAutoAssembly.GetState();
        _world.Publish(
            RequestSimulateDrag{.Entity = piece,
                                .PositionScreenFrom = piece.Get<SignalForwardedDrag>().positionScreen,
                                .PositionScreenTo = GetPositionScreenTo(piece),
                                .Duration = settings.durationDragPuzzleSec,
                                .OffsetFromEntity = settings.offsetFromEntity});
        // Without this, a later forwarding of the same piece, for instance by the player, would
        // start another simulated drag.
        piece.Remove<ComponentBotPuzzleWaitForwardDrag>();
    }

    /// The piece's place on the board, on the screen.
    Vector2 GetPositionScreenTo(EcsEntity piece) const {
        const EcsEntity board = _assemblies.First();
        if (!board) {
            RirEreruv::Exception("Couldn't update system, entityAssembly doesn't exist");
            return {};
        }
        // The place in the picture is relative to the board, so it goes through the board to world
        // space and then through the camera to the screen.
        return _viewCamera.WorldToScreenPoint(ExtensionsAssembly::PositionWorldFromRelative(
            board, piece.Get<ComponentBindPositionPicture>().PositionPicture));
    }

    EcsWorld& _world;
    IServiceBotAutoAssembly& _serviceBotAutoAssembly;
    IViewCamera& _viewCamera;
    EcsFilter _bots;
    EcsFilter _botsDragging;
    EcsFilter _forwarded;
    EcsFilter _assemblies;
};

}  // namespace

void InstallerSystemsBotAutoAssembly::InstallBindings(Container& container) {
    // The order carries the signals. Each cleanup stands before the system that sets its signal,
    // so a start reaches SystemBotProcess and SystemBotOptionPartCompleted in the same pass, while
    // a finished scroll or drag lasts until SystemBotProcess has seen it in the next one. Moving a
    // cleanup between a signal's sender and its reader would break the loop.
    BindSystems<InitializerBotAutoAssembly, InitializerViewCheckboxBot,
                SystemCleanup<SignalBotAutoAssemblyStart>, SystemCleanup<SignalBotAutoAssemblyStop>,
                SystemBotActivate, SystemBotProcess, SystemCleanup<SignalBotStepPuzzleScrollCompleted>,
                SystemBotStepPuzzleScroll, SystemCleanup<SignalBotStepPuzzleDragCompleted>,
                SystemBotStepPuzzleDrag, SystemBotOptionPartCompleted>(container);
}

}  // namespace jigsaw::inline features
