#pragma once

#include <vector>

#include "engine/task/workers.hpp"
#include "storage/files/container_file_backups.hpp"
#include "storage/files/converter_storage_data.hpp"

namespace jigsaw::inline storage {

struct ResultReadFile {
    enum class Status {
        Read,
        Absent,      ///< No copy holds anything.
        Damaged,     ///< Every copy was read, and none can be decoded.
        Unreadable,  ///< The disk would not give up some copy, which may be sound.
    };

    Status status = Status::Absent;
    StoredValues values = {};
};

/// A main file and its backups. Entries become text inside the call, and texts reach the disk in the order
/// of the calls: a background save goes through the one `writer`, and everything else first waits for it.
class ProviderFileBackuped {
public:
    ProviderFileBackuped(StorageFileText main, ContainerFileBackups backups, IConverterStorageData& converter,
                         WorkQueue& writer);

    const std::filesystem::path& Path() const { return _main.PathFile; }

    /// Takes the first sound copy, and repairs those that came before it. Failures are logged.
    ResultReadFile Read();

    /// These write the main file and the next backup, the latter even if the former failed, and answer
    /// whether the main file was written. They throw when the entries cannot be turned into text.
    Task<bool> Save(const StoredValues& values);
    bool SaveSync(const StoredValues& values);

    /// The same with every backup.
    bool SaveSyncFullBackups(const StoredValues& values);

    /// Both take every copy, and throw for one that resists.
    void Delete();
    void SetAside();

private:
    StorageFileText _main;
    ContainerFileBackups _backups;
    IConverterStorageData& _converter;
    WorkQueue& _writer;
};

/// Owns the thread that writes the saves, and so must outlive its providers.
class FactoryProviderFileBackup {
public:
    FactoryProviderFileBackup(ConfigPathLocalFile configPath, ConfigStorageFileBackup configBackup,
                              IConverterStorageData& converter, IStorage<StateBackup>& storageStateBackup);

    /// Providers remember nothing, so a path may have several.
    ProviderFileBackuped Create(const std::filesystem::path& pathMain);

private:
    ConfigPathLocalFile _configPath;
    ConfigStorageFileBackup _configBackup;
    IConverterStorageData& _converter;
    IStorage<StateBackup>& _storageStateBackup;
    WorkQueue _writer;
};

}  // namespace jigsaw::inline storage
