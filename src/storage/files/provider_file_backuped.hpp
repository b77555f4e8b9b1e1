#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/files/container_file_backups.hpp"
#include "storage/files/converter_storage_data.hpp"
#include "storage/files/writer_saves.hpp"

namespace jigsaw::inline storage {

struct ResultReadFile {
    enum class Status {
        Read,
        Absent,      ///< No copy holds anything.
        Damaged,     ///< Every copy was read, and none can be decoded, or every one is empty.
        Unreadable,  ///< The disk would not give up some copy, which may be sound.
    };

    Status status = Status::Absent;
    StoredValues values = {};
    /// Why the copies failed, for a report: never what they hold.
    std::string reason = {};
};

struct OlderCopy {
    std::filesystem::path path;
    StoredValues values;
};

/// A main file and its backups. Entries become text inside the call; the `writer` puts texts on the disk,
/// and whatever else touches the files first waits for it.
class ProviderFileBackuped {
public:
    ProviderFileBackuped(StorageFileText main, ContainerFileBackups backups, IConverterStorageData& converter,
                         WriterSaves& writer);

    const std::filesystem::path& Path() const { return _main.PathFile; }

    /// Takes the first sound copy, and repairs those that came before it. One line names the copies that
    /// could not be read or decrypted, and one a copy passed over for its size; those that are missing,
    /// empty or damaged are mended silently. Before the first read of a run, the writer's journal is
    /// replayed.
    ResultReadFile Read();

    /// The entries of each older copy that decodes, newest first, for an entry that is damaged in the file.
    std::vector<OlderCopy> ReadOlderCopies();

    /// The text of `values` with its files: the main file, and with `withBackup` the next backup in turn.
    /// Nothing, and no backup taken, for a text larger than a read takes, which is logged once until the file
    /// is written again. Throws when the entries cannot be turned into text.
    std::optional<SaveOfFile> Prepare(const StoredValues& values, bool withBackup);

    /// Told how a prepared save went: until the main file is written, the backups do not move on.
    void Finish(const ResultSave& result) { _backups.SetMainWritten(result.main); }

    /// Writes the main file and every backup now, outside any pass. Answers whether the main file was
    /// written; a text that `Prepare` refuses is not. Throws as `Prepare`.
    bool SaveSyncFullBackups(const StoredValues& values);

    /// The same for several files of one writer, as one pass, which lands whole. Answers for each file.
    static std::vector<bool> SaveSyncFullBackups(std::span<ProviderFileBackuped* const> files,
                                                 std::span<const StoredValues* const> values);

    /// Both take every copy, and throw for one that resists.
    void Delete();
    void SetAside();

private:
    std::optional<std::string> MakeText(const StoredValues& values);

    StorageFileText _main;
    ContainerFileBackups _backups;
    IConverterStorageData& _converter;
    WriterSaves& _writer;
};

/// Makes the providers of the save files, which share its writer.
class FactoryProviderFileBackup {
public:
    FactoryProviderFileBackup(ConfigPathLocalFile configPath, ConfigStorageFileBackup configBackup,
                              IConverterStorageData& converter, IStorage<StateBackup>& storageStateBackup,
                              WriterSaves& writer);

    /// A provider remembers only whether its last save reached the main file, so a path may have several.
    ProviderFileBackuped Create(const std::filesystem::path& pathMain);

private:
    ConfigPathLocalFile _configPath;
    ConfigStorageFileBackup _configBackup;
    IConverterStorageData& _converter;
    IStorage<StateBackup>& _storageStateBackup;
    WriterSaves& _writer;
};

}  // namespace jigsaw::inline storage
