#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace jigsaw::inline storage {

struct ConfigPathLocalFile {
    std::string TempPostfix = ".tmp";
    std::string BackupReplacePostfix = ".bkpRp";
};

/// A text file that always holds the whole of one save, and keeps the save before beside it. It is only
/// three paths, so a worker can be given a copy.
struct StorageFileText {
    StorageFileText(const std::filesystem::path& path, const ConfigPathLocalFile& config);

    /// A failure is logged and answered with false.
    bool Save(std::string_view text) const;

    /// Removes all three. Throws for one that will not go.
    void Delete() const;

    /// Gives those that exist names which nothing reads or overwrites. Throws for one that cannot be renamed.
    void SetAside() const;

    std::filesystem::path PathFile;
    std::filesystem::path PathTemp;
    std::filesystem::path PathBackup;
};

/// The text without its byte-order mark, and empty for a missing file. Any other failure is thrown.
std::string ReadToEnd(const std::filesystem::path& path);

}  // namespace jigsaw::inline storage
