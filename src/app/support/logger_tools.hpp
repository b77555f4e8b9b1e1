// What goes with `Log`: timed sections and switches by tag. The log itself consults neither.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/time_span.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline app {

/// Times a stretch of work, for a debugger to look at. It writes nothing.
class ProfilingSection {
public:
    ProfilingSection(std::string message, std::string tag)
        : _message(std::move(message)), _tag(std::move(tag)) {}

    TimeSpan Elapsed() const { return _stoppedAt.value_or(TimeSpan(_stopwatch.ElapsedTicks())); }

    /// Stops the stopwatch.
    void Dispose() { _stoppedAt = Elapsed(); }

private:
    std::string _message;
    std::string _tag;
    Stopwatch _stopwatch;
    std::optional<TimeSpan> _stoppedAt;
};

struct ProfilingTool {
    static ProfilingSection StartSection(std::string message, std::string tag) {
        return {std::move(message), std::move(tag)};
    }
};

/// Which tags may log. The facade writes every call and consults none of it.
struct ConfigLogger {
    virtual ~ConfigLogger() = default;

    bool defaultAllTagsAllowed = true;
    /// Whether asking about an unknown tag adds it.
    bool autoFillOnUsage = true;
    OrderedMap<std::string, bool> tagsContainerLogs;

    static void Describe(Fields<ConfigLogger>& fields);

    virtual bool CanLogTag(std::string_view tag);

    /// Adds the tag with the default switch, unless it is known.
    void UpdateTagUsage(std::string_view tag);

    /// Switches every known tag.
    void UpdateEnabled(bool value);
    void ReCheckAll() { UpdateEnabled(true); }
    void UnCheckAll() { UpdateEnabled(false); }
    void ClearAll() { tagsContainerLogs.clear(); }
};

}  // namespace jigsaw::inline app
