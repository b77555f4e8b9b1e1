// What the game reads from outside, fed with any bytes at all. Each target answers normally for anything that
// the game survives as it should, and aborts otherwise, so that a fuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace jigsaw::inline fuzz {

/// A damaged data folder, remote configuration or settings file, as the game would find it at a start. The
/// input is a line that says where, a line break and what stands there. The line is a path in the data
/// folder, "remote" for the remote configuration's source or "settings" for the `--settings` file, and then
/// any of:
/// - " +encrypted": the bytes are encrypted as a save is;
/// - " +folder": a folder stands at the path, in place of the file there, and holds a folder for each line of
///   the bytes;
/// - " +fifo": a named pipe stands at the path, in place of the file or folder there, and nothing ever opens
///   its other end;
/// - " +link": a link stands there instead, leading to the path of the bytes' first line under the same
///   folder, or to itself where that line is empty;
/// - " +complete": on the main screen the player finishes a puzzle that pays, and the game is quit and
///   started again on the same folder.
/// The rest of the folder is that of a game that has been played. The game must refuse settings that it
/// cannot use in one line, and a folder of its saves or its lock that is no folder or file, or start, reach
/// its main screen and keep the coins that were saved, unless a save of theirs that reads well was given; a
/// puzzle must pay, and the next start must have what it paid. Each record of the log must be one line,
/// short, and not said twice in a run.
void FuzzDataFile(std::span<const std::uint8_t> input);

/// A picture as a content server might send it: it decodes, or throws `PictureError`.
void FuzzPicture(std::span<const std::uint8_t> input);

struct FuzzTarget {
    std::string_view name;
    void (*run)(std::span<const std::uint8_t>);
};

inline constexpr FuzzTarget FuzzTargets[]{{"data_file", FuzzDataFile}, {"picture", FuzzPicture}};

}  // namespace jigsaw::inline fuzz
