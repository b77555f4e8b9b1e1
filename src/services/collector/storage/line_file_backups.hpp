// Line files made from their main path alone, and a row of rotating line backups beside a main file, the
// number of the one written last kept in a collector storage.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owner.hpp"
#include "services/collector/storage/value_containers.hpp"
#include "services/collector/text_file_storage.hpp"

namespace jigsaw::inline services::collector {

struct BuilderPathStorageFile {
    static constexpr std::string_view Tmp = "____tmp";
    static constexpr std::string_view BackupReplace = "____backup";

    static std::filesystem::path BuildPathTemp(const std::filesystem::path& pathMain);
    static std::filesystem::path BuildPathBackupReplace(const std::filesystem::path& pathMain);
};

/// Line files whose temporary and backup siblings lie beside them. The logger must outlive the factory.
class FactoryStorageFileText {
public:
    explicit FactoryStorageFileText(IInternalLogger& logger) : _logger(logger) {}

    std::unique_ptr<ITextFileStorage> Create(const std::filesystem::path& pathMain) const;

private:
    IInternalLogger& _logger;
};

struct ConfigStorageFileBackup {
    int countBackups = 0;  ///< 0 keeps no backups.
    std::string templateStorageKeyBackupId = "__backupId/{0}";
};

struct BuilderPathBackup {
    static constexpr std::string_view Backup = ".bak";

    static std::filesystem::path BuildPathBackup(const std::filesystem::path& pathMain, int id);
};

/// The backups of one main file: each save goes to the next one, the last taking every save once it is
/// reached, until a deletion starts the row again. May be used from any thread; the number reaches its
/// storage on the main thread.
class ContainerFilesBackup final : public Owner {
public:
    static constexpr int InvalidBackupId = -1;

    ContainerFilesBackup(const std::filesystem::path& pathFileMain,
                         ConfigStorageFileBackup configStorageFileBackup,
                         std::unique_ptr<IStorageValueContainer<int>> valueIdBackup,
                         const FactoryStorageFileText& factoryStorageFileText);

    void Save(std::string_view value);

    /// Removes that many lines from the head of every backup.
    void Delete(int linesCount);

    /// The newest first.
    std::vector<ITextFileStorage*> GetBackupsSequence() const;

    int BackupIdLast() const { return _backupIdLast; }

private:
    void UpdateBackupIdLast(int value);

    ConfigStorageFileBackup _configStorageFileBackup;
    std::unique_ptr<IStorageValueContainer<int>> _valueIdBackup;
    std::vector<std::unique_ptr<ITextFileStorage>> _filesBackup;
    std::atomic<int> _backupIdLast = InvalidBackupId;
};

/// The storage must outlive what the factory makes.
class FactoryContainerBackups {
public:
    FactoryContainerBackups(ConfigStorageFileBackup configStorageFileBackup,
                            const FactoryStorageFileText& factoryStorageFileText, IStorage& storageIdBackup)
        : _configStorageFileBackup(std::move(configStorageFileBackup)),
          _factoryStorageFileText(factoryStorageFileText),
          _storageIdBackup(storageIdBackup) {}

    std::unique_ptr<ContainerFilesBackup> Create(const std::filesystem::path& pathFileMain,
                                                 std::string_view fileId) const;

    /// Under "__backupId/<file id>", -1 while none was written.
    std::unique_ptr<IStorageValueContainer<int>> CreateValueIdBackup(std::string_view fileId) const;

private:
    ConfigStorageFileBackup _configStorageFileBackup;
    const FactoryStorageFileText& _factoryStorageFileText;
    IStorage& _storageIdBackup;
};

}  // namespace jigsaw::inline services::collector
