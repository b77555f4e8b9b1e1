#include "storage/files/storage_file_text.hpp"

#include "engine/core/files.hpp"

namespace jigsaw::inline storage {

namespace fs = std::filesystem;

StorageFileText::StorageFileText(const fs::path& path, const ConfigPathLocalFile& config)
    : PathFile(path),
      PathTemp(path.string() + config.TempPostfix),
      PathBackup(path.string() + config.BackupReplacePostfix) {}

bool StorageFileText::Save(std::string_view text, LogFileFaults& faults) const {
    try {
        WriteFile(PathTemp, text);
        ReplaceFile(PathTemp, PathFile, PathBackup);
        faults.Clear(PathFile);
        return true;
    } catch (const std::exception& error) {
        // Nothing reads it, and on a full disk it holds the room that the next try needs.
        RemoveTemporary(PathTemp);
        faults.Report(PathFile, error);
        return false;
    }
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
