#pragma once

#include <string>
#include <vector>

#include "sounds/track.hpp"

namespace jigsaw::inline tools {

struct Clip {
    /// The game's audio key, and the name of the file.
    std::string key;
    Track track;
};

/// All tuned to C major, like the music, so that none clashes with it.
std::vector<Clip> MakeEffects();
/// Loops without a seam.
std::vector<Clip> MakeMusic();

}  // namespace jigsaw::inline tools
