// What the game reads from outside, fed with any bytes at all. Each target answers normally for anything that
// the game survives as it should, and aborts otherwise, so that a fuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace jigsaw::inline fuzz {

/// A file of the data folder, or the remote configuration, as the game would find it at a start. The input is
/// the file's path in the data folder, a line break and its bytes; "remote" names the remote configuration's
/// source, and a path that ends in " +encrypted" is encrypted as a save is. The rest of the folder is that of
/// a game that has been played, and the game must start, reach its main screen and keep the coins that were
/// saved, unless a save of theirs that reads well was given.
void FuzzDataFile(std::span<const std::uint8_t> input);

/// A picture as a content server might send it: it decodes, or throws `PictureError`.
void FuzzPicture(std::span<const std::uint8_t> input);

struct FuzzTarget {
    std::string_view name;
    void (*run)(std::span<const std::uint8_t>);
};

inline constexpr FuzzTarget FuzzTargets[]{{"data_file", FuzzDataFile}, {"picture", FuzzPicture}};

}  // namespace jigsaw::inline fuzz
