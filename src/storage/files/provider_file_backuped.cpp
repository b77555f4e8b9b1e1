#include "storage/files/provider_file_backuped.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"

namespace jigsaw::inline storage {
namespace {

bool IsOversized(const std::filesystem::path& path) {
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(path, unknown);
    return !unknown && size > MaxDocumentBytes;
}

}  // namespace

ProviderFileBackuped::ProviderFileBackuped(StorageFileText main, IConverterStorageData& converter,
                                           ContainerFileBackups backups, WriterSaves& writer)
    : _storageFileTextMain(std::move(main)),
      _converterStorageData(converter),
      _containerFileBackups(std::move(backups)),
      _writer(writer) {}

ResultReadFile ProviderFileBackuped::Read() {
    using Status = ResultReadFile::Status;
    _writer.ReplayJournal();
    // The game ends at this frame, and has told why.
    if (_writer.IsRefused()) return {Status::Absent};
    // The text of a pass that has not landed yet is newer than every copy, and the other files of its pass
    // are read as that pass left them.
    const std::optional<std::string> outstanding = _writer.TextOutstanding(_storageFileTextMain.PathFile());
    const std::vector<StorageFileText> copies = GetFilesReadSequence();
    // Once another game has taken the folder, its copies are that game's, to read but not to mend.
    const bool isMine = !FolderLock::IsAnyTaken();
    // The writer is idle now, so a temporary file is what a kill left halfway written: nothing reads it.
    if (isMine) {
        for (const StorageFileText& copy : copies) RemoveTemporary(copy.PathTemp());
    }
    if (const std::optional<std::string>& text = outstanding) {
        try {
            if (std::optional<StoredValues> values = _converterStorageData.Parse(*text))
                return {Status::Read, std::move(*values)};
        } catch (const std::exception&) {
            // The journal's texts were decoded as it was read, so this is only a fault of the moment.
        }
    }
    _bufCorruptedFiles.clear();
    _bufExceptions.clear();
    _bufRead = {};
    LogFileFaults& faults = _writer.Faults();
    for (const StorageFileText& copy : copies) {
        std::optional<ResultReadText> result = TryReadFile(copy);
        if (!result) {
            _bufCorruptedFiles.push_back(copy);
            continue;
        }
        if (isMine) SetTextToFiles(result->Text, _bufCorruptedFiles, faults);
        _writer.NoteOnDisk(_storageFileTextMain.PathFile());
        if (!_bufRead.refused.empty()) {
            const std::runtime_error reason(fmt::format("{}", fmt::join(_bufRead.refused, "; ")));
            faults.Report(
                _storageFileTextMain.PathFile(), reason,
                fmt::format("{} is read from {}, as these could not be: {}",
                            _storageFileTextMain.PathFile().string(), result->path.string(), reason.what()));
        }
        if (_bufRead.isAnyOversized) {
            Log::Error(fmt::format("{} has a copy larger than {} MB, which is passed over for {}",
                                   _storageFileTextMain.PathFile().string(), MaxDocumentBytes >> 20,
                                   result->path.string()));
        }
        return {Status::Read, std::move(result->Value)};
    }
    // Copies that a full disk or a cut write emptied are as lost as damaged ones, and are kept as those are.
    if (_bufRead.failure == Status::Absent && _bufRead.isAnyEmpty) _bufRead.failure = Status::Damaged;
    return {_bufRead.failure, {}, fmt::format("{}", fmt::join(_bufExceptions, "; "))};
}

std::optional<ProviderFileBackuped::ResultReadText> ProviderFileBackuped::TryReadFile(
    const StorageFileText& copy) {
    if (std::optional<ResultReadText> result = TryReadText(copy, copy.PathFile())) return result;
    return TryReadFileBackup(copy);
}

std::optional<ProviderFileBackuped::ResultReadText> ProviderFileBackuped::TryReadFileBackup(
    const StorageFileText& copy) {
    return TryReadText(copy, copy.PathBackup());
}

std::optional<ProviderFileBackuped::ResultReadText> ProviderFileBackuped::TryReadText(
    const StorageFileText& copy, const std::filesystem::path& path) {
    using Status = ResultReadFile::Status;
    const auto note = [this](std::string reason) {
        if (std::ranges::find(_bufExceptions, reason) == _bufExceptions.end())
            _bufExceptions.push_back(std::move(reason));
    };
    if (IsOversized(path)) {
        _bufRead.isAnyOversized = true;
        note(fmt::format("it is larger than {} MB", MaxDocumentBytes >> 20));
        if (_bufRead.failure == Status::Absent) _bufRead.failure = Status::Damaged;
        return std::nullopt;
    }
    std::string text;
    try {
        LogFileFaults& faults = _writer.Faults();
        text = path == copy.PathBackup() ? copy.ReadBackup(faults) : copy.Read(faults);
    } catch (const std::exception& error) {
        // What stands in a copy's place and is no file, a pipe or a loop of links, is as lost as a damaged
        // copy, and its next save replaces it: only the disk's refusals keep a file unwritten.
        if (!IsNoFile(error)) {
            _bufRead.failure = Status::Unreadable;
        } else if (_bufRead.failure == Status::Absent) {
            _bufRead.failure = Status::Damaged;
        }
        note(ReasonOf(error));
        _bufRead.refused.push_back(fmt::format("{} ({})", path.string(), ReasonOf(error)));
        return std::nullopt;
    }
    if (text.empty()) {
        std::error_code unknown;
        if (std::filesystem::exists(path, unknown)) {
            _bufRead.isAnyEmpty = true;
            note("it is empty");
        }
        return std::nullopt;
    }
    try {
        if (std::optional<StoredValues> values = Parse(text))
            return ResultReadText{std::move(*values), std::move(text), path};
        if (_converterStorageData.IsUndecryptable(text)) {
            // The copies that the disk or the password kept from being read, which a sound copy does not
            // excuse: a damaged text or an empty file is what a cut write leaves, and mending it is the
            // whole story.
            constexpr std::string_view Reason = "it cannot be decrypted, or was made with another password";
            note(std::string(Reason));
            _bufRead.refused.push_back(fmt::format("{} ({})", path.string(), Reason));
        } else {
            note("it holds null");
        }
    } catch (const std::exception& error) {
        note(error.what());
    }
    if (_bufRead.failure == Status::Absent) _bufRead.failure = Status::Damaged;
    return std::nullopt;
}

std::vector<StorageFileText> ProviderFileBackuped::GetFilesReadSequence() const {
    std::vector<StorageFileText> copies = _containerFileBackups.GetBackupsSequence();
    copies.insert(copies.begin(), _storageFileTextMain);
    return copies;
}

void ProviderFileBackuped::SetTextToFiles(std::string_view text, std::span<const StorageFileText> files,
                                          LogFileFaults& faults) {
    for (const StorageFileText& file : files) file.Save(text, faults);
}

std::vector<OlderCopy> ProviderFileBackuped::ReadOlderCopies() {
    _writer.Drain();
    // The newest backup holds what the main file was last given, and the main file's replaced text the save
    // before; the rest are older still.
    std::vector<std::filesystem::path> paths;
    for (const StorageFileText& backup : _containerFileBackups.GetBackupsSequence())
        paths.insert(paths.end(), {backup.PathFile(), backup.PathBackup()});
    paths.insert(paths.begin() + std::min<std::size_t>(paths.size(), 1), _storageFileTextMain.PathBackup());
    std::vector<OlderCopy> copies;
    for (const std::filesystem::path& path : paths) {
        try {
            if (IsOversized(path)) continue;
            if (std::optional<StoredValues> values = _converterStorageData.Parse(ReadToEnd(path)))
                copies.push_back({path, std::move(*values)});
        } catch (const std::exception&) {
            // A copy that cannot be had is passed over: the load has reported the file's faults.
        }
    }
    return copies;
}

std::optional<std::string> ProviderFileBackuped::MakeText(const StoredValues& values) {
    std::string text = _converterStorageData.Serialize(values);
    if (text.size() <= MaxDocumentBytes) return text;
    // The next start would pass it over as damaged, and take an older copy, after the good copies had been
    // overwritten with it.
    const std::length_error tooLarge(
        fmt::format("its text would be larger than {} MB", MaxDocumentBytes >> 20));
    _writer.Faults().Report(
        _storageFileTextMain.PathFile(), tooLarge,
        fmt::format("{} is not written: {}", _storageFileTextMain.PathFile().string(), tooLarge.what()));
    return std::nullopt;
}

std::optional<SaveOfFile> ProviderFileBackuped::Prepare(const StoredValues& values, bool withBackup) {
    std::optional<std::string> text = MakeText(values);
    if (!text) return std::nullopt;
    _isFullPrepared = false;
    return SaveOfFile{std::move(*text), _storageFileTextMain,
                      withBackup ? _containerFileBackups.TakeNext() : std::vector<StorageFileText>()};
}

std::optional<SaveOfFile> ProviderFileBackuped::PrepareFull(const StoredValues& values) {
    std::optional<std::string> text = MakeText(values);
    if (!text) return std::nullopt;
    _isFullPrepared = true;
    return SaveOfFile{std::move(*text), _storageFileTextMain, _containerFileBackups.All()};
}

void ProviderFileBackuped::Finish(const ResultSave& result) {
    if (std::exchange(_isFullPrepared, false)) _containerFileBackups.SetAllWritten();
    _containerFileBackups.SetMainWritten(result.main);
}

bool ProviderFileBackuped::SaveSyncFullBackups(const StoredValues& values) {
    IProviderFile* const file = this;
    const StoredValues* const content = &values;
    return storage::SaveSyncFullBackups(_writer, {&file, 1}, {&content, 1}).front();
}

std::vector<bool> SaveSyncFullBackups(WriterSaves& writer, std::span<IProviderFile* const> files,
                                      std::span<const StoredValues* const> values) {
    if (files.size() != values.size()) throw std::invalid_argument("Each file needs its values");
    std::vector<std::optional<SaveOfFile>> prepared;
    for (std::size_t index = 0; index < files.size(); ++index)
        prepared.push_back(files[index]->PrepareFull(*values[index]));

    // A file whose text is refused is not written, and has no part in the pass.
    std::vector<SaveOfFile> saves;
    std::vector<std::size_t> passed;
    for (std::size_t index = 0; index < files.size(); ++index) {
        if (!prepared[index]) continue;
        saves.push_back(std::move(*prepared[index]));
        passed.push_back(index);
    }
    std::vector<bool> written(files.size(), false);
    if (saves.empty()) return written;
    const std::vector<ResultSave> results = writer.WriteSync(std::move(saves));
    for (std::size_t save = 0; save < passed.size(); ++save) {
        files[passed[save]]->Finish(results[save]);
        written[passed[save]] = results[save].main;
    }
    return written;
}

void ProviderFileBackuped::Delete() {
    // Once another game has taken the folder, its files are that game's.
    if (FolderLock::IsAnyTaken()) return;
    _writer.Forget(_storageFileTextMain.PathFile());
    // The main file goes last, or a crash in between would bring a backup's older text back.
    _containerFileBackups.Delete();
    _storageFileTextMain.Delete();
}

void ProviderFileBackuped::SetAside() {
    _writer.Drain();
    _containerFileBackups.SetAside();
    _storageFileTextMain.SetAside();
}

FactoryProviderFileBackup::FactoryProviderFileBackup(const IFactoryStorageFileText& factoryStorageFileText,
                                                     IConverterStorageData& converterStorageData,
                                                     IFactoryContainerBackups& factoryContainerFileBackups,
                                                     WriterSaves& writer)
    : _factoryStorageFileText(factoryStorageFileText),
      _converterStorageData(converterStorageData),
      _factoryContainerFileBackups(factoryContainerFileBackups),
      _writer(writer) {}

IProviderFile& FactoryProviderFileBackup::Create(const std::filesystem::path& pathMain) {
    if (const auto found = _cache.find(pathMain); found != _cache.end()) return found->second;
    return _cache.try_emplace(pathMain, CreateProviderFileBackuped(pathMain)).first->second;
}

std::unique_ptr<IProviderFile> FactoryProviderFileBackup::CreateTemp(const std::filesystem::path& pathMain) {
    return std::make_unique<ProviderFileBackuped>(CreateProviderFileBackuped(pathMain));
}

ProviderFileBackuped FactoryProviderFileBackup::CreateProviderFileBackuped(
    const std::filesystem::path& pathMain) {
    return {_factoryStorageFileText.Create(pathMain), _converterStorageData,
            _factoryContainerFileBackups.Create(pathMain), _writer};
}

}  // namespace jigsaw::inline storage
