// Whole files, as bytes in a std::string. Failures throw std::filesystem::filesystem_error.
// Everything that takes a path may be called from a worker.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace jigsaw::inline engine {

/// What is installed with the program, read-only: <executable>/../share/jigsaw.
const std::filesystem::path& ShareFolder();

/// Where this run keeps saves, preferences and caches. There is no default: it throws std::logic_error until
/// the host or a test has set it, so that nothing reaches the player's own files by accident.
std::filesystem::path DataFolder();

/// Creates the folder if need be. An empty path unsets it.
void SetDataFolder(const std::filesystem::path& folder);

std::string ReadFile(const std::filesystem::path& path);

/// Nothing when the file is missing or cannot be read.
std::optional<std::string> TryReadFile(const std::filesystem::path& path);

/// Creates or overwrites the file, and creates its folder. A crash can leave it cut short.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// Whether `path` is `folder` or lies below it, once links and ".." are resolved. Neither need exist.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace jigsaw::inline engine
