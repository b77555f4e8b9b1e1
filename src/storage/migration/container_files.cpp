/*
 * Holds the files of a migration run in memory, and moves an old file from its map to a deletion
 * list once it is scheduled.
 */
#include "storage/migration/container_files.hpp"

namespace jigsaw::inline storage {

bool FileData::IsSound() const {
    return Status == ResultReadFile::Status::Read || Status == ResultReadFile::Status::Absent;
}

void FileData::AddDataFrom(const FileData* other) {
    if (!other) return;
    for (const auto& [key, value] : other->Data) Data.insert_or_assign(key, value);
}

std::vector<FileData*> ContainerFiles::GetFilesNew() {
    std::vector<FileData*> files;
    for (auto& [key, file] : _mapFilesNew) files.push_back(&file);
    return files;
}

std::vector<FileData*> ContainerFiles::GetFilesToDelete() {
    std::vector<FileData*> files;
    for (FileData& file : _filesToDelete) files.push_back(&file);
    return files;
}

void ContainerFiles::DeleteFileOld(FileData& fileData) {
    // Copied before the move, which may leave `Key` empty; the erase then destroys the object that
    // `fileData` refers to.
    const std::string key = fileData.Key;
    _filesToDelete.push_back(std::move(fileData));
    _mapFilesOld.erase(key);
}

void ContainerFiles::Set(MapFiles& files, std::string_view key, FileData fileData) {
    // `try_emplace` keeps an entry that is already there, so the earlier one goes first.
    files.erase(key);
    files.try_emplace(key, std::move(fileData));
}

}  // namespace jigsaw::inline storage
