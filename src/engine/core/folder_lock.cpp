#include "engine/core/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/files.hpp"

namespace jigsaw::inline engine {
namespace {

/// `where` names the part of the path that failed, when that is not the folder itself.
[[noreturn]] void FailUnusable(const std::filesystem::path& folder, const std::error_code& reason,
                               const std::filesystem::path& where = {}) {
    std::string message = "The game cannot keep its saves in " + folder.string() + ": " + reason.message();
    if (!where.empty() && where != folder) message += " (" + where.string() + ")";
    throw std::runtime_error(message);
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    try {
        CreateFolder(folder);
    } catch (const std::filesystem::filesystem_error& error) {
        FailUnusable(folder, error.code(), error.path1());
    }
    // Closed on exec: a browser that the game opens must not inherit the lock.
    _file = FileDescriptor(open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (_file && flock(_file.Get(), LOCK_EX | LOCK_NB) == 0) return;

    const int error = errno;
    if (error == EWOULDBLOCK)
        throw std::runtime_error("Another game is already running in " + folder.string());
    FailUnusable(folder, std::error_code(error, std::generic_category()));
}

}  // namespace jigsaw::inline engine
