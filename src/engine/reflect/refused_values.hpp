// Values that a lenient reader refuses and replaces with a default, told to whoever converts the record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace jigsaw::inline engine {

/// While one is open on a thread, the readers there count what they refuse instead of logging it, so that
/// the one who converts a saved record can tell a sound record from one that was mended on the way, and
/// report it once. Scopes nest: the innermost counts.
class ScopeRefusedValues {
public:
    ScopeRefusedValues();
    ScopeRefusedValues(const ScopeRefusedValues&) = delete;
    ~ScopeRefusedValues();

    int Count() const { return _count; }
    /// What the first refused value was, such as "a balance that is no whole number": never the value.
    const std::string& FirstKind() const { return _firstKind; }

    /// Answers false when no scope is open, and the reader must report the value itself.
    static bool Report(std::string_view kind);

private:
    ScopeRefusedValues* _outer;
    int _count = 0;
    std::string _firstKind;
};

/// A saved file time (`DateTime::ToFileTime`) that names no date, as one damaged outside the game may, is
/// refused as `kind` and reads as 0, the time of what never happened.
std::int64_t SavedFileTime(std::int64_t fileTime, std::string_view kind);

}  // namespace jigsaw::inline engine
