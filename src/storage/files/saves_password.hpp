#pragma once

#include <filesystem>
#include <stdexcept>

#include "storage/files/converter_storage_data.hpp"

namespace jigsaw::inline storage {

class SavesPasswordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws SavesPasswordError, with one line for the player, when `folder` holds save files and `converter`
/// opens not one of them. Then the password of the settings is wrong, rather than every file damaged, and the
/// files are left as they are, so that the right password brings the progress back. A folder without saves,
/// or one where only some fail, passes: those are damaged files, which the load sets aside.
void RequireSavesOpen(const std::filesystem::path& folder, IConverterStorageData& converter);

}  // namespace jigsaw::inline storage
