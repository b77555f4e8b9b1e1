#include "platform/analytics/stand_in_support.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/preferences.hpp"
#include "engine/host/settings.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline platform {
namespace {

namespace fs = std::filesystem;

struct JournalWriter {
    WorkQueue queue;
};

void Append(const fs::path& file, const std::string& line, std::uintmax_t maxBytes) try {
    if (fs::exists(file) && fs::file_size(file) + line.size() > maxBytes)
        MoveFile(file, fs::path(file).replace_extension(".old.jsonl"));
    AppendFile(file, line);
} catch (const fs::filesystem_error& error) {
    // The game has lost nothing.
    Log::Warning(error.what());
}

}  // namespace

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
    EngineLocal<JournalWriter>()
        .queue
        .Run([file = _file, line = entry.Dump() + '\n', maxBytes = _maxBytes] {
            Append(file, line, maxBytes);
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
