#pragma once

#include <string>
#include <string_view>

namespace jigsaw::inline engine {

/// Small texts under keys, kept in "preferences.json" in the data folder and read on first use. A damaged
/// file is set aside and the version before it is read instead. Main thread only.
struct Preferences {
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);

    /// Both are seen at once, and reach the disk with the next `Save` or `Flush`.
    static void SetString(std::string_view key, std::string value);
    static void DeleteKey(std::string_view key);
    /// Every key, whoever set it.
    static void DeleteAll();

    /// Counts every preference as changed, for a file that has gone: the next `Save` writes them all.
    static void WriteAgain();

    /// Hands the changes to a worker. A write that fails is logged, and tried again by the next call.
    static void Save();

    /// Saves and waits for the disk. It follows every pause and loss of focus, and the runtime's end.
    static void Flush();

    /// For a data folder that is no longer this game's: nothing more is written to it, while the values
    /// still change here.
    static void StopWriting();
};

}  // namespace jigsaw::inline engine
