#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/task/task.hpp"
#include "engine/task/workers.hpp"
#include "storage/files/converter_storage_data.hpp"
#include "storage/files/provider_files_path.hpp"
#include "storage/files/storage_file_text.hpp"

namespace jigsaw::inline storage {

/// The text of one save file, and the copies that it goes to.
struct SaveOfFile {
    std::string text;
    StorageFileText main;
    std::vector<StorageFileText> backups;
    /// Goes into the journal alone, for a file that waits to be tried again: the text is then on the disk,
    /// and the next start writes it, though this pass leaves the file alone.
    bool isJournalOnly = false;
};

struct ResultSave {
    bool main = false;     ///< The main file holds the text.
    bool backups = false;  ///< So does every backup that the save named.
};

/// The one thread that writes the save files, and the journal that makes several of them land as one. The
/// files of one pass are written side by side, by that thread and a few that it joins before the pass ends.
///
/// The saves handed to one `Write` or `WriteSync` are a pass, and a pass lands whole: after a kill or a
/// power cut at any instant, the next start finds every main file of the pass with its new text, or every
/// one with the text it had before. It works so:
/// - Before any file of the pass is touched, the pass's texts reach the disk in the journal
///   ("storage/saves.journal" under the files root): a temporary file, synced, then renamed and the folder
///   synced. A pass whose journal cannot be written still writes each file, without that promise.
/// - Then each main file and its backups are written as ever; when every main file holds its text, the
///   journal is removed.
/// - `ReplayJournal`, which the load calls before it reads any save file, writes a journal that it finds
///   into the main files it names and removes it. One that cannot be read or decoded, or that names a file
///   that is no document's or too many files, is logged and set aside, and none of it is written.
/// - A text whose main file failed stays in the journal, and in the journal of every later pass, until a
///   later save of that file or a later start lands it. `Forget` drops it when its file is deleted.
/// Backups are not in the journal: they are older states, read only when a main file is damaged.
///
/// Texts reach the disk in the order of the calls: every call first waits for the passes before it.
class WriterSaves {
public:
    WriterSaves(const IProviderFilesPath& providerFilesPath, IConverterStorageData& converter,
                const IFactoryStorageFileText& factoryStorageFileText);
    WriterSaves(const WriterSaves&) = delete;
    ~WriterSaves();

    /// On the worker. The results are in the order of the saves.
    Task<std::vector<ResultSave>> Write(std::vector<SaveOfFile> saves);
    std::vector<ResultSave> WriteSync(std::vector<SaveOfFile> saves);

    /// Blocks until every pass so far is on the disk, or has failed to get there.
    void Drain();

    /// Main files `<pathTemplate>_<number>` are documents, which a journal may name; it may name no other
    /// file. Every template is added before the journal is replayed.
    void AddDocuments(const std::filesystem::path& pathTemplate);

    /// Once a run; later calls do nothing. Throws only what the log itself throws. A file where a folder of
    /// the saves belongs ends the game instead, with one line, and nothing of the saves is read or written.
    void ReplayJournal();

    /// Whether the saves' folders were refused so.
    bool IsRefused() const;

    /// The newest text of a main file that has not been seen to land there, as one that the replay could not
    /// write: that, and not what the file holds, is what the file is to be read as.
    std::optional<std::string> TextOutstanding(const std::filesystem::path& pathMain);

    /// For a main file that is being deleted, so that no journal brings its text back.
    void Forget(const std::filesystem::path& pathMain);

    /// For a main file that has just been read, or found to be in its place.
    void NoteOnDisk(const std::filesystem::path& pathMain);

    /// Whether a main file that was seen on the disk has gone since the last answer, not deleted by the
    /// game: with its folder, say, while the game runs. Every pass looks before it writes; with
    /// `isLookingNow`, this call looks too, on the calling thread.
    bool TakeVanished(bool isLookingNow = false);

    /// For a data folder that another game has taken: every later pass, replay and `Forget` leaves the disk
    /// alone, and a pass answers that nothing landed. Waits for the pass under way.
    void Stop();

    LogFileFaults& Faults();

private:
    struct Journal;

    void RefuseFileInTheWay(const std::filesystem::path& root);

    const IProviderFilesPath& _providerFilesPath;
    IConverterStorageData& _converter;
    const IFactoryStorageFileText& _factoryStorageFileText;
    std::shared_ptr<Journal> _journal;
    bool _isReplayed = false;
    // Last, so that its jobs finish before the rest goes.
    WorkQueue _queue;
};

}  // namespace jigsaw::inline storage
