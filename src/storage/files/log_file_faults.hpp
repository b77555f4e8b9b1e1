#pragma once

#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace jigsaw::inline storage {

/// Logs the failures of the save files by name and reason, never with what a file holds. A fault that lasts
/// is logged once per file and reason, until that file is written again, and a fault of the disk once, for
/// whichever file meets it first, until one of them is written again. Any thread may call it.
class LogFileFaults {
public:
    /// Logs `line`, which names the file and the reason, unless the file has already reported a failure of
    /// this reason since it was last written.
    void Report(const std::filesystem::path& file, const std::exception& error, std::string_view line);
    /// The same with "Cannot write", the file and the error.
    void Report(const std::filesystem::path& file, const std::exception& error);
    void Clear(const std::filesystem::path& file);

private:
    std::mutex _mutex;
    std::map<std::filesystem::path, std::set<std::string>> _reported;
};

/// What went wrong, without the paths: "No space left on device", "Is a directory".
std::string ReasonOf(const std::exception& error);

}  // namespace jigsaw::inline storage
