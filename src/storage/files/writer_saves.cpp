#include "storage/files/writer_saves.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <stdexcept>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/json.hpp"

namespace jigsaw::inline storage {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view NameJournal = "storage/saves.journal";

/// Main files by their path under the files root, and the texts that they are to hold.
using Texts = OrderedMap<std::string, std::string>;

/// Throws std::runtime_error with the reason, which never quotes the journal.
Texts DecodeJournal(std::string_view bytes, const fs::path& root, IConverterStorageData& converter) {
    Json json;
    try {
        json = Json::Parse(bytes);
    } catch (const JsonError&) {
        throw std::runtime_error("it is not JSON");
    }
    if (!json.IsObject()) throw std::runtime_error("it is not a JSON object");

    Texts texts;
    for (const auto& [name, text] : json.Members()) {
        if (!text.IsString()) throw std::runtime_error(fmt::format("the entry of {} is not a text", name));
        if (name.empty() || !IsInsideFolder(root / name, root))
            throw std::runtime_error(fmt::format("{} lies outside the saves", name));
        bool decodes = false;
        try {
            decodes = converter.Parse(text.AsString()).has_value();
        } catch (const std::exception&) {
        }
        if (!decodes) throw std::runtime_error(fmt::format("the text of {} cannot be decoded", name));
        texts.insert_or_assign(name, text.AsString());
    }
    return texts;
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

    static std::string KeyOf(const fs::path& root, const fs::path& pathMain) {
        return pathMain.lexically_relative(root).generic_string();
    }

    std::vector<ResultSave> Pass(const fs::path& root, const std::vector<SaveOfFile>& saves) {
        const std::scoped_lock lock(mutex);
        std::vector<ResultSave> results(saves.size());
        for (const SaveOfFile& save : saves)
            outstanding.insert_or_assign(KeyOf(root, save.main.PathFile), save.text);
        // Without it a kill could keep one file of the pass and lose another.
        if (!Store(root)) return results;

        for (std::size_t index = 0; index < saves.size(); ++index) {
            const SaveOfFile& save = saves[index];
            if (save.isJournalOnly) continue;
            ResultSave& result = results[index];
            result.main = save.main.Save(save.text, faults);
            result.backups = std::ranges::all_of(
                save.backups, [&](const StorageFileText& backup) { return backup.Save(save.text, faults); });
            if (result.main) outstanding.erase(KeyOf(root, save.main.PathFile));
        }
        if (outstanding.empty()) Remove(root);
        return results;
    }

    /// Writes `outstanding` as the journal, in one step. Answers whether it is on the disk.
    bool Store(const fs::path& root) {
        const fs::path path = root / NameJournal;
        const fs::path temp = path.string() + ".tmp";
        Json json = Json::Object();
        for (const auto& [name, text] : outstanding) json[name] = text;
        try {
            WriteFile(temp, json.Dump());
            MoveFile(temp, path);
        } catch (const std::exception& error) {
            RemoveTemporary(temp);
            faults.Report(path, error);
            return false;
        }
        faults.Clear(path);
        onDisk.clear();
        for (const auto& [name, text] : outstanding) onDisk.insert(name);
        return true;
    }

    void Remove(const fs::path& root) {
        const fs::path path = root / NameJournal;
        try {
            RemoveFile(path);
        } catch (const std::exception& error) {
            // Left behind, it only writes again what the files already hold, or what a later pass replaces.
            faults.Report(path, error);
            return;
        }
        faults.Clear(path);
        onDisk.clear();
    }

    void Replay(const fs::path& root, IConverterStorageData& converter,
                const ConfigPathLocalFile& configPath) {
        const std::scoped_lock lock(mutex);
        const fs::path path = root / NameJournal;
        // A journal that never got its name belongs to a pass that never began.
        RemoveTemporary(path.string() + ".tmp");

        std::string bytes;
        try {
            if (!fs::exists(path)) return;
            bytes = ReadFile(path);
        } catch (const std::exception& error) {
            Log::Error(fmt::format("Cannot read {}: {}", path.string(), error.what()));
            return;
        }

        Texts texts;
        try {
            texts = DecodeJournal(bytes, root, converter);
        } catch (const std::exception& error) {
            Log::Error(
                fmt::format("{} cannot be decoded ({}), and is set aside", path.string(), error.what()));
            Guarded([&] { SetFileAside(path); });
            return;
        }

        for (const auto& [name, text] : texts) {
            onDisk.insert(name);
            if (!StorageFileText(root / name, configPath).Save(text, faults))
                outstanding.insert_or_assign(name, text);
        }
        Log::Info(fmt::format("{} holds an unfinished save, and {} of its {} files are now written",
                              path.string(), texts.size() - outstanding.size(), texts.size()));
        if (outstanding.empty()) Remove(root);
    }

    void Forget(const fs::path& root, const fs::path& pathMain) {
        const std::scoped_lock lock(mutex);
        const std::string name = KeyOf(root, pathMain);
        outstanding.erase(name);
        if (!onDisk.contains(name)) return;
        if (outstanding.empty()) {
            Remove(root);
        } else {
            Store(root);
        }
    }
};

WriterSaves::WriterSaves(const IProviderFilesPath& providerFilesPath, IConverterStorageData& converter,
                         ConfigPathLocalFile configPath)
    : _providerFilesPath(providerFilesPath),
      _converter(converter),
      _configPath(std::move(configPath)),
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

void WriterSaves::ReplayJournal() {
    if (std::exchange(_isReplayed, true)) return;
    Drain();
    _journal->Replay(_providerFilesPath.Get(), _converter, _configPath);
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

LogFileFaults& WriterSaves::Faults() {
    return _journal->faults;
}

}  // namespace jigsaw::inline storage
