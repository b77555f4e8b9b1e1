#include "storage/files/writer_saves.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/host/application.hpp"
#include "engine/reflect/json.hpp"

namespace jigsaw::inline storage {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view NameJournal = "storage/saves.journal";

/// Far more main files than the game has: a journal that names more was not written by it.
constexpr std::size_t MaxFilesJournal = 1000;

/// Far more than every save of the game together: a journal that holds more is not read, as reading it would
/// hold up the start.
constexpr std::uintmax_t MaxBytesJournal = 32 * 1024 * 1024;

/// Main files by their path under the files root, and the texts that they are to hold.
using Texts = OrderedMap<std::string, std::string>;

/// Whether `name` is `<template>_<number>` for one of the templates, as a document's main file is named.
bool IsDocumentName(std::string_view name, const std::set<std::string, std::less<>>& templates) {
    const std::size_t separator = name.rfind('_');
    if (separator == std::string_view::npos || !templates.contains(name.substr(0, separator))) return false;
    const std::string_view number = name.substr(separator + 1);
    return !number.empty() && number.size() <= 9 && number.front() != '0' &&
           std::ranges::all_of(number, [](char digit) { return digit >= '0' && digit <= '9'; });
}

/// Why a journal may not name the main file `name`, if it may not. A start refuses a journal that names one,
/// and every text in it with that, so no pass writes one in.
std::optional<std::string_view> FaultOfEntry(std::string_view name, const fs::path& root,
                                             const std::set<std::string, std::less<>>& templates) {
    // The file itself is replaced, never followed, by its save: only its folder could lead elsewhere.
    if (name.empty() || !IsInsideFolder((root / name).parent_path(), root))
        return "an entry lies outside the saves";
    // Any other file of the data folder, the preferences or the lock say, is no journal's to write.
    if (!IsDocumentName(name, templates)) return "an entry names no save file";
    return std::nullopt;
}

/// Throws std::runtime_error with the reason, which never quotes the journal, not even the names in it.
Texts DecodeJournal(std::string_view bytes, const fs::path& root, IConverterStorageData& converter,
                    const std::set<std::string, std::less<>>& templates) {
    Json json;
    try {
        json = Json::Parse(bytes);
    } catch (const JsonError&) {
        throw std::runtime_error("it is not JSON");
    }
    if (!json.IsObject()) throw std::runtime_error("it is not a JSON object");
    if (json.Members().size() > MaxFilesJournal)
        throw std::runtime_error(fmt::format("it names more than {} files", MaxFilesJournal));

    Texts texts;
    for (const auto& [name, text] : json.Members()) {
        if (!text.IsString()) throw std::runtime_error("an entry is not a text");
        if (const std::optional<std::string_view> fault = FaultOfEntry(name, root, templates))
            throw std::runtime_error(std::string(*fault));
        bool decodes = false;
        try {
            decodes = converter.Parse(text.AsString()).has_value();
        } catch (const std::exception&) {
        }
        if (!decodes) throw std::runtime_error("the text of an entry cannot be decoded");
        texts.insert_or_assign(name, text.AsString());
    }
    return texts;
}

/// Whatever stands at the journal's path or its temporary one and is no file, a folder say, would fail every
/// pass: it goes aside as a damaged journal does. Answers whether the path is now free or a file.
bool ClearPath(const fs::path& path, LogFileFaults& faults) {
    std::error_code unknown;
    const fs::file_status status = fs::symlink_status(path, unknown);
    if (unknown || !fs::exists(status) || fs::is_regular_file(status)) return true;
    try {
        SetFileAside(path);
    } catch (const std::exception& error) {
        // In a folder that the game may not rename in, say: it fails again at every pass.
        faults.Report(
            path, error,
            fmt::format("{} is not a file, and cannot be set aside: {}", path.string(), ReasonOf(error)));
        return false;
    }
    Log::Error(fmt::format("{} is not a file, and is set aside", path.string()));
    return true;
}

/// The first thing in the way of the saves' folders, under `root`, that is no folder.
std::optional<fs::path> FindFileInTheWay(const fs::path& root,
                                         const std::set<std::string, std::less<>>& templates) {
    for (const std::string& name : templates) {
        fs::path folder = root;
        for (const fs::path& part : fs::path(name).parent_path()) {
            folder /= part;
            std::error_code unknown;
            if (fs::is_directory(fs::status(folder, unknown))) continue;
            // A link that leads nowhere, or round in a loop, is as much in the way as a file.
            if (fs::exists(fs::status(folder, unknown)) ||
                fs::is_symlink(fs::symlink_status(folder, unknown)))
                return folder;
            break;
        }
    }
    return std::nullopt;
}

}  // namespace

/// What the passes on the worker share with the main thread, which touches it only after `Drain`.
struct WriterSaves::Journal {
    std::mutex mutex;
    LogFileFaults faults;
    /// The newest text of every main file that has not been seen to land.
    Texts outstanding;
    /// The main files that the journal on the disk names.
    std::set<std::string> onDisk;
    /// Of the documents' main files, under the files root and without their numbers.
    std::set<std::string, std::less<>> templates;
    /// The main files that have been seen on the disk, and whether one of them has gone since.
    std::set<std::string> landed;
    bool isVanished = false;
    bool isStopped = false;
    /// A file stands where a folder of the saves belongs.
    bool isRefused = false;

    static std::string KeyOf(const fs::path& root, const fs::path& pathMain) {
        return pathMain.lexically_relative(root).generic_string();
    }

    std::vector<ResultSave> Pass(const fs::path& root, const std::vector<SaveOfFile>& saves) {
        const std::scoped_lock lock(mutex);
        std::vector<ResultSave> results(saves.size());
        if (isStopped) return results;
        for (const SaveOfFile& save : saves)
            outstanding.insert_or_assign(KeyOf(root, save.main.PathFile()), save.text);
        LookForVanished(root);
        // Without it a kill could keep one file of the pass and lose another; but a pass that cannot have it
        // still writes its files one by one rather than lose them all.
        const bool isJournaled = Store(root);

        WriteFiles(saves, results);
        bool isJournalBehind = false;
        for (std::size_t index = 0; index < saves.size(); ++index) {
            if (!results[index].main) continue;
            const std::string name = KeyOf(root, saves[index].main.PathFile());
            outstanding.erase(name);
            landed.insert(name);
            if (!isJournaled && onDisk.contains(name)) isJournalBehind = true;
        }
        // A journal from before would take the files that have just landed back to older texts.
        if (outstanding.empty() || isJournalBehind) Remove(root);
        return results;
    }

    /// A file that the game did not delete has gone with its folder, or the whole data folder with it.
    void LookForVanished(const fs::path& root) {
        for (auto name = landed.begin(); name != landed.end();) {
            std::error_code unknown;
            if (fs::exists(root / *name, unknown) || unknown) {
                ++name;
                continue;
            }
            isVanished = true;
            name = landed.erase(name);
        }
    }

    /// The files of a pass are apart, so they are written side by side: the disk then takes the syncs of
    /// several at once.
    void WriteFiles(const std::vector<SaveOfFile>& saves, std::vector<ResultSave>& results) {
        constexpr std::size_t MaxThreads = 6;
        std::atomic<std::size_t> next = 0;
        const auto writeAll = [&] {
            for (std::size_t index; (index = next++) < saves.size();) {
                const SaveOfFile& save = saves[index];
                if (save.isJournalOnly) continue;
                ResultSave& result = results[index];
                result.main = save.main.Save(save.text, faults);
                // Each copy is worth having whichever other one fails.
                result.backups = true;
                for (const StorageFileText& backup : save.backups)
                    result.backups = backup.Save(save.text, faults) && result.backups;
            }
        };
        std::vector<std::jthread> helpers;
        for (std::size_t count = 1; count < std::min(saves.size(), MaxThreads); ++count)
            helpers.emplace_back(writeAll);
        writeAll();
    }

    /// Writes `outstanding` as the journal, in one step. Answers whether it is on the disk.
    bool Store(const fs::path& root) {
        const fs::path path = root / NameJournal;
        const fs::path temp = path.string() + ".tmp";
        Json json = Json::Object();
        std::set<std::string> named;
        for (const auto& [name, text] : outstanding) {
            // A file whose folder leads out of the data folder lands without the promise, or stays changed.
            if (FaultOfEntry(name, root, templates)) continue;
            json[name] = text;
            named.insert(name);
        }
        if (!ClearPath(path, faults) || !ClearPath(temp, faults)) return false;
        try {
            WriteFile(temp, json.Dump());
            MoveFile(temp, path);
        } catch (const std::exception& error) {
            RemoveTemporary(temp);
            faults.Report(path, error);
            return false;
        }
        faults.Clear(path);
        onDisk = std::move(named);
        return true;
    }

    void Remove(const fs::path& root) {
        const fs::path path = root / NameJournal;
        // What stands there and is no file is no journal, and `ClearPath` has told of it.
        std::error_code unknown;
        const fs::file_status status = fs::symlink_status(path, unknown);
        if (!unknown && fs::exists(status) && !fs::is_regular_file(status)) return;
        try {
            RemoveFile(path);
        } catch (const std::exception& error) {
            // Left behind, it only writes again what the files already hold, or what a later pass replaces.
            faults.Report(path, error);
            return;
        }
        // The journal's fault, if any, still stands: only a journal written clears it.
        onDisk.clear();
    }

    void Replay(const fs::path& root, IConverterStorageData& converter,
                const IFactoryStorageFileText& factoryStorageFileText) {
        const std::scoped_lock lock(mutex);
        if (isStopped) return;
        const fs::path path = root / NameJournal;
        // A journal that never got its name belongs to a pass that never began.
        RemoveTemporary(path.string() + ".tmp");

        std::error_code unknown;
        if (!fs::exists(fs::symlink_status(path, unknown))) return;
        if (const std::uintmax_t size = fs::file_size(path, unknown); !unknown && size > MaxBytesJournal) {
            Log::Error(
                fmt::format("{} holds more than {} bytes, and is set aside", path.string(), MaxBytesJournal));
            Guarded([&] { SetFileAside(path); });
            return;
        }
        std::string bytes;
        try {
            bytes = ReadFile(path);
        } catch (const std::exception& error) {
            // A folder, or a file that the game may not read: as lost as a damaged journal, and as harmful to
            // every later pass, which could not write the journal there.
            Log::Error(
                fmt::format("{} cannot be read ({}), and is set aside", path.string(), ReasonOf(error)));
            Guarded([&] { SetFileAside(path); });
            return;
        }

        Texts texts;
        try {
            texts = DecodeJournal(bytes, root, converter, templates);
        } catch (const std::exception& error) {
            Log::Error(
                fmt::format("{} cannot be decoded ({}), and is set aside", path.string(), error.what()));
            Guarded([&] { SetFileAside(path); });
            return;
        }

        for (const auto& [name, text] : texts) {
            onDisk.insert(name);
            if (factoryStorageFileText.Create(root / name).Save(text, faults)) {
                landed.insert(name);
            } else {
                outstanding.insert_or_assign(name, text);
            }
        }
        Log::Info(fmt::format("{} holds an unfinished save, and {} of its {} files are now written",
                              path.string(), texts.size() - outstanding.size(), texts.size()));
        if (outstanding.empty()) Remove(root);
    }

    void Forget(const fs::path& root, const fs::path& pathMain) {
        const std::scoped_lock lock(mutex);
        if (isStopped) return;
        const std::string name = KeyOf(root, pathMain);
        outstanding.erase(name);
        landed.erase(name);
        if (!onDisk.contains(name)) return;
        if (outstanding.empty()) {
            Remove(root);
        } else {
            Store(root);
        }
    }
};

WriterSaves::WriterSaves(const IProviderFilesPath& providerFilesPath, IConverterStorageData& converter,
                         const IFactoryStorageFileText& factoryStorageFileText)
    : _providerFilesPath(providerFilesPath),
      _converter(converter),
      _factoryStorageFileText(factoryStorageFileText),
      _journal(std::make_shared<Journal>()) {}

WriterSaves::~WriterSaves() = default;

Task<std::vector<ResultSave>> WriterSaves::Write(std::vector<SaveOfFile> saves) {
    return _queue.Run([journal = _journal, root = _providerFilesPath.Get(), saves = std::move(saves)] {
        return journal->Pass(root, saves);
    });
}

std::vector<ResultSave> WriterSaves::WriteSync(std::vector<SaveOfFile> saves) {
    const fs::path root = _providerFilesPath.Get();
    Drain();
    return _journal->Pass(root, saves);
}

void WriterSaves::Drain() {
    _queue.Drain();
}

void WriterSaves::AddDocuments(const fs::path& pathTemplate) {
    const std::scoped_lock lock(_journal->mutex);
    _journal->templates.insert(Journal::KeyOf(_providerFilesPath.Get(), pathTemplate));
}

void WriterSaves::ReplayJournal() {
    if (std::exchange(_isReplayed, true)) return;
    Drain();
    const fs::path root = _providerFilesPath.Get();
    if (!FolderLock::IsAnyTaken()) RefuseFileInTheWay(root);
    _journal->Replay(root, _converter, _factoryStorageFileText);
}

void WriterSaves::RefuseFileInTheWay(const fs::path& root) {
    const std::scoped_lock lock(_journal->mutex);
    const std::optional<fs::path> inTheWay = FindFileInTheWay(root, _journal->templates);
    if (!inTheWay) return;
    // Every save of this run and of the next would fail on it, one line each, and the player would lose all
    // that they do: the game cannot keep its saves here, as in a data folder that is a file.
    const std::string line =
        UnusableFolderLine(root, std::make_error_code(std::errc::not_a_directory), *inTheWay);
    Log::Error(line);
    Application::Fail(line);
    _journal->isStopped = true;
    _journal->isRefused = true;
}

bool WriterSaves::IsRefused() const {
    const std::scoped_lock lock(_journal->mutex);
    return _journal->isRefused;
}

std::optional<std::string> WriterSaves::TextOutstanding(const fs::path& pathMain) {
    Drain();
    const std::scoped_lock lock(_journal->mutex);
    const auto found = _journal->outstanding.find(Journal::KeyOf(_providerFilesPath.Get(), pathMain));
    if (found == _journal->outstanding.end()) return std::nullopt;
    return found->second;
}

void WriterSaves::Forget(const fs::path& pathMain) {
    Drain();
    _journal->Forget(_providerFilesPath.Get(), pathMain);
}

void WriterSaves::NoteOnDisk(const fs::path& pathMain) {
    const std::scoped_lock lock(_journal->mutex);
    _journal->landed.insert(Journal::KeyOf(_providerFilesPath.Get(), pathMain));
}

bool WriterSaves::TakeVanished(bool isLookingNow) {
    Drain();
    const std::scoped_lock lock(_journal->mutex);
    if (isLookingNow) _journal->LookForVanished(_providerFilesPath.Get());
    return std::exchange(_journal->isVanished, false);
}

void WriterSaves::Stop() {
    const std::scoped_lock lock(_journal->mutex);
    _journal->isStopped = true;
}

LogFileFaults& WriterSaves::Faults() {
    return _journal->faults;
}

}  // namespace jigsaw::inline storage
