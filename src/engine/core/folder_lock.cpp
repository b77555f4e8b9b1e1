#include "engine/core/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "engine/core/files.hpp"

namespace jigsaw::inline engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    CreateFolder(folder);
    // Closed on exec: a browser that the game opens must not inherit the lock.
    _file = FileDescriptor(open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (_file && flock(_file.Get(), LOCK_EX | LOCK_NB) == 0) return;

    const int error = errno;
    if (error == EWOULDBLOCK)
        throw std::runtime_error("Another game is already running in " + folder.string());
    throw std::system_error(error, std::generic_category(), "Cannot lock " + folder.string());
}

}  // namespace jigsaw::inline engine
