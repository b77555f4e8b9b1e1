#pragma once

#include <filesystem>

#include "engine/core/file_descriptor.hpp"

namespace jigsaw::inline engine {

/// Keeps a second game away from a data folder, whose saves the two would overwrite in turn. The system lets
/// go of it when the process ends, however that happens, so it never goes stale.
class FolderLock {
public:
    /// Throws std::runtime_error, with one line for the player, when the folder is taken or cannot be used.
    explicit FolderLock(const std::filesystem::path& folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    /// Takes the lock again if its file has gone, with the folder say, since a second game could then start
    /// there. Throws as the constructor does, also when another game has started there meanwhile.
    void Renew();

    /// `Renew` for every lock that this process holds. Main thread only.
    static void RenewAll();

private:
    std::filesystem::path _folder;
    FileDescriptor _file;
};

}  // namespace jigsaw::inline engine
