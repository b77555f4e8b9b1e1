#include "storage/files/provider_file_backuped.hpp"

#include <span>

#include "engine/core/log.hpp"

namespace jigsaw::inline storage {
namespace {

bool Write(std::string_view text, const StorageFileText& main, std::span<const StorageFileText> backups) {
    const bool written = main.Save(text);
    for (const StorageFileText& backup : backups) backup.Save(text);
    return written;
}

}  // namespace

ProviderFileBackuped::ProviderFileBackuped(StorageFileText main, ContainerFileBackups backups,
                                           IConverterStorageData& converter, WorkQueue& writer)
    : _main(std::move(main)), _backups(std::move(backups)), _converter(converter), _writer(writer) {}

ResultReadFile ProviderFileBackuped::Read() {
    using Status = ResultReadFile::Status;
    _writer.Drain();
    std::vector<StorageFileText> copies = _backups.GetBackupsSequence();
    copies.insert(copies.begin(), _main);

    Status failure = Status::Absent;
    std::vector<std::exception_ptr> errors;
    for (std::size_t tried = 0; tried < copies.size(); ++tried) {
        for (const std::filesystem::path& path : {copies[tried].PathFile, copies[tried].PathBackup}) {
            std::string text;
            if (!Guarded([&] { text = ReadToEnd(path); })) failure = Status::Unreadable;
            if (text.empty()) continue;
            try {
                if (std::optional<StoredValues> values = _converter.Parse(text)) {
                    for (const StorageFileText& failed : std::span(copies).first(tried)) failed.Save(text);
                    return {Status::Read, std::move(*values)};
                }
            } catch (const JsonError&) {
                errors.push_back(std::current_exception());
            }
            if (failure == Status::Absent) failure = Status::Damaged;
        }
    }
    for (const std::exception_ptr& error : errors) Log::Exception(error);
    return {failure};
}

Task<bool> ProviderFileBackuped::Save(const StoredValues& values) {
    return _writer.Run([text = _converter.Serialize(values), main = _main, backups = _backups.TakeNext()] {
        return Write(text, main, backups);
    });
}

bool ProviderFileBackuped::SaveSync(const StoredValues& values) {
    const std::string text = _converter.Serialize(values);
    _writer.Drain();
    return Write(text, _main, _backups.TakeNext());
}

bool ProviderFileBackuped::SaveSyncFullBackups(const StoredValues& values) {
    const std::string text = _converter.Serialize(values);
    _writer.Drain();
    return Write(text, _main, _backups.TakeAll());
}

void ProviderFileBackuped::Delete() {
    _writer.Drain();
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
                                                     IStorage<StateBackup>& storageStateBackup)
    : _configPath(std::move(configPath)),
      _configBackup(std::move(configBackup)),
      _converter(converter),
      _storageStateBackup(storageStateBackup) {}

ProviderFileBackuped FactoryProviderFileBackup::Create(const std::filesystem::path& pathMain) {
    return {{pathMain, _configPath},
            {pathMain, _configBackup, _configPath, _storageStateBackup},
            _converter,
            _writer};
}

}  // namespace jigsaw::inline storage
