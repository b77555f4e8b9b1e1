#include "storage/files/storage_file_text.hpp"

#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"

namespace jigsaw::inline storage {

namespace fs = std::filesystem;

StorageFileText::StorageFileText(const fs::path& path, const ConfigPathLocalFile& config)
    : PathFile(path),
      PathTemp(path.string() + config.TempPostfix),
      PathBackup(path.string() + config.BackupReplacePostfix) {}

bool StorageFileText::Save(std::string_view text) const {
    if (!Guarded([&] { WriteFile(PathTemp, text); })) return false;
    try {
        if (!fs::exists(PathFile)) WriteFile(PathFile, "");
        ReplaceFile(PathTemp, PathFile, PathBackup);
        return true;
    } catch (const std::exception& error) {
        Log::Exception(fmt::format("At {} {}", PathFile.string(), error.what()));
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

std::string ReadToEnd(const fs::path& path) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (!fs::exists(path)) return {};
    std::string text = ReadFile(path);
    if (text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

}  // namespace jigsaw::inline storage
