#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/reflect/describe.hpp"
#include "storage/files/storage_file_text.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline storage {

struct ConfigStorageFileBackup {
    /// 0 switches backups off.
    int countBackups = 4;
    /// Of the main file's path and the backup's number, from 1.
    std::string formatPathBackupToBackup = "{0}.bak_{1}";
};

/// Kept in the preferences, under the main file's full path.
struct StateBackup {
    static constexpr int InvalidBackupId = 0;
    static void Describe(Fields<StateBackup>& fields);

    /// The backup that was written last.
    int backupId = InvalidBackupId;
};

/// The rotating backups of one main file, and whose turn it is. The number of the backup written last is
/// read from the storage once, when the container is made, and every change is written through.
class ContainerFileBackups {
public:
    ContainerFileBackups(const std::filesystem::path& pathFileMain, const ConfigStorageFileBackup& config,
                         IStorage<StateBackup>& storageStateBackup,
                         const IFactoryStorageFileText& factoryStorageFileText);

    /// Newest first. When the preferences have lost the number, the files' dates decide.
    std::vector<StorageFileText> GetBackupsSequence() const;

    /// Records that the backup it answers, the next in turn if any, is now being written. After a save that
    /// missed its main file, the next is the one that save took, so that a file that keeps failing
    /// overwrites one backup and leaves the older states in the others. So is it when the next is the last
    /// backup left that was written before this run: a run that read a damaged record and saved it cannot
    /// overwrite every good copy.
    std::vector<StorageFileText> TakeNext();

    /// Every backup, for a save that writes them all; `SetAllWritten` records it once they are written.
    const std::vector<StorageFileText>& All() const { return _filesBackup; }
    void SetAllWritten();

    void SetMainWritten(bool written) { _isMainBehind = !written; }

    void Delete();
    void SetAside();

private:
    void CreateBackups(const ConfigStorageFileBackup& config,
                       const IFactoryStorageFileText& factoryStorageFileText);
    /// The path of backup `id` by `formatPathBackupToBackup`.
    static std::string BuildPathBackup(std::string_view format, std::string_view pathFileMain,
                                       std::string_view id);
    bool IsLastFromBeforeRun(int id) const;
    int Count() const { return static_cast<int>(_filesBackup.size()); }
    int BackupIdLast() const { return _stateBackup.backupId; }
    void UpdateBackupIdLast(int id);

    std::string _pathFileMain;
    IStorage<StateBackup>& _storageStateBackup;
    std::vector<StorageFileText> _filesBackup;
    StateBackup _stateBackup;
    bool _isMainBehind = false;
    std::set<int> _writtenThisRun;
};

class IFactoryContainerBackups {
public:
    virtual ~IFactoryContainerBackups() = default;
    virtual ContainerFileBackups Create(const std::filesystem::path& pathFileMain) = 0;
};

/// Every container it makes keeps its backup numbers in the one storage.
class FactoryContainerBackups final : public IFactoryContainerBackups {
public:
    FactoryContainerBackups(ConfigStorageFileBackup configStorageFileBackup,
                            const IFactoryStorageFileText& factoryStorageFileText,
                            IStorage<StateBackup>& storageStateBackup);

    ContainerFileBackups Create(const std::filesystem::path& pathFileMain) override;

private:
    ConfigStorageFileBackup _configStorageFileBackup;
    const IFactoryStorageFileText& _factoryStorageFileText;
    IStorage<StateBackup>& _storageStateBackup;
};

}  // namespace jigsaw::inline storage
