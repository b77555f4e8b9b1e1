/*
 * Makes a uniquely named folder under the system's temporary directory the data folder, and on
 * destruction resets that setting and deletes the folder.
 */
#include "support/temporary_data_folder.hpp"

#include "engine/core/files.hpp"
#include "engine/core/random.hpp"

namespace jigsaw {

TemporaryDataFolder::TemporaryDataFolder() {
    SetDataFolder(std::filesystem::temp_directory_path() / ("jigsaw-test-" + NewUuid()));
    _path = DataFolder();
}

TemporaryDataFolder::~TemporaryDataFolder() {
    SetDataFolder({});
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace jigsaw
