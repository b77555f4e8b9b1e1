// The game's logging facade over the engine's log: a caught failure goes to its exception log, a long text to
// its information log in parts that a phone's log keeps whole.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline platform {

/// Every failure that the game catches and survives is told here, and the game goes on with a default.
struct RirEreruv {
    static void Exception(const std::exception& error);
    static void Exception(const std::exception_ptr& error);
    /// A failure that has no error object: the text is its message.
    static void Exception(std::string_view message);

    /// The value as indented JSON: the text form of saved records and models.
    template <class T>
    static std::string Pretty(const T& value) {
        return ToJsonValue(value).DumpIndented();
    }

    /// Writes a diagnostic text of any length.
    static void LogForce(std::string_view text);
    static void LogAndroid(std::string_view text) { LogForce(text); }
};

/// The writer of this platform's information log.
struct RirEreruvInternalAndroid {
    static void Log(std::string_view text);
};

/// The writer of the other phone platform; every text goes through the one above.
struct RirEreruvInternalIos {};

/// Cuts a long text into numbered parts, each short enough for one record of a phone's log. Lengths count
/// UTF-16 units, as a phone's log does.
struct RirEreruvSplitter {
    using Sink = std::function<void(std::string_view)>;

    /// A text this long or longer is written in parts.
    static constexpr std::size_t SplitThreshold = 790;
    static constexpr std::size_t PartLength = 789;
    static constexpr std::string_view Delimiter = "=================================================";

    /// The message whole, or its parts between a start and an end line.
    static void LogSplit(const Sink& sink, std::string_view message);
    /// Appends the parts of the message to `parts`: slices of `PartLength` units from its start, the last one
    /// shorter. A character is never cut in two, so a part may end a unit short.
    static void GetPartsLog(std::string_view message, std::vector<std::string>& parts);
    /// Writes the start line, or the end line, when `delimiter` is set.
    static void ShowDelimiter(const Sink& sink, bool delimiter, bool start);
};

}  // namespace jigsaw::inline platform
