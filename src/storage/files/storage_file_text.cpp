#include "storage/files/storage_file_text.hpp"

#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/core/type_name.hpp"

namespace jigsaw::inline storage {
namespace {

namespace fs = std::filesystem;

bool IsEmptyFile(const fs::path& path) {
    std::error_code unknown;
    return fs::file_size(path, unknown) == 0 && !unknown;
}

std::string ReadMakingFolder(const fs::path& path, LogFileFaults& faults) {
    if (fs::exists(path)) return ReadToEnd(path);
    try {
        CreateFolder(path.parent_path());
    } catch (const std::exception& error) {
        // The file is as absent as it was, and its save will say why it cannot be written.
        faults.Report(path.parent_path(), error, error.what());
    }
    return {};
}

}  // namespace

StorageFileText::StorageFileText(const fs::path& path, const ConfigPathLocalFile& config)
    : PathFile(path),
      PathTemp(path.string() + config.TempPostfix),
      PathBackup(path.string() + config.BackupReplacePostfix) {}

std::string StorageFileText::Read(LogFileFaults& faults) const {
    return ReadMakingFolder(PathFile, faults);
}

std::string StorageFileText::ReadBackup(LogFileFaults& faults) const {
    return ReadMakingFolder(PathBackup, faults);
}

bool StorageFileText::Save(std::string_view text, LogFileFaults& faults) const {
    try {
        WriteFile(PathTemp, text);
    } catch (const std::exception& error) {
        // Nothing reads it, and on a full disk it holds the room that the next try needs.
        RemoveTemporary(PathTemp);
        faults.Report(PathFile, error, error.what());
        return false;
    }
    bool isFirst = false;
    try {
        isFirst = !fs::exists(PathFile);
        if (isFirst) WriteFile(PathFile, {});
        ReplaceFile(PathTemp, PathFile, PathBackup);
    } catch (const std::exception& error) {
        RemoveTemporary(PathTemp);
        // An empty main file is the one made above, which the text never reached, and so is an empty
        // replace-backup: left behind, they would read as a save that was emptied.
        if (isFirst && IsEmptyFile(PathFile)) {
            RemoveTemporary(PathFile);
            if (IsEmptyFile(PathBackup)) RemoveTemporary(PathBackup);
        }
        faults.Report(PathFile, error,
                      fmt::format("At {} {}: {}", PathFile.string(), TypeNameOf(error), error.what()));
        return false;
    }
    faults.Clear(PathFile);
    return true;
}

void StorageFileText::Delete() const {
    // The newest goes last, or a crash in between would bring an older text back.
    for (const fs::path& path : {PathTemp, PathBackup, PathFile}) RemoveFile(path);
}

void StorageFileText::SetAside() const {
    for (const fs::path& path : {PathTemp, PathBackup, PathFile}) {
        if (fs::exists(path)) SetFileAside(path);
    }
}

void RemoveTemporary(const fs::path& path) noexcept {
    try {
        RemoveFile(path);
    } catch (const std::exception&) {
    }
}

std::string ReadToEnd(const fs::path& path) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (!fs::exists(path)) return {};
    std::string text = ReadFile(path);
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

}  // namespace jigsaw::inline storage
