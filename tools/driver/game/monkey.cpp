/*
 * Plays the game with random actions until enough frames have run, and throws when the game fails
 * or gets stuck. `Play` starts the game if it is not running, lets `Act` perform one action, adds
 * the frames which that took, and checks that a player could still get out. The choices come from
 * one generator, so the order and number of draws are part of what a seed means: a draw added
 * anywhere changes the rest of the run. The last start and the recent actions are kept for the
 * text of a `MonkeyError`.
 */
#include "driver/game/monkey.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "driver/game/puzzle_player.hpp"
#include "driver/visible_tree.hpp"
#include "engine/input/event_system.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline driver {
namespace {

// Turns clock time into frames, and the limit for a stuck screen too: 30 seconds are 1800 frames.
constexpr int FramesPerSecond = 60;
constexpr std::size_t HistoryLength = 40;

// Portrait, landscape and square shapes are mixed, so that a resize can also change the
// orientation.
constexpr std::array ScreenSizes{Vector2Int{540, 960},   Vector2Int{720, 1280}, Vector2Int{360, 640},
                                 Vector2Int{1200, 1600}, Vector2Int{960, 540},  Vector2Int{600, 600}};

// Whole frames, rounded down. Multiplying before dividing keeps parts of a second: half a second
// gives 30 frames, where dividing first would give 0. It reads the monotonic time, not the UTC
// time that `Pause` and `JumpDate` move.
std::int64_t FramesOn(const ManualClock& clock) {
    return clock.MonotonicTicks() * FramesPerSecond / IClock::TicksPerSecond;
}

/// The middles of what a finger could press now: uncovered objects that take a touch.
std::vector<Vector2> TouchableSpots() {
    std::vector<Vector2> spots;
    const VisibleTree tree;
    for (const VisibleNode& node : tree.Nodes()) {
        if (!node.takesPointer || node.area.width < 1 || node.area.height < 1) continue;
        // The hit at the middle must be the node itself or something within it; anything else
        // there covers it. A control whose middle is covered is left out, even if its edge is
        // free.
        const SceneObject* hit = EventSystem::ObjectAt(node.area.Center());
        if (hit && hit->IsWithin(*node.object)) spots.push_back(node.area.Center());
    }
    return spots;
}

// Returns a reference into `choices`, which must not be empty. An entry listed more than once is
// drawn more often: `LocalNetwork` takes 3 of the 5 places in `Start`, so 60 % of the draws.
template <class Choices>
const auto& OneOf(RandomGenerator& random, const Choices& choices) {
    return choices[static_cast<std::size_t>(random.Range(0, static_cast<int>(std::size(choices))))];
}

}  // namespace

Monkey::Monkey(GameDriver& game, std::uint64_t seed) : _game(game), _random(seed) {
    _game.seed = seed;
    // The game's shuffles and weighted picks seed themselves from the local time, which the manual clock
    // fixes: moving its start by the seed's milliseconds gives each seed draws of its own.
    constexpr std::int64_t TicksPerMillisecond = IClock::TicksPerSecond / 1000;
    // The remainder keeps the shift below one second: seed 1234 moves the clock by 234 ms. Seeds
    // that are 1000 apart share a shift, but still differ in the two generators' seeds.
    _game.clock.SetUtcTicks(_game.clock.UtcTicks() +
                            static_cast<std::int64_t>(seed % 1000) * TicksPerMillisecond);
}

// An action is never cut short, so somewhat more than `frames` may run. The check for a stuck
// screen is made between actions, not at each frame.
void Monkey::Play(std::int64_t frames) {
    const std::int64_t end = _frames + frames;
    while (_frames < end) {
        if (!_game.IsRunning()) Start();
        // Read after `Start`, so the time that starting takes is not counted as played.
        const std::int64_t before = FramesOn(_game.clock);
        // `MonkeyError` derives from `DriverError`, so its handler has to come first, or the error
        // would be wrapped in a second history.
        try {
            Act();
        } catch (const MonkeyError&) {
            throw;
        } catch (const DriverError& error) {
            // The game may quit in the middle of a gesture, as Escape on the main screen lets it.
            if (_game.IsRunning()) throw MonkeyError(fmt::format("{}\nAfter:\n{}", error.what(), History()));
            Note("(the game quit)");
        }
        const std::int64_t ran = FramesOn(_game.clock) - before;
        _frames += ran;
        if (_game.IsRunning()) {
            // A single spot that takes a touch sets the count back to zero. Otherwise the whole
            // length of the action is added, though the screen is looked at only when the action
            // has ended.
            _framesUntouchable = TouchableSpots().empty() ? _framesUntouchable + ran : 0;
            CheckCanLeave();
        }
    }
}

// The start is kept apart, because its line drops out of the history after 40 later entries, while
// its settings are needed to understand the run.
std::string Monkey::History() const {
    std::string text = _lastStart + "...\n";
    for (const std::string& line : _history) text += line + '\n';
    return text;
}

// The whole message is compared, so the texts passed to `failing` in `Start` must match the
// reported ones exactly. The list is never emptied: a failure scripted for an earlier start still
// counts.
bool Monkey::IsScripted(std::string_view error) const {
    return std::ranges::count(_scriptedErrors, error) != 0;
}

void Monkey::Note(std::string action) {
    // `_frames` grows only after an action has ended, so the notes made within one action carry
    // the same number.
    _history.push_back(fmt::format("{:>9} {}", _frames, std::move(action)));
    if (_history.size() > HistoryLength) _history.pop_front();
}

// Each start writes every one of these keys, ordinary values included, so that none depends on
// what an earlier start drew.
void Monkey::Start() {
    static constexpr std::array<const char*, 5> Reachability{"LocalNetwork", "LocalNetwork", "LocalNetwork",
                                                             "CarrierData", "NotReachable"};
    static constexpr std::array<const char*, 4> StoreAnswers{"Ask", "Bought", "Cancelled", "Failed"};
    static constexpr std::array<const char*, 5> Content{"Serve", "Serve", "Serve", "Fail", "Stall"};
    static constexpr std::array<const char*, 4> Analytics{"Work", "Work", "Fail", "Stall"};
    static constexpr std::array<const char*, 3> Permission{"Allow", "Deny", "Fail"};
    static constexpr std::array<const char*, 4> Review{"None", "RequestFailed", "LaunchFailed",
                                                       "StoreNotFound"};
    const auto one = [&](const auto& choices) { return OneOf(_random, choices); };
    // Draws like `one`, and remembers the message if the draw was "Fail", so that `IsScripted`
    // recognises it later. A choice drawn with `one` alone leaves no such record.
    const auto failing = [&](const auto& choices, const char* error) {
        const std::string_view choice = one(choices);
        if (choice == "Fail") _scriptedErrors.emplace_back(error);
        return choice;
    };

    // Drawn one after another, so that a seed means the same whatever order a compiler evaluates in.
    const std::string network = fmt::format("network: {{reachability: {}}}\n", one(Reachability));
    const bool adsStall = Chance(0.1);
    // Formatted as `true` or `false`, which YAML reads as a flag. It is true in about 80 % of the
    // starts.
    const bool adsFill = !Chance(0.2);
    const int adsLoad = Below(3);
    const int adsLoadFailure = Below(12);
    const int adsClose = Chance(0.5) ? 0 : 3;
    const std::string ads =
        fmt::format("ads: {{start: {}, fill: {}, loadSec: {}, loadFailureSec: {}, closeAfterSec: {}}}\n",
                    adsStall ? "Stall" : "Work", adsFill, adsLoad, adsLoadFailure, adsClose);
    const std::string store = fmt::format("store: {{answer: {}}}\n", one(StoreAnswers));
    const std::string content = fmt::format("content: {{behaviour: {}}}\n", one(Content));
    const std::string_view suite = one(Analytics);
    const std::string_view attribution = failing(Analytics, "The attribution stand-in did not start");
    const std::string_view metrics = failing(Analytics, "The app-metrics stand-in did not start");
    const std::string analytics = fmt::format(
        "analytics: {{mobileSuite: {}, attribution: {}, metrics: {}}}\n", suite, attribution, metrics);
    const bool consentForm = Chance(0.2);
    const bool consentFails = Chance(0.1);
    const std::string consent = fmt::format("consent: {{formRequired: {}, update: {}}}\n", consentForm,
                                            consentFails ? "Fail" : "Work");
    const std::string notifications =
        fmt::format("notifications: {{permission: {}}}\n",
                    failing(Permission, "The notification stand-in did not start"));
    const std::string review = fmt::format("appStore: {{reviewError: {}}}\n", one(Review));
    const std::string remote = fmt::format("remoteConfig: {{delaySec: {}}}\n", Chance(0.2) ? 4 : 0);
    const std::string settings =
        network + ads + store + content + analytics + consent + notifications + review + remote;
    _game.AddSettings(settings);
    _game.screenSize = OneOf(_random, ScreenSizes);
    Note(fmt::format("start {}x{}", _game.screenSize.x, _game.screenSize.y));
    // Takes the line with its frame number from the back of the history, so the note has to be
    // made first. All this is recorded before the game starts, so `History` can tell the
    // conditions even if the start throws.
    _lastStart = fmt::format("{} with\n{}", _history.back(), settings);
    // Time spent stuck in the run before does not count against the new one.
    _framesUntouchable = 0;
    ++_starts;
    _game.Start();
}

// One roll picks the action. The limits are cumulative, so an action's share is its limit less the
// one above: 0.30 for a control, 0.08 for a tap anywhere. A roll of 0.50 passes the first three
// and becomes a fling. Changing a limit also changes the share of the next action and what each
// seed plays.
void Monkey::Act() {
    const double roll = _random.NextDouble();
    if (roll < 0.30) return TapControl();
    if (roll < 0.38) return TapAnywhere();
    if (roll < 0.48) return DragAnywhere(false);
    if (roll < 0.52) return DragAnywhere(true);
    if (roll < 0.56) return Pinch();
    if (roll < 0.59) {
        const Vector2 at = AnyPoint();
        const float notches = Between(-3, 3);
        Note(fmt::format("wheel {:.0f},{:.0f} {:.1f}", at.x, at.y, notches));
        return _game.Wheel(at, notches);
    }
    if (roll < 0.67) {
        Note("escape");
        return _game.Back();
    }
    if (roll < 0.77) return MovePiece();
    if (roll < 0.79) return Resize();
    if (roll < 0.81) return Pause();
    if (roll < 0.83) {
        Note("focus lost and back");
        _game.SetFocused(false);
        _game.Seconds(Between(0, 2));
        return _game.SetFocused(true);
    }
    if (roll < 0.85) return JumpDate();
    // With `restarts` off, these rolls fall through to the wait at the end, whose share grows from
    // 14 % to 15 %.
    if (restarts && roll < 0.855) return Restart(false);
    if (restarts && roll < 0.86) return Restart(true);
    const double seconds = Between(0.05f, 3);
    Note(fmt::format("wait {:.2f} s", seconds));
    _game.Seconds(seconds);
}

Vector2 Monkey::AnyPoint() {
    const Vector2 size = _game.screenSize;
    // Braces evaluate from left to right, so x is drawn before y with every compiler. Arguments in
    // parentheses would not promise that.
    return {Between(0, size.x), Between(0, size.y)};
}

void Monkey::TapControl() {
    const std::vector<Vector2> spots = TouchableSpots();
    // A screen without controls still gets a touch, so the action is not lost.
    if (spots.empty()) return TapAnywhere();
    const Vector2 at = OneOf(_random, spots);
    Note(fmt::format("tap control at {:.0f},{:.0f}", at.x, at.y));
    _game.Tap(at);
}

void Monkey::TapAnywhere() {
    const Vector2 at = AnyPoint();
    Note(fmt::format("tap {:.0f},{:.0f}", at.x, at.y));
    _game.Tap(at);
}

void Monkey::DragAnywhere(bool fling) {
    const std::vector<Vector2> spots = TouchableSpots();
    // Without spots the chance is not drawn at all. The run stays repeatable, because the same
    // seed has led to the same screen.
    const Vector2 from = !spots.empty() && Chance(0.5) ? OneOf(_random, spots) : AnyPoint();
    const Vector2 to = AnyPoint();
    const double seconds = fling ? Between(0.03f, 0.15f) : Between(0.1f, 1);
    Note(fmt::format("{} {:.0f},{:.0f} to {:.0f},{:.0f} in {:.2f} s", fling ? "fling" : "drag", from.x,
                     from.y, to.x, to.y, seconds));
    if (fling) return _game.Flick(from, to, seconds);
    _game.Drag(from, to, seconds);
}

void Monkey::Pinch() {
    const Vector2 center = AnyPoint();
    // The two distances are independent, so a pinch may open or close.
    const float from = Between(40, 300);
    const float to = Between(40, 300);
    Note(fmt::format("pinch at {:.0f},{:.0f} from {:.0f} to {:.0f}", center.x, center.y, from, to));
    _game.Pinch(center, from, to, Between(0.1f, 0.6f));
}

void Monkey::MovePiece() {
    PuzzlePlayer player(_game);
    try {
        // Called only for its exception, which tells that no puzzle is open; the turn then goes to
        // a control.
        player.World();
    } catch (const DriverError&) {
        return TapControl();
    }
    try {
        if (Chance(0.5)) {
            Note("place a piece");
            player.Place(1);
        } else {
            // The range reaches 0.3 below 0 and 0.3 above 1 on both axes. Braces fix the order of
            // the draws here too.
            const Vector2 where{Between(-0.3f, 1.3f), Between(-0.3f, 1.3f)};
            Note(fmt::format("drop a piece from the tray at {:.2f},{:.2f}", where.x, where.y));
            player.TakeFromTray();
            player.Drop(where);
        }
    } catch (const DriverError& refused) {
        // A dialog, the tray's end or the finished board may well stand in the way.
        Note(fmt::format("(could not: {})", std::string_view(refused.what()).substr(0, 80)));
    }
}

void Monkey::Resize() {
    const Vector2Int size = OneOf(_random, ScreenSizes);
    Note(fmt::format("resize to {}x{}", size.x, size.y));
    _game.Resize(size);
}

void Monkey::Pause() {
    // One pause in five is long, from a minute to a little over an hour.
    const double seconds = Chance(0.8) ? Between(0.1f, 5) : Between(60, 4000);
    Note(fmt::format("pause for {:.1f} s", seconds));
    _game.SetMinimized(true);
    // Frames stop while the game is away; the wall clock runs on.
    _game.clock.SetUtcTicks(_game.clock.UtcTicks() +
                            static_cast<std::int64_t>(seconds * IClock::TicksPerSecond));
    _game.Frames(2);
    _game.SetMinimized(false);
}

// About 15 % of the jumps go back, by at most two days. The others go forward by up to 960 hours,
// which is 40 days.
void Monkey::JumpDate() {
    const double hours = Chance(0.15) ? -Between(1, 48) : Between(1, 24 * 40);
    const bool away = Chance(0.5);
    Note(fmt::format("jump the date by {:.1f} h{}", hours, away ? " while away" : ""));
    if (away) _game.SetMinimized(true);
    _game.clock.SetUtcTicks(_game.clock.UtcTicks() +
                            static_cast<std::int64_t>(hours * 3600 * IClock::TicksPerSecond));
    // Runs before the game is restored, so a jump made while away is over when it comes back.
    _game.Frames();
    if (away) _game.SetMinimized(false);
}

// Only ends the run. The loop in `Play` finds the game stopped and starts it with new conditions.
void Monkey::Restart(bool kill) {
    Note(kill ? "kill" : "quit");
    if (kill) {
        _game.Kill();
    } else {
        _game.Quit();
    }
}

void Monkey::CheckCanLeave() {
    if (_framesUntouchable < StuckSeconds * FramesPerSecond) return;
    // Escape counts as a way out if the game has quit, if the printed tree differs, or if
    // something can be touched now. Whether the game runs is tested first, so that the tree of a
    // stopped game is not asked for.
    const std::string before = _game.Tree();
    _game.Back();
    _game.Seconds(1);
    // This second runs outside the stretch that `Play` measures, so its frames are added by hand.
    _frames += FramesPerSecond;
    if (!_game.IsRunning() || _game.Tree() != before || !TouchableSpots().empty()) {
        _framesUntouchable = 0;
        return Note("escape from a screen without controls");
    }
    throw MonkeyError(
        fmt::format("For {} s nothing could be touched, and Escape changed nothing:\n{}\nAfter:\n{}",
                    StuckSeconds, before, History()));
}

}  // namespace jigsaw::inline driver
