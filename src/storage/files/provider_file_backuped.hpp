#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/files/container_file_backups.hpp"
#include "storage/files/converter_storage_data.hpp"
#include "storage/files/writer_saves.hpp"

namespace jigsaw::inline storage {

/// Far above what the game writes in a document; beyond it reading alone would hold the start for seconds.
inline constexpr std::uintmax_t MaxDocumentBytes = 16 << 20;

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

/// The files of one document. Entries become text inside the calls; a writer puts texts on the disk, and
/// whatever else touches the files first waits for it.
class IProviderFile {
public:
    virtual ~IProviderFile() = default;

    virtual const std::filesystem::path& Path() const = 0;

    /// Takes the first sound copy, and repairs those that came before it. One line names the copies that
    /// could not be read or decrypted, and one a copy passed over for its size; those that are missing,
    /// empty or damaged are mended silently. Before the first read of a run, the writer's journal is
    /// replayed. In a folder that another game has taken, it only reads.
    virtual ResultReadFile Read() = 0;

    /// The entries of each older copy that decodes, newest first, for an entry that is damaged in the file.
    virtual std::vector<OlderCopy> ReadOlderCopies() = 0;

    /// The text of `values` with its files: the main file, and with `withBackup` the next backup in turn.
    /// Nothing, and no backup taken, for a text larger than a read takes, which is logged once until the file
    /// is written again. Throws when the entries cannot be turned into text.
    virtual std::optional<SaveOfFile> Prepare(const StoredValues& values, bool withBackup) = 0;
    /// The same with every backup, which count as written once `Finish` is told of the save.
    virtual std::optional<SaveOfFile> PrepareFull(const StoredValues& values) = 0;

    /// Told how a prepared save went: until the main file is written, the backups do not move on.
    virtual void Finish(const ResultSave& result) = 0;

    /// Writes the main file and every backup now, outside any pass. Answers whether the main file was
    /// written; a text that `Prepare` refuses is not. Throws as `Prepare`.
    virtual bool SaveSyncFullBackups(const StoredValues& values) = 0;

    /// Both take every copy, and throw for one that resists. `Delete` leaves a folder that another game has
    /// taken alone.
    virtual void Delete() = 0;
    virtual void SetAside() = 0;
};

/// `SaveSyncFullBackups` for several files of one writer, as one pass, which lands whole. Answers for each
/// file. Every text is made before any file is written, so a throw writes none.
std::vector<bool> SaveSyncFullBackups(WriterSaves& writer, std::span<IProviderFile* const> files,
                                      std::span<const StoredValues* const> values);

/// A main file and its rotating backups.
class ProviderFileBackuped final : public IProviderFile {
public:
    ProviderFileBackuped(StorageFileText main, IConverterStorageData& converter, ContainerFileBackups backups,
                         WriterSaves& writer);

    const std::filesystem::path& Path() const override { return _storageFileTextMain.PathFile(); }
    ResultReadFile Read() override;
    std::vector<OlderCopy> ReadOlderCopies() override;
    std::optional<SaveOfFile> Prepare(const StoredValues& values, bool withBackup) override;
    std::optional<SaveOfFile> PrepareFull(const StoredValues& values) override;
    void Finish(const ResultSave& result) override;
    bool SaveSyncFullBackups(const StoredValues& values) override;
    void Delete() override;
    void SetAside() override;

private:
    /// A copy that decodes: what it holds, its text as read, and the file that gave it.
    struct ResultReadText {
        StoredValues Value;
        std::string Text;
        std::filesystem::path path;
    };
    /// What the copies of one read have met, beyond their reasons.
    struct StateRead {
        ResultReadFile::Status failure = ResultReadFile::Status::Absent;
        /// The copies that the disk or the password refused, by path and reason.
        std::vector<std::string> refused;
        bool isAnyEmpty = false;
        bool isAnyOversized = false;
    };

    /// The copy's file, and when that gives nothing, its replace-backup. What fails is noted in the read's
    /// state.
    std::optional<ResultReadText> TryReadFile(const StorageFileText& copy);
    std::optional<ResultReadText> TryReadFileBackup(const StorageFileText& copy);
    std::optional<ResultReadText> TryReadText(const StorageFileText& copy, const std::filesystem::path& path);
    std::optional<StoredValues> Parse(std::string_view text) { return _converterStorageData.Parse(text); }
    /// The main file, then the backups from the newest.
    std::vector<StorageFileText> GetFilesReadSequence() const;
    /// Mends the copies that could not be read with the text of one that could. What fails is reported.
    static void SetTextToFiles(std::string_view text, std::span<const StorageFileText> files,
                               LogFileFaults& faults);
    std::optional<std::string> MakeText(const StoredValues& values);

    StorageFileText _storageFileTextMain;
    IConverterStorageData& _converterStorageData;
    ContainerFileBackups _containerFileBackups;
    WriterSaves& _writer;
    bool _isFullPrepared = false;
    /// Of the read under way: the copies that failed before, to be mended with the first that decodes, the
    /// reasons they failed, and the rest of what they met.
    std::vector<StorageFileText> _bufCorruptedFiles;
    std::vector<std::string> _bufExceptions;
    StateRead _bufRead;
};

class IFactoryProviderFile {
public:
    virtual ~IFactoryProviderFile() = default;

    /// The provider of that path for the whole run.
    virtual IProviderFile& Create(const std::filesystem::path& pathMain) = 0;
    /// A new provider of that path, which nobody else holds: whether its saves reach the main file is its
    /// own.
    virtual std::unique_ptr<IProviderFile> CreateTemp(const std::filesystem::path& pathMain) = 0;
};

/// Makes the providers of the save files, which share its writer.
class FactoryProviderFileBackup final : public IFactoryProviderFile {
public:
    FactoryProviderFileBackup(const IFactoryStorageFileText& factoryStorageFileText,
                              IConverterStorageData& converterStorageData,
                              IFactoryContainerBackups& factoryContainerFileBackups, WriterSaves& writer);

    IProviderFile& Create(const std::filesystem::path& pathMain) override;
    std::unique_ptr<IProviderFile> CreateTemp(const std::filesystem::path& pathMain) override;

private:
    ProviderFileBackuped CreateProviderFileBackuped(const std::filesystem::path& pathMain);

    std::map<std::filesystem::path, ProviderFileBackuped> _cache;
    const IFactoryStorageFileText& _factoryStorageFileText;
    IConverterStorageData& _converterStorageData;
    IFactoryContainerBackups& _factoryContainerFileBackups;
    WriterSaves& _writer;
};

}  // namespace jigsaw::inline storage
