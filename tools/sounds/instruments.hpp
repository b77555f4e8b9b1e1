#pragma once

#include <string_view>

#include "sounds/track.hpp"

// Pitches are in hertz. `ring` is the time in seconds in which a sound falls by 60 dB.
// Every sound starts and ends in silence.

namespace jigsaw::inline tools {

/// The pitch of a note written like "A4" or "F#3". Throws std::invalid_argument for other text.
double Pitch(std::string_view note);

/// A tap on cardboard or wood.
Samples Knock(double pitch, double ring);
Samples Marimba(double pitch, double ring = 0.45);
Samples Chime(double pitch, double ring = 1.2);
Samples Coin(double pitch);
/// A mellow electric piano.
Samples Keys(double pitch, double ring);
/// A warm tone that swells, holds until `length`, and fades while the next one swells.
Samples Pad(double pitch, double length);

/// A round tone that glides between two pitches.
Samples Bubble(double from, double to, double ring);
/// A breath of noise whose colour glides between two pitches.
Samples Swish(double from, double to, double length);

}  // namespace jigsaw::inline tools
