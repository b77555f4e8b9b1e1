#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "driver/game/game_driver.hpp"
#include "engine/core/random.hpp"

namespace jigsaw::inline driver {

/// The monkey found a state that a player cannot leave, or the game broke while it played.
struct MonkeyError : DriverError {
    using DriverError::DriverError;
};

/// Plays the real game at random, as a restless player on a flaky phone would: taps on what can be tapped and
/// anywhere else, drags, flings, pinches, the wheel, Escape, resizes, pauses, lost focus, jumps of the date,
/// moves of puzzle pieces, and restarts and kills of the process. Each start has the network, the ads, the
/// store, the content servers and the analytics fail or stall at random.
///
/// The same seed plays the same game. It starts the game itself, and starts it again whenever it quits.
class Monkey {
public:
    /// The game must not be running yet.
    Monkey(GameDriver& game, std::uint64_t seed);

    /// A player cannot leave a screen on which nothing uncovered takes a touch and Escape changes nothing,
    /// once it has stayed so for this long. Waits of the game's own are shorter.
    static constexpr double StuckSeconds = 30;

    /// Whether it quits and kills the game now and then. A game that quits by itself is started again anyway.
    bool restarts = true;

    /// Plays until this many more frames have run. Throws `MonkeyError` for a state that cannot be left, or
    /// for anything the game throws at the player, with the last actions.
    void Play(std::int64_t frames);

    /// Since the monkey was made, restarts included.
    std::int64_t FramesPlayed() const { return _frames; }
    int Starts() const { return _starts; }

    /// How the game was last started, and the latest actions, oldest first.
    std::string History() const;

    /// Whether a failure that the monkey has scripted is reported so: a stand-in that fails to start says
    /// so in the log, as a real service would.
    bool IsScripted(std::string_view error) const;

private:
    void Start();
    void Act();
    void Note(std::string action);
    void CheckCanLeave();

    void TapControl();
    void TapAnywhere();
    void DragAnywhere(bool fling);
    void Pinch();
    void MovePiece();
    void Resize();
    void Pause();
    void JumpDate();
    void Restart(bool kill);

    float Between(float min, float max) { return _random.Range(min, max); }
    int Below(int count) { return _random.Range(0, count); }
    bool Chance(double share) { return _random.NextDouble() < share; }
    Vector2 AnyPoint();

    GameDriver& _game;
    RandomGenerator _random;
    std::deque<std::string> _history;
    std::vector<std::string> _scriptedErrors;
    std::string _lastStart;
    std::int64_t _frames = 0;
    int _starts = 0;
    /// Frames since something on the screen last took a touch.
    std::int64_t _framesUntouchable = 0;
};

}  // namespace jigsaw::inline driver
