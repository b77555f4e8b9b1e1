#pragma once

#include "driver/temporary_folder.hpp"
#include "engine/core/files.hpp"

namespace jigsaw {

/// Makes an empty folder the `DataFolder()` while it lives, and removes it afterwards.
class TemporaryDataFolder : public TemporaryFolder {
public:
    TemporaryDataFolder() { SetDataFolder(Path()); }
    ~TemporaryDataFolder() { SetDataFolder({}); }
};

}  // namespace jigsaw
