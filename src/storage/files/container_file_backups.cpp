/*
 * Rotates the numbered backups of one main file, so that each save overwrites one of them and the
 * others keep older states. TakeNext picks the backup for the coming save and stores its number
 * before anything is written; GetBackupsSequence turns that number into a reading order.
 * SetMainWritten and the set of numbers written in this run decide whether the rotation moves on
 * or stays where it is. Delete and SetAside put all of this back to the start.
 */
#include "storage/files/container_file_backups.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/format.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline storage {
namespace {

/// The earliest time for a missing file.
std::filesystem::file_time_type TimeWritten(const StorageFileText& file) {
    std::error_code missing;
    // The overload with an error code does not throw: it returns the minimum time on failure,
    // which puts such a file last once GetBackupsSequence has reversed the order.
    return std::filesystem::last_write_time(file.PathFile(), missing);
}

}  // namespace

void StateBackup::Describe(Fields<StateBackup>& fields) {
    fields("backupId", &StateBackup::backupId);
}

// The path is declared before the state in the class, so it is already set when it serves as the
// key for reading the stored number. With a count of 0 or less the list stays empty, and TakeNext
// then answers nothing.
ContainerFileBackups::ContainerFileBackups(const std::filesystem::path& pathFileMain,
                                           const ConfigStorageFileBackup& config,
                                           IStorage<StateBackup>& storageStateBackup,
                                           const IFactoryStorageFileText& factoryStorageFileText)
    : _pathFileMain(pathFileMain.string()),
      _storageStateBackup(storageStateBackup),
      _stateBackup(storageStateBackup.Get(_pathFileMain)) {
    if (config.countBackups > 0) CreateBackups(config, factoryStorageFileText);
}

void ContainerFileBackups::CreateBackups(const ConfigStorageFileBackup& config,
                                         const IFactoryStorageFileText& factoryStorageFileText) {
    for (int id = 1; id <= config.countBackups; ++id) {
        // Backup `id` lands at position id - 1, which the other methods rely on.
        _filesBackup.push_back(factoryStorageFileText.Create(
            BuildPathBackup(config.formatPathBackupToBackup, _pathFileMain, fmt::format("{}", id))));
    }
}

std::string ContainerFileBackups::BuildPathBackup(std::string_view format, std::string_view pathFileMain,
                                                  std::string_view id) {
    return FormatText(format, pathFileMain, id);
}

std::vector<StorageFileText> ContainerFileBackups::GetBackupsSequence() const {
    std::vector<StorageFileText> files = _filesBackup;
    if (const int id = BackupIdLast(); id > StateBackup::InvalidBackupId) {
        // With four backups and 2 written last, 1 2 3 4 becomes 3 4 1 2, and the reversal below
        // gives 2 1 4 3. The minimum keeps the rotation within the list when the stored number
        // exceeds the count.
        std::ranges::rotate(files, files.begin() + std::min(id, Count()));
    } else {
        // Stable, so files of equal time keep their order by number, and the reversal puts the
        // higher number first.
        std::ranges::stable_sort(files, {}, TimeWritten);
    }
    std::ranges::reverse(files);
    return files;
}

std::vector<StorageFileText> ContainerFileBackups::TakeNext() {
    if (Count() == 0) return {};
    const int last = BackupIdLast();
    const bool isLastKnown = last >= 1 && last <= Count();
    // Of four backups, 2 gives 3, 4 wraps to 1, and 0 or a negative number gives 1. A number
    // beyond the count, such as 7, gives 4.
    const int next = last == Count() ? 1 : std::clamp(last, 0, Count() - 1) + 1;
    // The number must be within the list before its backup can be taken again. If four backups
    // exist from an earlier run and 4 was last, the saves take 1, 2 and 3, then stay on 3 to spare
    // 4.
    if (isLastKnown && (_isMainBehind || IsLastFromBeforeRun(next))) {
        // Stored again: another provider of the path may have stored a number since, which would have
        // the next start read an older copy first.
        UpdateBackupIdLast(last);
        return {_filesBackup[last - 1]};
    }
    _writtenThisRun.insert(next);
    UpdateBackupIdLast(next);
    return {_filesBackup[next - 1]};
}

void ContainerFileBackups::UpdateBackupIdLast(int id) {
    _stateBackup.backupId = id;
    _storageStateBackup.Set(_pathFileMain, _stateBackup);
}

// The highest number becomes the last, so the next turn is 1. Without backups this stores 0, the
// invalid number.
void ContainerFileBackups::SetAllWritten() {
    for (int id = 1; id <= Count(); ++id) _writtenThisRun.insert(id);
    UpdateBackupIdLast(Count());
}

bool ContainerFileBackups::IsLastFromBeforeRun(int id) const {
    const auto isFromBeforeRun = [&](int other) {
        std::error_code unknown;
        // A missing file, or one whose existence cannot be determined, is no older copy to
        // protect.
        return !_writtenThisRun.contains(other) &&
               std::filesystem::exists(_filesBackup[other - 1].PathFile(), unknown);
    };
    if (!isFromBeforeRun(id)) return false;
    for (int other = 1; other <= Count(); ++other) {
        if (other != id && isFromBeforeRun(other)) return false;
    }
    return true;
}

void ContainerFileBackups::Delete() {
    for (const StorageFileText& file : _filesBackup) file.Delete();
    _writtenThisRun.clear();
    UpdateBackupIdLast(StateBackup::InvalidBackupId);
}

void ContainerFileBackups::SetAside() {
    for (const StorageFileText& file : _filesBackup) file.SetAside();
    _writtenThisRun.clear();
    UpdateBackupIdLast(StateBackup::InvalidBackupId);
}

FactoryContainerBackups::FactoryContainerBackups(ConfigStorageFileBackup configStorageFileBackup,
                                                 const IFactoryStorageFileText& factoryStorageFileText,
                                                 IStorage<StateBackup>& storageStateBackup)
    : _configStorageFileBackup(std::move(configStorageFileBackup)),
      _factoryStorageFileText(factoryStorageFileText),
      _storageStateBackup(storageStateBackup) {}

ContainerFileBackups FactoryContainerBackups::Create(const std::filesystem::path& pathFileMain) {
    return {pathFileMain, _configStorageFileBackup, _storageStateBackup, _factoryStorageFileText};
}

}  // namespace jigsaw::inline storage
