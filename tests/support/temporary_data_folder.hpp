#pragma once

#include <filesystem>

namespace jigsaw {

/// Makes an empty folder the `DataFolder()` while it lives, and removes it afterwards.
class TemporaryDataFolder {
public:
    TemporaryDataFolder();
    TemporaryDataFolder(const TemporaryDataFolder&) = delete;
    ~TemporaryDataFolder();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace jigsaw
