#include "storage/files/log_file_faults.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace jigsaw::inline storage {

void LogFileFaults::Report(const std::filesystem::path& file, const std::exception& error,
                           std::string_view line) {
    {
        const std::scoped_lock lock(_mutex);
        if (!_reported[file].insert(ReasonOf(error)).second) return;
    }
    Log::Exception(line);
}

void LogFileFaults::Report(const std::filesystem::path& file, const std::exception& error) {
    Report(file, error, fmt::format("Cannot write {}: {}", file.string(), error.what()));
}

void LogFileFaults::Clear(const std::filesystem::path& file) {
    const std::scoped_lock lock(_mutex);
    _reported.erase(file);
}

std::string ReasonOf(const std::exception& error) {
    if (const auto* failure = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
        return failure->code().message();
    return error.what();
}

}  // namespace jigsaw::inline storage
