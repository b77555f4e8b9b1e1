#include "engine/core/folder_lock.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"

namespace jigsaw::inline engine {
namespace {

[[noreturn]] void FailUnusable(const std::filesystem::path& folder, const std::error_code& reason,
                               const std::filesystem::path& where = {}) {
    throw std::runtime_error(UnusableFolderLine(folder, reason, where));
}

std::filesystem::path PathOf(const std::filesystem::path& folder) {
    return folder / "lock";
}

std::vector<FolderLock*>& Held() {
    static std::vector<FolderLock*> held;
    return held;
}

/// Until a game starts again in this process.
std::atomic<bool> isAnyTaken = false;

}  // namespace

std::string UnusableFolderLine(const std::filesystem::path& folder, const std::error_code& reason,
                               const std::filesystem::path& where) {
    std::string line = "The game cannot keep its saves in " + folder.string() + ": " + reason.message();
    if (!where.empty() && where != folder) line += " (" + where.string() + ")";
    return line;
}

FolderLock::FolderLock(const std::filesystem::path& folder) : _folder(folder), _path(PathOf(folder)) {
    Take();
    Held().push_back(this);
    isAnyTaken = false;
}

FolderLock::~FolderLock() {
    std::erase(Held(), this);
}

void FolderLock::Renew() {
    // A file made anew under the name is no one's yet.
    if (IsInPlace()) return;
    if (IsReplaced()) {
        isAnyTaken = true;
        // Looked at without a lock of this game's, nor a file made.
        const FileDescriptor other(open(_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (other && flock(other.Get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            throw FolderTakenError("Another game is already running in " + _folder.string());
        throw FolderTakenError("Another folder has been put in the place of the data folder " +
                               _folder.string());
    }
    try {
        Take();
    } catch (const FolderTakenError&) {
        isAnyTaken = true;
        throw;
    }
}

void FolderLock::RenewAll() {
    for (FolderLock* lock : Held()) lock->Renew();
}

bool FolderLock::IsInPlace() const {
    struct stat named{};
    const int error = LookAt(_path, named);
    if (error == 0) return named.st_dev == _device && named.st_ino == _inode;
    if (error == ENOENT || error == ENOTDIR) return false;
    // A slow or network disk that fails one look has not let go of the file, nor has the game of its lock:
    // the next look tells.
    if (std::exchange(_lookFault, error) != error)
        Log::Warning(fmt::format("Cannot look at the data folder's lock {}, which is kept: {}",
                                 _path.string(), std::strerror(error)));
    return true;
}

bool FolderLock::IsReplaced() const {
    struct stat named{};
    // Gone with its lock, or not yet made again: the lock's next taking makes it this game's.
    if (LookAt(_folder, named) != 0) return false;
    if (named.st_dev == _folderDevice && named.st_ino == _folderInode) return false;
    // The file of the lock goes only with the folder that holds it, or alone from that folder.
    struct stat locked{};
    if (fstat(_file.Get(), &locked) == 0 && locked.st_nlink > 0) return true;
    // This game's folder was deleted. One that its writers made anew holds no lock, unlike one that a game
    // has played.
    struct stat lock{};
    return LookAt(_path, lock) == 0;
}

bool FolderLock::IsAnyTaken() {
    return isAnyTaken;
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
    // Closed on exec: a browser that the game opens must not inherit the lock. Not waiting: a pipe or a
    // device at the name would hold the open until some other program came, and locks nothing of this
    // folder's.
    FileDescriptor file(open(_path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    struct stat opened{};
    struct stat folder{};
    if (file && fstat(file.Get(), &opened) == 0 && !S_ISREG(opened.st_mode))
        FailUnusable(_folder, NoFileReason(), _path);
    if (file && flock(file.Get(), LOCK_EX | LOCK_NB) == 0 && fstat(file.Get(), &opened) == 0 &&
        stat(_folder.c_str(), &folder) == 0) {
        _file = std::move(file);
        _device = opened.st_dev;
        _inode = opened.st_ino;
        _folderDevice = folder.st_dev;
        _folderInode = folder.st_ino;
        return;
    }

    const int error = errno;
    // Refused by the lock that this game holds: the name still leads to its file.
    if (error == EWOULDBLOCK && _file && fstat(file.Get(), &opened) == 0 && opened.st_dev == _device &&
        opened.st_ino == _inode)
        return;
    if (error == EWOULDBLOCK)
        throw FolderTakenError("Another game is already running in " + _folder.string());
    FailUnusable(_folder, std::error_code(error, std::generic_category()));
}

}  // namespace jigsaw::inline engine
