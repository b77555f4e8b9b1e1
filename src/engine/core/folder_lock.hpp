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

private:
    FileDescriptor _file;
};

}  // namespace jigsaw::inline engine
