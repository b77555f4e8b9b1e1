#include "engine/core/files.hpp"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace jigsaw::inline engine {
namespace {

namespace fs = std::filesystem;

fs::path dataFolder;

[[noreturn]] void Fail(const char* what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

}  // namespace

const fs::path& ShareFolder() {
    static const fs::path folder =
        fs::canonical("/proc/self/exe").parent_path().parent_path() / "share/jigsaw";
    return folder;
}

fs::path DataFolder() {
    if (dataFolder.empty()) throw std::logic_error("No data folder has been set");
    return dataFolder;
}

void SetDataFolder(const fs::path& folder) {
    if (!folder.empty()) fs::create_directories(folder);
    dataFolder = folder.empty() ? folder : fs::canonical(folder);
}

std::string ReadFile(const fs::path& path) {
    std::string bytes(fs::file_size(path), '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(bytes.data(), std::ssize(bytes))) Fail("Cannot read", path);
    return bytes;
}

std::optional<std::string> TryReadFile(const fs::path& path) {
    try {
        return ReadFile(path);
    } catch (const fs::filesystem_error&) {
        return std::nullopt;
    }
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    if (!file.write(bytes.data(), std::ssize(bytes)).flush()) Fail("Cannot write", path);
}

bool IsInsideFolder(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path relative = fs::relative(path, folder, error);
    return !error && !relative.empty() && *relative.begin() != "..";
}

}  // namespace jigsaw::inline engine
