#include "storage/files/log_file_faults.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline storage {

void LogFileFaults::Report(const std::filesystem::path& file, const std::exception& error,
                           std::string_view line) {
    {
        const std::scoped_lock lock(_mutex);
        if (!_reported[file].insert(ReasonOf(error)).second) return;
    }
    // A full or read-only disk is one fault for all the files that it refuses.
    if (IsFaultOfTheDisk(error) && !Log::IsFirstOf(CauseOf(error))) return;
    RirEreruv::Exception(line);
}

void LogFileFaults::Report(const std::filesystem::path& file, const std::exception& error) {
    Report(file, error, fmt::format("Cannot write {}: {}", file.string(), error.what()));
}

void LogFileFaults::Clear(const std::filesystem::path& file) {
    const std::scoped_lock lock(_mutex);
    const auto found = _reported.find(file);
    if (found == _reported.end()) return;
    // A disk's fault is known by its reason alone, and has gone once a file is written.
    for (const std::string& reason : found->second) Log::ForgetCause(reason);
    _reported.erase(found);
}

std::string ReasonOf(const std::exception& error) {
    if (const auto* failure = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
        return failure->code().message();
    return error.what();
}

}  // namespace jigsaw::inline storage
