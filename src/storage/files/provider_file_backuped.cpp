#include "storage/files/provider_file_backuped.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <span>
#include <stdexcept>

#include "engine/core/log.hpp"

namespace jigsaw::inline storage {
namespace {

/// Far above what the game writes in a document; beyond it reading alone would hold the start for seconds.
constexpr std::uintmax_t MaxDocumentBytes = 16 << 20;

bool IsOversized(const std::filesystem::path& path) {
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(path, unknown);
    return !unknown && size > MaxDocumentBytes;
}

}  // namespace

ProviderFileBackuped::ProviderFileBackuped(StorageFileText main, ContainerFileBackups backups,
                                           IConverterStorageData& converter, WriterSaves& writer)
    : _main(std::move(main)), _backups(std::move(backups)), _converter(converter), _writer(writer) {}

ResultReadFile ProviderFileBackuped::Read() {
    using Status = ResultReadFile::Status;
    _writer.ReplayJournal();
    // The text of a pass that has not landed yet is newer than every copy, and the other files of its pass
    // are read as that pass left them.
    const std::optional<std::string> outstanding = _writer.TextOutstanding(_main.PathFile);
    std::vector<StorageFileText> copies = _backups.GetBackupsSequence();
    copies.insert(copies.begin(), _main);
    // The writer is idle now, so a temporary file is what a kill left halfway written: nothing reads it.
    for (const StorageFileText& copy : copies) RemoveTemporary(copy.PathTemp);
    if (const std::optional<std::string>& text = outstanding) {
        try {
            if (std::optional<StoredValues> values = _converter.Parse(*text))
                return {Status::Read, std::move(*values)};
        } catch (const std::exception&) {
            // The journal's texts were decoded as it was read, so this is only a fault of the moment.
        }
    }
    Status failure = Status::Absent;
    std::vector<std::string> reasons;
    const auto note = [&](std::string reason) {
        if (std::ranges::find(reasons, reason) == reasons.end()) reasons.push_back(std::move(reason));
    };
    // The copies that the disk or the password kept from being read, which a sound copy does not excuse:
    // a damaged text or an empty file is what a cut write leaves, and mending it is the whole story.
    std::vector<std::string> refused;
    bool isAnyEmpty = false;
    bool isAnyOversized = false;
    LogFileFaults& faults = _writer.Faults();
    for (std::size_t tried = 0; tried < copies.size(); ++tried) {
        const StorageFileText& copy = copies[tried];
        for (const bool isReplaced : {false, true}) {
            const std::filesystem::path& path = isReplaced ? copy.PathBackup : copy.PathFile;
            if (IsOversized(path)) {
                isAnyOversized = true;
                note(fmt::format("it is larger than {} MB", MaxDocumentBytes >> 20));
                if (failure == Status::Absent) failure = Status::Damaged;
                continue;
            }
            std::string text;
            try {
                text = isReplaced ? copy.ReadBackup(faults) : copy.Read(faults);
            } catch (const std::exception& error) {
                failure = Status::Unreadable;
                note(ReasonOf(error));
                refused.push_back(fmt::format("{} ({})", path.string(), ReasonOf(error)));
                continue;
            }
            if (text.empty()) {
                std::error_code unknown;
                if (std::filesystem::exists(path, unknown)) {
                    isAnyEmpty = true;
                    note("it is empty");
                }
                continue;
            }
            try {
                if (std::optional<StoredValues> values = _converter.Parse(text)) {
                    for (const StorageFileText& failed : std::span(copies).first(tried))
                        failed.Save(text, faults);
                    _writer.NoteOnDisk(_main.PathFile);
                    if (!refused.empty()) {
                        const std::runtime_error reason(fmt::format("{}", fmt::join(refused, "; ")));
                        faults.Report(_main.PathFile, reason,
                                      fmt::format("{} is read from {}, as these could not be: {}",
                                                  _main.PathFile.string(), path.string(), reason.what()));
                    }
                    if (isAnyOversized) {
                        Log::Error(fmt::format("{} has a copy larger than {} MB, which is passed over for {}",
                                               _main.PathFile.string(), MaxDocumentBytes >> 20,
                                               path.string()));
                    }
                    return {Status::Read, std::move(*values)};
                }
                note("it holds null");
            } catch (const UndecryptableError& error) {
                note(error.what());
                refused.push_back(fmt::format("{} ({})", path.string(), error.what()));
            } catch (const std::exception& error) {
                note(error.what());
            }
            if (failure == Status::Absent) failure = Status::Damaged;
        }
    }
    // Copies that a full disk or a cut write emptied are as lost as damaged ones, and are kept as those are.
    if (failure == Status::Absent && isAnyEmpty) failure = Status::Damaged;
    return {failure, {}, fmt::format("{}", fmt::join(reasons, "; "))};
}

std::vector<OlderCopy> ProviderFileBackuped::ReadOlderCopies() {
    _writer.Drain();
    // The newest backup holds what the main file was last given, and the main file's replaced text the save
    // before; the rest are older still.
    std::vector<std::filesystem::path> paths;
    for (const StorageFileText& backup : _backups.GetBackupsSequence())
        paths.insert(paths.end(), {backup.PathFile, backup.PathBackup});
    paths.insert(paths.begin() + std::min<std::size_t>(paths.size(), 1), _main.PathBackup);
    std::vector<OlderCopy> copies;
    for (const std::filesystem::path& path : paths) {
        try {
            if (IsOversized(path)) continue;
            if (std::optional<StoredValues> values = _converter.Parse(ReadToEnd(path)))
                copies.push_back({path, std::move(*values)});
        } catch (const std::exception&) {
            // A copy that cannot be had is passed over: the load has reported the file's faults.
        }
    }
    return copies;
}

std::optional<std::string> ProviderFileBackuped::MakeText(const StoredValues& values) {
    std::string text = _converter.Serialize(values);
    if (text.size() <= MaxDocumentBytes) return text;
    // The next start would pass it over as damaged, and take an older copy, after the good copies had been
    // overwritten with it.
    const std::length_error tooLarge(
        fmt::format("its text would be larger than {} MB", MaxDocumentBytes >> 20));
    _writer.Faults().Report(_main.PathFile, tooLarge,
                            fmt::format("{} is not written: {}", _main.PathFile.string(), tooLarge.what()));
    return std::nullopt;
}

std::optional<SaveOfFile> ProviderFileBackuped::Prepare(const StoredValues& values, bool withBackup) {
    std::optional<std::string> text = MakeText(values);
    if (!text) return std::nullopt;
    return SaveOfFile{std::move(*text), _main,
                      withBackup ? _backups.TakeNext() : std::vector<StorageFileText>()};
}

bool ProviderFileBackuped::SaveSyncFullBackups(const StoredValues& values) {
    ProviderFileBackuped* const file = this;
    const StoredValues* const content = &values;
    return SaveSyncFullBackups({&file, 1}, {&content, 1}).front();
}

std::vector<bool> ProviderFileBackuped::SaveSyncFullBackups(std::span<ProviderFileBackuped* const> files,
                                                            std::span<const StoredValues* const> values) {
    if (files.size() != values.size()) throw std::invalid_argument("Each file needs its values");
    if (files.empty()) return {};
    // Every text is made before any backup is taken, so that one that cannot be made takes none.
    std::vector<std::optional<std::string>> texts;
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (&files[index]->_writer != &files.front()->_writer)
            throw std::invalid_argument("The files of one pass share a writer");
        texts.push_back(files[index]->MakeText(*values[index]));
    }

    // A file whose text is refused is not written, and has no part in the pass.
    std::vector<SaveOfFile> saves;
    std::vector<std::size_t> passed;
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (!texts[index]) continue;
        ProviderFileBackuped& file = *files[index];
        saves.push_back({std::move(*texts[index]), file._main, file._backups.TakeAll()});
        passed.push_back(index);
    }
    std::vector<bool> written(files.size(), false);
    if (saves.empty()) return written;
    const std::vector<ResultSave> results = files.front()->_writer.WriteSync(std::move(saves));
    for (std::size_t save = 0; save < passed.size(); ++save) {
        files[passed[save]]->Finish(results[save]);
        written[passed[save]] = results[save].main;
    }
    return written;
}

void ProviderFileBackuped::Delete() {
    _writer.Forget(_main.PathFile);
    // The main file goes last, or a crash in between would bring a backup's older text back.
    _backups.Delete();
    _main.Delete();
}

void ProviderFileBackuped::SetAside() {
    _writer.Drain();
    _backups.SetAside();
    _main.SetAside();
}

FactoryProviderFileBackup::FactoryProviderFileBackup(ConfigPathLocalFile configPath,
                                                     ConfigStorageFileBackup configBackup,
                                                     IConverterStorageData& converter,
                                                     IStorage<StateBackup>& storageStateBackup,
                                                     WriterSaves& writer)
    : _configPath(std::move(configPath)),
      _configBackup(std::move(configBackup)),
      _converter(converter),
      _storageStateBackup(storageStateBackup),
      _writer(writer) {}

ProviderFileBackuped FactoryProviderFileBackup::Create(const std::filesystem::path& pathMain) {
    return {{pathMain, _configPath},
            {pathMain, _configBackup, _configPath, _storageStateBackup},
            _converter,
            _writer};
}

}  // namespace jigsaw::inline storage
