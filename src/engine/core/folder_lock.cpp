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

std::vector<FolderLock*>& Held() {
    static std::vector<FolderLock*> held;
    return held;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) : _folder(folder), _path(PathOf(folder)) {
    Take();
    Held().push_back(this);
}

FolderLock::~FolderLock() {
    std::erase(Held(), this);
}

void FolderLock::Renew() {
    // A file made anew under the name is no one's yet.
    if (!IsInPlace()) Take();
}

void FolderLock::RenewAll() {
    for (FolderLock* lock : Held()) lock->Renew();
}

bool FolderLock::IsInPlace() const {
    struct stat named{};
    return stat(_path.c_str(), &named) == 0 && named.st_dev == _device && named.st_ino == _inode;
}

bool FolderLock::AreAllInPlace() {
    return std::ranges::all_of(Held(), [](const FolderLock* lock) { return lock->IsInPlace(); });
}

void FolderLock::Take() {
    try {
        CreateFolder(_folder);
    } catch (const std::filesystem::filesystem_error& error) {
        FailUnusable(_folder, error.code(), error.path1());
    }
    // Closed on exec: a browser that the game opens must not inherit the lock.
    FileDescriptor file(open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    struct stat opened{};
    if (file && flock(file.Get(), LOCK_EX | LOCK_NB) == 0 && fstat(file.Get(), &opened) == 0) {
        _file = std::move(file);
        _device = opened.st_dev;
        _inode = opened.st_ino;
        return;
    }

    const int error = errno;
    if (error == EWOULDBLOCK)
        throw FolderTakenError("Another game is already running in " + _folder.string());
    FailUnusable(_folder, std::error_code(error, std::generic_category()));
}

}  // namespace jigsaw::inline engine
