/*
 * Builds the game's sound effects by layering short synthesized sounds on tracks at given times,
 * gains and pans. Small helpers make the recurring patterns, such as a run of notes or a fall of
 * coins, and can lay one pattern over the track of another. Each finished track is then trimmed
 * and brought to one of four peak levels, so the gains within a clip only set the balance between
 * its parts.
 */
#include <cmath>
#include <initializer_list>

#include "sounds/clips.hpp"
#include "sounds/instruments.hpp"

namespace jigsaw::inline tools {
namespace {

using Notes = std::initializer_list<std::string_view>;
using Instrument = Samples (*)(double pitch, double ring);

// Peak levels in decibels.
constexpr float Faint = -17;
constexpr float Soft = -13;
constexpr float Clear = -9;
constexpr float Festive = -7;

Track Of(const Samples& sound, float gain = 1) {
    return Track().Add(0, sound, gain);
}

/// Notes one after another, wandering from left to right.
Track Run(Instrument instrument, Notes notes, double gap, double ring, double start = 0, Track track = {}) {
    // Centres the pans on the middle: three notes lie at -0.12, 0 and 0.12, and a single note at
    // 0.
    float pan = -0.06f * static_cast<float>(notes.size() - 1);
    for (const std::string_view note : notes) {
        // The ring is passed even where an instrument has a default for it, because a call through
        // a function pointer cannot use default arguments.
        track.Add(start, instrument(Pitch(note), ring), 1, pan);
        start += gap;
        pan += 0.12f;
    }
    return track;
}

/// The tab meets its socket, and the piece sits down a moment later.
Track Join() {
    return Of(Knock(1150, 0.03), 0.4f).Add(0.022, Knock(620, 0.07)).Add(0.022, Bubble(260, 190, 0.11), 0.6f);
}

Track Coins(Notes notes, double gap) {
    Track track;
    int index = 0;
    for (const std::string_view note : notes) {
        // Real coins fall unevenly.
        const bool isOdd = index % 2 == 1;
        // The delay grows by a tenth of a gap over each three coins and then starts again: with a
        // gap of 0.07 the first four fall at 0, 0.077, 0.154 and 0.21. It stays below a whole gap,
        // so the notes keep their order. Every second coin is quieter and on the other side.
        track.Add(gap * (index + 0.1 * (index % 3)), Coin(Pitch(note)), isOdd ? 0.7f : 1,
                  isOdd ? 0.3f : -0.3f);
        ++index;
    }
    return track.Reverb(0.12f, 0.5);
}

Track PiecesSweptUp() {
    Track track = Of(Swish(1500, 500, 0.45), 0.5f);
    double time = 0.08;
    float pan = 0.3f;
    for (const double pitch : {640, 520, 590, 470, 540, 420}) {
        // The pan changes sign before it is used, so the first knock is at -0.3 and the next at
        // 0.3.
        track.Add(time, Knock(pitch, 0.06), 0.7f, pan = -pan);
        // The wait follows the pitch, which makes the rhythm uneven: 640 puts the second knock at
        // 0.151, and 520 the third at 0.209.
        time += pitch / 9000;
    }
    return track;
}

/// The pegs of a wheel that slows evenly to a stop.
Track WheelSpin() {
    constexpr double Length = 4;
    constexpr int Pegs = 44;
    Track track = Of(Swish(900, 300, 1.6), 0.25f);
    for (int peg = 0; peg < Pegs; ++peg) {
        // Under even braking the speed falls with the square root of the turn still to go, and the
        // time passed is in proportion to the speed lost. Peg 33 of 44 has a quarter of the turn
        // left, so speed 0.5 and time 2 of 4. The gaps widen from about 0.05 at the start to 0.25
        // before the last peg, which knocks at about 3.4.
        const double speed = std::sqrt(1 - static_cast<double>(peg) / Pegs);
        track.Add(Length * (1 - speed), Knock(760 + 240 * speed + 30 * (peg % 2), 0.04));
    }
    return track;
}

Track Fanfare() {
    const Track rise = Run(Marimba, {"G4", "C5", "E5", "G5"}, 0.11, 0.6);
    // Notes 0.012 apart are heard as one strummed chord. It starts at 0.48, after the last note of
    // the rise at 0.33, and the chimes start with it.
    const Track chord = Run(Keys, {"C4", "G4", "E5"}, 0.012, 2.2, 0.48, rise);
    // The reverb comes last, so that it covers all three layers.
    return Run(Chime, {"C6", "E6", "G6"}, 0.13, 1.6, 0.48, chord).Reverb(0.25f, 1.5);
}

Track BoxOpening() {
    const Track lid =
        Of(Knock(300, 0.12), 1.3f).Add(0.05, Bubble(240, 620, 0.2)).Add(0.05, Swish(600, 2600, 0.4), 0.5f);
    return Run(Chime, {"G5", "C6", "D6", "G6"}, 0.055, 0.7, 0.2, lid).Reverb(0.2f, 0.9);
}

}  // namespace

std::vector<Clip> MakeEffects() {
    std::vector<Clip> clips;
    const auto add = [&](std::string key, float level, Track track) {
        // Trimming comes before the level is set. Between Faint and Festive lie 10 decibels, about
        // 3.2 times the amplitude.
        clips.push_back({std::move(key), track.Trim().Normalize(level)});
    };

    add("b_common_01", Soft, Of(Bubble(480, 660, 0.09)).Add(0, Knock(1300, 0.02), 0.15f));
    add("b_common_02", Soft, Of(Bubble(620, 790, 0.07)).Add(0, Knock(1600, 0.02), 0.15f));
    add("b_close", Soft, Of(Bubble(620, 390, 0.12)).Add(0, Knock(1000, 0.02), 0.12f));
    add("b_ok", Soft, Run(Marimba, {"G4", "C5"}, 0.07, 0.3));
    add("b_play", Clear, Run(Marimba, {"C5", "E5", "G5"}, 0.06, 0.4).Reverb(0.12f, 0.5));
    // The coin falls at 0.14, two gaps of 0.07 after the start, where a third note of the run
    // would be.
    add("b_buy", Clear, Run(Marimba, {"E5", "A5"}, 0.07, 0.3).Add(0.14, Coin(Pitch("E6")), 0.5f));
    add("b_slice", Faint, Of(Knock(1050, 0.04)).Add(0, Swish(1800, 2600, 0.05), 0.3f));

    add("s_puzzle_take_r", Faint, Of(Bubble(330, 520, 0.09)).Add(0, Swish(900, 1900, 0.09), 0.35f));
    add("s_puzzle_return", Faint, Of(Swish(1500, 700, 0.08), 0.35f).Add(0.035, Knock(390, 0.08)));
    add("s_puzzle_return_multiple", Soft, PiecesSweptUp());
    add("s_puzzle_turn_r", Faint, Of(Swish(800, 1700, 0.1), 0.7f).Add(0.06, Knock(820, 0.035), 0.7f));
    add("s_puzzle_match_r", Clear, Join());
    // The last three joins of a puzzle count down from 3 to 1, and climb to the key note.
    add("s_puzzle_match_add_03", Soft, Run(Chime, {"C5", "E5"}, 0.05, 0.7).Reverb(0.15f, 0.7));
    add("s_puzzle_match_add_02", Soft, Run(Chime, {"E5", "G5"}, 0.05, 0.8).Reverb(0.15f, 0.7));
    add("s_puzzle_match_add_01", Clear, Run(Chime, {"E5", "G5", "C6"}, 0.05, 1.1).Reverb(0.2f, 1));

    add("s_game", Soft, Run(Keys, {"C4", "G4", "D5", "E5"}, 0.08, 1.1).Reverb(0.2f, 1));
    add("s_field", Faint, Of(Swish(400, 1100, 0.3), 0.6f).Add(0.18, Marimba(Pitch("G4"))));
    add("s_plate_show", Faint, Of(Swish(500, 1500, 0.22)));
    add("s_plate_hide", Faint, Of(Swish(1400, 450, 0.2)));
    add("i_open", Faint, Of(Swish(500, 1300, 0.18), 0.5f).Add(0.07, Marimba(Pitch("E5"), 0.3)));
    add("i_final", Festive, Fanfare());

    add("s_coin_spending", Soft, Coins({"A6", "G6", "E6", "C6"}, 0.065));
    add("s_coins_fly", Soft, Coins({"C6", "E6", "D6", "G6", "E6", "A6", "G6", "C7", "A6", "C7"}, 0.07));

    add("i_wheel", Clear, Run(Marimba, {"C5", "G4", "E5", "C5", "G5"}, 0.085, 0.45).Reverb(0.15f, 0.8));
    add("s_wheel_spin", Soft, WheelSpin());
    // The knock is the track that the run is laid over, and the chimes follow it 0.05 later.
    add("s_wheel_stop", Clear,
        Run(Chime, {"G5", "C6"}, 0.11, 1, 0.05, Of(Knock(480, 0.09))).Reverb(0.2f, 0.9));

    add("s_reward_notice_show", Soft,
        Run(Chime, {"E5", "A5"}, 0.08, 0.5, 0.06, Of(Swish(600, 1700, 0.2), 0.6f)));
    add("s_reward_notice_hide", Faint, Of(Swish(1600, 550, 0.2), 0.7f).Add(0.04, Bubble(660, 440, 0.16)));
    add("i_reward", Clear, Run(Chime, {"C5", "D5", "E5", "G5", "A5", "C6"}, 0.06, 0.9).Reverb(0.25f, 1.1));
    add("s_box_open", Clear, BoxOpening());
    // The inner run makes the low chord and the outer one lays the chimes over it from the same
    // start, so the reverb takes in both.
    add("s_reward", Festive,
        Run(Chime, {"G5", "C6", "E6"}, 0.09, 1.2, 0, Run(Keys, {"C4", "E4", "G4"}, 0.015, 1.4))
            .Reverb(0.22f, 1.1));
    return clips;
}

}  // namespace jigsaw::inline tools
