#include "storage/files/storage_file_text.hpp"

#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/type_name.hpp"

namespace jigsaw::inline storage {
namespace {

namespace fs = std::filesystem;

bool IsEmptyFile(const fs::path& path) {
    std::error_code unknown;
    return fs::file_size(path, unknown) == 0 && !unknown;
}

std::string ReadMakingFolder(const fs::path& path, LogFileFaults& faults) {
    if (StandsAt(path)) return ReadToEnd(path);
    // The folder of another game that took the data folder is that game's to make.
    if (FolderLock::IsAnyTaken()) return {};
    try {
        CreateFolder(path.parent_path());
    } catch (const std::exception& error) {
        // The file is as absent as it was, and its save will say why it cannot be written.
        faults.Report(path.parent_path(), error, error.what());
    }
    return {};
}

}  // namespace

StorageFileText::StorageFileText(fs::path pathFile, fs::path pathTemp, fs::path pathBackup)
    : _root(std::make_shared<std::mutex>()),
      _pathFile(std::move(pathFile)),
      _pathTemp(std::move(pathTemp)),
      _pathBackup(std::move(pathBackup)) {}

std::string StorageFileText::Read(LogFileFaults& faults) const {
    return ReadMakingFolder(_pathFile, faults);
}

std::string StorageFileText::ReadBackup(LogFileFaults& faults) const {
    return ReadMakingFolder(_pathBackup, faults);
}

bool StorageFileText::Save(std::string_view text, LogFileFaults& faults) const {
    const std::scoped_lock hold(*_root);
    return WriteAllText(_pathFile, _pathTemp, _pathBackup, text, faults);
}

bool StorageFileText::WriteAllText(const fs::path& path, const fs::path& pathTemp, const fs::path& pathBackup,
                                   std::string_view text, LogFileFaults& faults) {
    try {
        CreateDirectoryForFile(path);
        CreateDirectoryForFile(pathBackup);
        CreateDirectoryForFile(pathTemp);
        WriteFileTemp(pathTemp, text);
    } catch (const std::exception& error) {
        // Nothing reads it, and on a full disk a half-written one takes the room that the journal and the
        // other files need.
        RemoveTemporary(pathTemp);
        faults.Report(path, error, error.what());
        return false;
    }
    bool isFirst = false;
    try {
        isFirst = !StandsAt(path);
        if (isFirst) WriteFile(path, {});
        ReplaceFile(pathTemp, path, pathBackup);
    } catch (const std::exception& error) {
        RemoveTemporary(pathTemp);
        // An empty main file is the one made above, which the text never reached, and so is an empty
        // replace-backup: left behind, they would read as a save that was emptied.
        if (isFirst && IsEmptyFile(path)) {
            RemoveTemporary(path);
            if (IsEmptyFile(pathBackup)) RemoveTemporary(pathBackup);
        }
        faults.Report(path, error,
                      fmt::format("At {} {}: {}", path.string(), TypeNameOf(error), error.what()));
        return false;
    }
    faults.Clear(path);
    return true;
}

void StorageFileText::WriteFileTemp(const fs::path& pathTemp, std::string_view text) {
    WriteFile(pathTemp, text);
}

void StorageFileText::CreateDirectoryForFile(const fs::path& path) {
    if (const fs::path folder = path.parent_path(); !folder.empty()) CreateFolder(folder);
}

void StorageFileText::Delete() const {
    const std::scoped_lock hold(*_root);
    // The newest goes last, or a crash in between would bring an older text back.
    for (const fs::path& path : {_pathTemp, _pathBackup, _pathFile}) RemoveFile(path);
}

void StorageFileText::SetAside() const {
    for (const fs::path& path : {_pathTemp, _pathBackup, _pathFile}) {
        if (StandsAt(path)) SetFileAside(path);
    }
}

StorageFileText FactoryStorageFileText::Create(const fs::path& pathMain) const {
    return {pathMain, pathMain.string() + _configPathLocalFile.TempPostfix,
            pathMain.string() + _configPathLocalFile.BackupReplacePostfix};
}

void RemoveTemporary(const fs::path& path) noexcept {
    try {
        RemoveFile(path);
    } catch (const std::exception&) {
    }
}

std::string ReadToEnd(const fs::path& path) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (!StandsAt(path)) return {};
    std::string text = ReadFile(path);
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

}  // namespace jigsaw::inline storage
