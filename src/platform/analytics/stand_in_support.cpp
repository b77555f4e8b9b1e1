#include "platform/analytics/stand_in_support.hpp"

#include <fmt/format.h>

#include <map>
#include <set>

#include "engine/core/engine_local.hpp"
#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "engine/host/preferences.hpp"
#include "engine/host/settings.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline platform {
namespace {

namespace fs = std::filesystem;

struct JournalWriter {
    /// The causes of the faults already met, by file: only the queue's jobs touch them.
    std::map<fs::path, std::set<std::string>> faults;
    // Last, so that its jobs finish before the faults go.
    WorkQueue queue;
};

void Append(const fs::path& file, const std::string& line, std::uintmax_t maxBytes,
            std::map<fs::path, std::set<std::string>>& faults) {
    // The folder is another game's now, and so are its journals.
    if (FolderLock::IsAnyTaken()) return;
    try {
        if (fs::exists(file) && fs::file_size(file) + line.size() > maxBytes)
            MoveFile(file, fs::path(file).replace_extension(".old.jsonl"));
        AppendFile(file, line);
    } catch (const fs::filesystem_error& error) {
        // The game has lost nothing, and a full disk would otherwise say so for every event, and a folder
        // that is a file for every journal in it.
        const std::string cause = CauseOf(error);
        if (faults[file].insert(cause).second && Log::IsFirstOf(cause)) Log::Warning(error.what());
        return;
    }
    // Whatever kept it from being written has gone, and is told again when it comes back.
    if (const auto found = faults.find(file); found != faults.end()) {
        for (const std::string& cause : found->second) Log::ForgetCause(cause);
        faults.erase(found);
    }
}

/// The state files already told of as too large, in this run.
struct OversizedStates {
    std::set<fs::path> files;
};

}  // namespace

std::optional<std::string> stand_in_detail::ReadState(const fs::path& file) {
    try {
        if (!fs::exists(file)) return std::nullopt;
        return ReadFile(file, MostStateBytes);
    } catch (const std::exception& error) {
        ReportUnreadable(file, error);
        return std::nullopt;
    }
}

void stand_in_detail::WriteState(const fs::path& file, const std::string& text) {
    // A stand-in that a quit saves would replace what the game that took the folder remembers.
    if (FolderLock::IsAnyTaken()) return;
    if (text.size() > MostStateBytes) {
        if (EngineLocal<OversizedStates>().files.insert(file).second)
            Log::Error(fmt::format("{} is not written: it would be larger than {} MB", file.string(),
                                   MostStateBytes >> 20));
        return;
    }
    const fs::path temporary = file.string() + ".tmp";
    Guarded([&] {
        try {
            WriteFile(temporary, text);
            MoveFile(temporary, file);
        } catch (const std::exception&) {
            // What stands there is no one's: a pipe or a link, gone, lets the next write land.
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw;
        }
    });
}

void stand_in_detail::ReportUnreadable(const fs::path& file, const std::exception& error) {
    Log::Error(fmt::format("{} cannot be read, and starts afresh: {}", file.string(), error.what()));
}

void SettingsAnalytics::Describe(Fields<SettingsAnalytics>& fields) {
    fields("mobileSuite", &SettingsAnalytics::mobileSuite);
    fields("attribution", &SettingsAnalytics::attribution);
    fields("metrics", &SettingsAnalytics::metrics);
    fields("conversionData", &SettingsAnalytics::conversionData);
}

const SettingsAnalytics& SettingsAnalytics::Current() {
    return Settings::Get<SettingsAnalytics>();
}

StandInJournal::StandInJournal(std::string_view name, std::uintmax_t maxBytes)
    : _file(DataFolder() / "stand_ins" / std::string(name).append(".jsonl")), _maxBytes(maxBytes) {}

void StandInJournal::Write(const Json& entry) const {
    JournalWriter& writer = EngineLocal<JournalWriter>();
    writer.queue
        .Run([&faults = writer.faults, file = _file, line = entry.Dump() + '\n', maxBytes = _maxBytes] {
            Append(file, line, maxBytes, faults);
        })
        .Forget();
}

std::string RememberedOr(std::string_view key, std::string fresh) {
    if (std::string remembered = Preferences::GetString(key); !remembered.empty()) return remembered;
    Preferences::SetString(key, fresh);
    Preferences::Save();
    return fresh;
}

}  // namespace jigsaw::inline platform
