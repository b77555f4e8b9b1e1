#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "storage/files/log_file_faults.hpp"

namespace jigsaw::inline storage {

struct ConfigPathLocalFile {
    std::string TempPostfix = ".tmp";
    std::string BackupReplacePostfix = ".bkpRp";
};

/// A text file that always holds the whole of one save, and keeps the save before beside it. It is only
/// three paths, so a worker can be given a copy.
struct StorageFileText {
    StorageFileText(const std::filesystem::path& path, const ConfigPathLocalFile& config);

    /// The text of the main file, and of the replace-backup: empty for a missing one, whose folder is then
    /// made, as its save would make it. A folder that cannot be made is reported through `faults`; any other
    /// failure is thrown.
    std::string Read(LogFileFaults& faults) const;
    std::string ReadBackup(LogFileFaults& faults) const;

    /// Writes the temporary file and puts it in the main file's place, keeping what the main file held as the
    /// replace-backup; a first save replaces an empty main file, so the replace-backup is then empty. A
    /// failure is logged through `faults`, leaves no temporary file and the main file as it was, and is
    /// answered with false.
    bool Save(std::string_view text, LogFileFaults& faults) const;

    /// Removes all three. Throws for one that will not go.
    void Delete() const;

    /// Gives those that exist names which nothing reads or overwrites. Throws for one that cannot be renamed.
    void SetAside() const;

    std::filesystem::path PathFile;
    std::filesystem::path PathTemp;
    std::filesystem::path PathBackup;
};

/// For a temporary file after a failure, which is the one to report: whatever removing it meets is ignored.
void RemoveTemporary(const std::filesystem::path& path) noexcept;

/// The text without its byte-order mark, and empty for a missing file. Any other failure is thrown.
std::string ReadToEnd(const std::filesystem::path& path);

}  // namespace jigsaw::inline storage
