#pragma once

#include <sys/types.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/file_descriptor.hpp"

namespace jigsaw::inline engine {

/// Thrown when the folder is no longer this game's: another game holds it, or another folder stands in its
/// place.
class FolderTakenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Tells the player why the game cannot keep its saves in `folder`, in one line. `where` names the part of
/// the path that failed, when that is not the folder itself.
std::string UnusableFolderLine(const std::filesystem::path& folder, const std::error_code& reason,
                               const std::filesystem::path& where = {});

/// Keeps a second game away from a data folder, whose saves the two would overwrite in turn. The system lets
/// go of it when the process ends, however that happens, so it never goes stale.
class FolderLock {
public:
    /// Throws std::runtime_error, with one line for the player, when the folder cannot be used, and
    /// FolderTakenError when another game holds it.
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// Takes the lock again if its file has gone, with the folder say, since a second game could then start
    /// there. Throws as the constructor does, also when another game has started there meanwhile, and
    /// FolderTakenError when another folder has been put in the place of this one, such as another player's
    /// moved there: only the folder that was locked, or one made anew where it was deleted, is this game's.
    void Renew();

    /// `Renew` for every lock that this process holds. Main thread only.
    static void RenewAll();

    /// Whether the lock's file still stands under its name, as when it was taken: one look at the disk, and
    /// cheap enough to ask every second. False once the folder has gone. A look that fails otherwise keeps
    /// the lock, with one line for each new cause.
    bool IsInPlace() const;

    /// `IsInPlace` for every lock that this process holds. Main thread only.
    static bool AreAllInPlace();

    /// Whether another game has taken a folder whose lock this process held: from then on, nothing of this
    /// game may land there, and its writers look here before each write. Any thread.
    static bool IsAnyTaken();

private:
    void Take();
    /// Whether the name leads to a folder that is not this game's: the locked one was moved away, and still
    /// holds the lock's file, or the folder in its place holds a lock of its own.
    bool IsReplaced() const;

    std::filesystem::path _folder;
    std::filesystem::path _path;
    FileDescriptor _file;
    /// Of the file that was opened: the lock belongs to it, not to its name.
    dev_t _device = 0;
    ino_t _inode = 0;
    /// Of the folder that was locked.
    dev_t _folderDevice = 0;
    ino_t _folderInode = 0;
    /// The error of the last look that failed, told once.
    mutable int _lookFault = 0;
};

}  // namespace jigsaw::inline engine
