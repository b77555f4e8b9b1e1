#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "storage/files/log_file_faults.hpp"

namespace jigsaw::inline storage {

struct ConfigPathLocalFile {
    std::string TempPostfix = ".tmp";
    std::string BackupReplacePostfix = ".bkpRp";
};

/// A text file that always holds the whole of one save, and keeps the save before beside it.
class IStorageFileText {
public:
    virtual ~IStorageFileText() = default;

    virtual const std::filesystem::path& PathFile() const = 0;
    virtual const std::filesystem::path& PathBackup() const = 0;
    virtual const std::filesystem::path& PathTemp() const = 0;

    /// The text of the main file, and of the replace-backup: empty for a missing one, whose folder is then
    /// made, as its save would make it, unless another game has taken the data folder. A folder that cannot
    /// be made is reported through `faults`; any other failure is thrown.
    virtual std::string Read(LogFileFaults& faults) const = 0;
    virtual std::string ReadBackup(LogFileFaults& faults) const = 0;

    /// Writes the temporary file and puts it in the main file's place, keeping what the main file held as the
    /// replace-backup; a first save replaces an empty main file, so the replace-backup is then empty. A
    /// failure is logged through `faults`, leaves no temporary file and the main file as it was, and is
    /// answered with false.
    virtual bool Save(std::string_view text, LogFileFaults& faults) const = 0;

    /// Removes all three. Throws for one that will not go.
    virtual void Delete() const = 0;
};

/// Three paths and a lock, so a worker can be given a copy: copies share the lock, which keeps their saves
/// and deletes of the file apart.
class StorageFileText final : public IStorageFileText {
public:
    StorageFileText(std::filesystem::path pathFile, std::filesystem::path pathTemp,
                    std::filesystem::path pathBackup);

    const std::filesystem::path& PathFile() const override { return _pathFile; }
    const std::filesystem::path& PathBackup() const override { return _pathBackup; }
    const std::filesystem::path& PathTemp() const override { return _pathTemp; }

    std::string Read(LogFileFaults& faults) const override;
    std::string ReadBackup(LogFileFaults& faults) const override;
    bool Save(std::string_view text, LogFileFaults& faults) const override;
    void Delete() const override;

    /// Gives those that exist names which nothing reads or overwrites. Throws for one that cannot be renamed.
    void SetAside() const;

private:
    /// Through the temporary file, keeping the previous main file as the replace-backup. A failure is
    /// reported and answered with false.
    static bool WriteAllText(const std::filesystem::path& path, const std::filesystem::path& pathTemp,
                             const std::filesystem::path& pathBackup, std::string_view text,
                             LogFileFaults& faults);
    /// Replaces the whole content.
    static void WriteFileTemp(const std::filesystem::path& pathTemp, std::string_view text);
    /// Makes the folder of the path, with its parents, when it has one that does not exist.
    static void CreateDirectoryForFile(const std::filesystem::path& path);

    std::shared_ptr<std::mutex> _root;
    std::filesystem::path _pathFile;
    std::filesystem::path _pathTemp;
    std::filesystem::path _pathBackup;
};

class IFactoryStorageFileText {
public:
    virtual ~IFactoryStorageFileText() = default;
    virtual StorageFileText Create(const std::filesystem::path& pathMain) const = 0;
};

/// Names the temporary file and the replace-backup after the main file. Keeps nothing of what it makes.
class FactoryStorageFileText final : public IFactoryStorageFileText {
public:
    explicit FactoryStorageFileText(ConfigPathLocalFile configPathLocalFile)
        : _configPathLocalFile(std::move(configPathLocalFile)) {}

    StorageFileText Create(const std::filesystem::path& pathMain) const override;

private:
    ConfigPathLocalFile _configPathLocalFile;
};

/// For a temporary file after a failure, which is the one to report: whatever removing it meets is ignored.
void RemoveTemporary(const std::filesystem::path& path) noexcept;

/// The text without its byte-order mark, and empty for a missing file. Any other failure is thrown.
std::string ReadToEnd(const std::filesystem::path& path);

}  // namespace jigsaw::inline storage
