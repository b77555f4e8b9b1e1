#include "engine/core/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "engine/core/files.hpp"

namespace jigsaw::inline engine {
namespace {

[[noreturn]] void FailUnusable(const std::filesystem::path& folder, const std::error_code& reason) {
    throw std::runtime_error("The game cannot keep its saves in " + folder.string() + ": " +
                             reason.message());
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    try {
        CreateFolder(folder);
    } catch (const std::system_error& error) {
        FailUnusable(folder, error.code());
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
