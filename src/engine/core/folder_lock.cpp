#include "engine/core/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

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

std::filesystem::path PathOf(const std::filesystem::path& folder) {
    return folder / "lock";
}

FileDescriptor Take(const std::filesystem::path& folder) {
    try {
        CreateFolder(folder);
    } catch (const std::filesystem::filesystem_error& error) {
        FailUnusable(folder, error.code(), error.path1());
    }
    // Closed on exec: a browser that the game opens must not inherit the lock.
    FileDescriptor file(open(PathOf(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (file && flock(file.Get(), LOCK_EX | LOCK_NB) == 0) return file;

    const int error = errno;
    if (error == EWOULDBLOCK)
        throw std::runtime_error("Another game is already running in " + folder.string());
    FailUnusable(folder, std::error_code(error, std::generic_category()));
}

std::vector<FolderLock*>& Held() {
    static std::vector<FolderLock*> held;
    return held;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) : _folder(folder), _file(Take(folder)) {
    Held().push_back(this);
}

FolderLock::~FolderLock() {
    std::erase(Held(), this);
}

void FolderLock::Renew() {
    // The lock belongs to the file that was opened, not to its name: a file made anew is no one's yet.
    struct stat held{};
    struct stat named{};
    if (fstat(_file.Get(), &held) == 0 && stat(PathOf(_folder).c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
        return;
    _file = Take(_folder);
}

void FolderLock::RenewAll() {
    for (FolderLock* lock : Held()) lock->Renew();
}

}  // namespace jigsaw::inline engine
