/*
 * Makes a folder with a unique name among the system's temporary files, and deletes it on
 * destruction.
 */
#include "driver/temporary_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace jigsaw::inline driver {

TemporaryFolder::TemporaryFolder() {
    std::string path = std::filesystem::temp_directory_path() / "jigsaw-XXXXXX";
    // mkdtemp writes the unique name over the Xs in path itself.
    if (!mkdtemp(path.data())) throw std::system_error(errno, std::generic_category(), path);
    _path = std::filesystem::canonical(path);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // With an error code it does not throw, which a destructor must not do.
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace jigsaw::inline driver
