// What the stand-ins for the analytics services share.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline platform {

struct SettingsAnalytics {
    enum class Behaviour { Work, Fail, Stall };

    static constexpr std::string_view Section = "analytics";
    static void Describe(Fields<SettingsAnalytics>& fields);
    static const SettingsAnalytics& Current();

    Behaviour mobileSuite = Behaviour::Work;
    Behaviour attribution = Behaviour::Work;
    Behaviour metrics = Behaviour::Work;
    /// A map, as the attribution service's answer is one.
    OrderedMap<std::string, Json> conversionData;
};

/// What a stand-in has received, one JSON object to a line of "stand_ins/<name>.jsonl", written by a worker.
/// A file that is full replaces "<name>.old.jsonl", so the two never take more than twice the limit.
class StandInJournal {
public:
    explicit StandInJournal(std::string_view name, std::uintmax_t maxBytes = 512 << 10);

    void Write(const Json& entry) const;

private:
    std::filesystem::path _file;
    std::uintmax_t _maxBytes;
};

namespace stand_in_detail {
/// Of a stand-in's state file, on reading and on writing: far above the year of reminders that the
/// notification centre keeps at most. Beyond it, reading alone would hold the start.
inline constexpr std::uintmax_t MostStateBytes = 4 << 20;

/// What `file` holds, or nothing when there is no such file, or none that a stand-in could have written.
std::optional<std::string> ReadState(const std::filesystem::path& file);
void ReportUnreadable(const std::filesystem::path& file, const std::exception& error);
/// Replaces `file` whole with `text`. A text beyond `MostStateBytes` is not written, and the file keeps what
/// it had: it is told once for each file in a run.
void WriteState(const std::filesystem::path& file, const std::string& text);
}  // namespace stand_in_detail

/// The state that a stand-in keeps in `file` between runs, or a fresh one. A file that cannot be read, or is
/// larger than a stand-in ever writes, is logged in one line that quotes none of it.
template <class State>
State ReadStandInState(const std::filesystem::path& file) {
    try {
        if (const auto text = stand_in_detail::ReadState(file)) return FromJson<State>(*text);
    } catch (const JsonError& error) {
        stand_in_detail::ReportUnreadable(file, error);
    }
    return {};
}

/// Keeps `state` in `file` for the next run, as `ReadStandInState` reads it.
template <class State>
void WriteStandInState(const std::filesystem::path& file, const State& state) {
    stand_in_detail::WriteState(file, ToJsonValue(state).DumpIndented());
}

/// The preference of that key, which becomes `fresh` if there is none yet.
std::string RememberedOr(std::string_view key, std::string fresh);

}  // namespace jigsaw::inline platform
