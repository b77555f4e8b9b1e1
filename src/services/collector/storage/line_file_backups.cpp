#include "services/collector/storage/line_file_backups.hpp"

#include <algorithm>

#include "engine/task/workers.hpp"

namespace jigsaw::inline services::collector {
namespace fs = std::filesystem;
namespace {

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

}  // namespace

fs::path BuilderPathStorageFile::BuildPathTemp(const fs::path& pathMain) {
    return WithSuffix(pathMain, Tmp);
}

fs::path BuilderPathStorageFile::BuildPathBackupReplace(const fs::path& pathMain) {
    return WithSuffix(pathMain, BackupReplace);
}

std::unique_ptr<ITextFileStorage> FactoryStorageFileText::Create(const fs::path& pathMain) const {
    return std::make_unique<TextFileStorage>(pathMain, _builderPathStorageFile.BuildPathTemp(pathMain),
                                             _builderPathStorageFile.BuildPathBackupReplace(pathMain),
                                             _logger);
}

fs::path BuilderPathBackup::BuildPathBackup(const fs::path& pathMain, int id) {
    return WithSuffix(pathMain, std::string(Backup) + std::to_string(id));
}

ContainerFilesBackup::ContainerFilesBackup(const fs::path& pathFileMain,
                                           ConfigStorageFileBackup configStorageFileBackup,
                                           std::unique_ptr<IStorageValueContainer<int>> valueIdBackup,
                                           const FactoryStorageFileText& factoryStorageFileText,
                                           BuilderPathBackup builderPathBackup)
    : _configStorageFileBackup(std::move(configStorageFileBackup)),
      _valueIdBackup(std::move(valueIdBackup)),
      _factoryStorageFileText(factoryStorageFileText),
      _builderPathBackup(builderPathBackup),
      _backupIdLast(_valueIdBackup->GetValue()) {
    GetLifetime();  // Begun here, since a save on another thread may be the first to ask.
    if (_configStorageFileBackup.countBackups > 0) CreateBackups(pathFileMain);
}

void ContainerFilesBackup::CreateBackups(const fs::path& pathFileMain) {
    // A line file changes by copying itself, so each backup needs its file before its first save.
    for (int id = 0; id < _configStorageFileBackup.countBackups; ++id) {
        _filesBackup.push_back(
            _factoryStorageFileText.Create(_builderPathBackup.BuildPathBackup(pathFileMain, id)));
        _filesBackup.back()->TryCreateFiles();
    }
}

void ContainerFilesBackup::Save(std::string_view value) {
    const int count = _configStorageFileBackup.countBackups;
    if (count <= 0) return;
    const int id = std::clamp(_backupIdLast + 1, 0, count - 1);
    UpdateBackupIdLast(id);
    _filesBackup[id]->StreamAddLineAndSave(value);
}

void ContainerFilesBackup::Delete(int linesCount) {
    for (const auto& backup : _filesBackup) backup->StreamDeleteLines(linesCount);
    UpdateBackupIdLast(InvalidBackupId);
}

ContainerFilesBackup::BackupsSequence::Iterator::Iterator(const ContainerFilesBackup& container,
                                                          int backupIdLast)
    : _container(&container), _backupIdLast(backupIdLast) {}

bool ContainerFilesBackup::BackupsSequence::Iterator::AtEnd() const {
    return _container == nullptr || _backupIdLast == InvalidBackupId ||
           _step >= static_cast<int>(_container->_filesBackup.size());
}

ITextFileStorage& ContainerFilesBackup::BackupsSequence::Iterator::operator*() const {
    // From the one written last down to 0, then from the last backup down to the one after it.
    const int count = static_cast<int>(_container->_filesBackup.size());
    return *_container->_filesBackup.at((_backupIdLast - _step + count) % count);
}

void ContainerFilesBackup::UpdateBackupIdLast(int value) {
    _backupIdLast = value;
    // The number that the field holds when the main thread comes to it is the one stored.
    PostToMain([this, lifetime = GetLifetime()] {
        if (!lifetime.HasEnded()) _valueIdBackup->SetValue(_backupIdLast);
    });
}

std::unique_ptr<ContainerFilesBackup> FactoryContainerBackups::Create(const fs::path& pathFileMain,
                                                                      std::string_view fileId) const {
    return std::make_unique<ContainerFilesBackup>(pathFileMain, _configStorageFileBackup,
                                                  CreateValueIdBackup(fileId), _factoryStorageFileText,
                                                  _builderPathBackup);
}

std::unique_ptr<IStorageValueContainer<int>> FactoryContainerBackups::CreateValueIdBackup(
    std::string_view fileId) const {
    return std::make_unique<StorageValueContainerInt>(
        _storageIdBackup, false,
        fmt::format(fmt::runtime(_configStorageFileBackup.templateStorageKeyBackupId), fileId), -1);
}

}  // namespace jigsaw::inline services::collector
