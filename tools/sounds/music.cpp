/*
 * Turns tables of chords and melodies, written as text, into looping stereo tracks. For each bar
 * the text is parsed into pitches, and the bass, three pads, a broken chord and the lead are mixed
 * into one track at times counted from the tempo. Notes may ring past the end of the last bar. The
 * finishing chain adds the reverb, folds everything beyond the end back onto the start, and sets
 * the level last.
 */
#include <array>
#include <random>
#include <span>
#include <sstream>

#include "sounds/clips.hpp"
#include "sounds/instruments.hpp"

namespace jigsaw::inline tools {
namespace {

// Every melody and figure needs at least this many entries, since `Play` reads them with `at`,
// which throws when one is missing.
constexpr int EighthsInBar = 8;

// Both strings are split at white space, so the padding in the tables only lines up the columns.
struct Bar {
    /// The bass note, then four notes upwards.
    const char* chord;
    /// A note or a dot for each eighth.
    const char* melody;
};

struct Tune {
    double beatsPerMinute;
    // Only a view: the bars must outlive the tune, as the constant tables do.
    std::span<const Bar> bars;
    /// The note of the chord that the keys play on each eighth, or a dot. Bars take the two in turn.
    std::array<std::string_view, 2> figures;
    // Called with a ring of one bar. Default arguments don't apply through a pointer, so an
    // instrument needs exactly these two parameters to fit here.
    Samples (*lead)(double pitch, double ring);
    float leadGain;
    float peakDecibels;
};

// The position of a note in a chord decides who plays it: the first is the bass, the next three go
// to the pads, and a figure's digit picks by index. The fifth note is heard only through the digit
// 4.
constexpr const char* C = "C3 G3 C4 E4 G4";
constexpr const char* C9 = "C3 G3 D4 E4 G4";
constexpr const char* COverE = "E3 G3 C4 D4 G4";
constexpr const char* Dm7 = "D3 A3 C4 F4 A4";
constexpr const char* Em7 = "E3 G3 B3 D4 G4";
constexpr const char* F = "F2 F3 A3 C4 E4";
constexpr const char* F9 = "F2 A3 C4 E4 G4";
constexpr const char* G = "G2 G3 B3 D4 G4";
constexpr const char* Gsus = "G2 G3 C4 D4 G4";
constexpr const char* Am7 = "A2 E3 A3 C4 G4";

// clang-format off
constexpr Bar Home[] = {
    {C,      "E5 .  .  G5 .  .  E5 D5"}, {Em7,  "B4 .  .  .  D5 .  .  . "},
    {F,      "C5 .  .  E5 .  .  C5 A4"}, {Gsus, "G4 .  .  .  .  .  C5 D5"},
    {C,      "E5 .  .  G5 .  .  A5 G5"}, {Am7,  "E5 .  .  .  C5 .  .  . "},
    {Dm7,    "D5 .  .  F5 E5 .  C5 . "}, {G,    "D5 .  .  .  .  .  .  . "},
    {F,      "A5 .  .  .  G5 .  E5 . "}, {COverE, "G5 .  .  .  .  .  E5 . "},
    {Dm7,    "F5 .  .  E5 D5 .  C5 . "}, {Am7,  "E5 .  .  .  .  .  .  . "},
    {F,      "A4 .  C5 .  E5 .  .  G5"}, {Gsus, "D5 .  .  .  C5 .  D5 . "},
    {C9,     "C5 .  .  .  .  .  .  . "}, {Gsus, ".  .  .  .  .  .  .  . "},
};

// Heard for an hour on end, so it has long rests and no tune that sticks.
constexpr Bar Table[] = {
    {F9,     ".  .  .  .  .  .  .  . "}, {C9,   ".  .  .  .  G5 .  .  . "},
    {Am7,    "E5 .  .  .  .  .  .  . "}, {Gsus, ".  .  .  .  .  .  .  . "},
    {F9,     ".  .  A4 .  C5 .  .  . "}, {COverE, "D5 .  .  .  .  .  .  . "},
    {Dm7,    ".  .  .  .  .  .  C5 . "}, {Gsus, "G4 .  .  .  .  .  .  . "},
    {Am7,    ".  .  .  .  E5 .  G5 . "}, {Em7,  "D5 .  .  .  .  .  .  . "},
    {F,      ".  .  .  .  C5 .  E5 . "}, {C9,   "G4 .  .  .  .  .  .  . "},
    {Dm7,    ".  .  .  .  .  .  .  . "}, {Am7,  ".  .  A5 .  G5 .  .  . "},
    {F9,     "E5 .  .  .  .  .  .  . "}, {G,    ".  .  .  .  D5 .  .  . "},
    {C9,     "E5 .  .  .  .  .  .  . "}, {F,    ".  .  .  .  .  .  .  . "},
    {COverE, ".  .  G5 .  .  .  D5 . "}, {Am7,  "C5 .  .  .  .  .  .  . "},
    {Dm7,    ".  .  .  .  A4 .  C5 . "}, {Gsus, "D5 .  .  .  .  .  .  . "},
    {C,      "C5 .  .  .  .  .  .  . "}, {C9,   ".  .  .  .  .  .  .  . "},
};
// clang-format on

/// A rest has the pitch 0.
std::vector<double> Pitches(const char* notes) {
    std::vector<double> pitches;
    std::istringstream words(notes);
    // Any word other than a dot must be a valid note, or `Pitch` throws.
    for (std::string word; words >> word;) pitches.push_back(word == "." ? 0 : Pitch(word));
    return pitches;
}

Track Play(const Tune& tune) {
    // An eighth is half a beat: 30 / 60 gives 0.5 seconds, and a bar of 4 seconds.
    const double eighth = 30 / tune.beatsPerMinute;
    const double barLength = eighth * EighthsInBar;
    // No hand strikes two notes alike.
    std::minstd_rand random(1);
    // Gives a factor from 0.8 to 0.998. The seed is fixed, so each run draws the same numbers, but
    // an added or removed draw changes all that follow.
    const auto touch = [&] { return 0.8f + 0.002f * static_cast<float>(random() % 100); };
    // At most 13.8 milliseconds.
    const auto lateness = [&] { return 0.0002 * static_cast<double>(random() % 70); };

    Track track;
    for (size_t index = 0; index < tune.bars.size(); ++index) {
        const double start = static_cast<double>(index) * barLength;
        const std::vector<double> chord = Pitches(tune.bars[index].chord);
        const std::vector<double> melody = Pitches(tune.bars[index].melody);

        // The bass rings for two bars, so it carries over under the next one.
        track.Add(start, Keys(chord.at(0), 2 * barLength), 0.5f);
        track.Add(start, Pad(chord.at(1), barLength), 0.09f, -0.5f);
        track.Add(start, Pad(chord.at(2), barLength), 0.08f, 0.5f);
        track.Add(start, Pad(chord.at(3), barLength), 0.07f);
        for (int step = 0; step < EighthsInBar; ++step) {
            // Drawn once for each eighth, so the keys and the lead stay together when both play on
            // it.
            const double time = start + step * eighth + lateness();
            if (const char mark = tune.figures[index % 2].at(step); mark != '.') {
                const int note = mark - '0';
                // Higher chord notes sit further right: note 1 at -0.3, note 4 at 0.3.
                track.Add(time, Keys(chord.at(note), barLength), 0.3f * touch(),
                          0.2f * static_cast<float>(note) - 0.5f);
            }
            if (melody.at(step) > 0) {
                track.Add(time, tune.lead(melody[step], barLength), tune.leadGain * touch(), 0.15f);
            }
        }
    }
    const double length = barLength * static_cast<double>(tune.bars.size());
    // The order matters. The reverb comes before the loop so that its tail also wraps round to the
    // start, and the level comes last because both steps change the peak.
    return track.Reverb(0.3f, 2.8).Loop(length).Normalize(tune.peakDecibels);
}

}  // namespace

// The figures rest on the first eighth, where the bass enters. Both tunes have an even number of
// bars, so the two figures keep alternating across the repeat. `main` uses the key as the file
// name.
std::vector<Clip> MakeMusic() {
    return {
        {"m_main", Play({76, Home, {".1234.32", ".123.42."}, Chime, 0.42f, -15})},
        {"m_gameplay", Play({60, Table, {".12.3.4.", ".1.3.2.."}, Keys, 0.34f, -17})},
    };
}

}  // namespace jigsaw::inline tools
