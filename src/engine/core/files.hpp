// Whole files, as bytes in a std::string. Failures throw std::filesystem::filesystem_error.
// Everything that takes a path may be called from a worker.
// Only regular files are read or written: a pipe, a device or a socket in a file's place is refused, as is a
// link where a file is written (`IsNoFile`), and none of them is waited on.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/subscription.hpp"

namespace jigsaw::inline engine {

/// What is installed with the program, read-only: <executable>/../share/jigsaw.
const std::filesystem::path& ShareFolder();

/// Where this run keeps saves, preferences and caches. There is no default: it throws std::logic_error until
/// the host or a test has set it, so that nothing reaches the player's own files by accident.
std::filesystem::path DataFolder();

/// Creates the folder if need be. An empty path unsets it.
void SetDataFolder(const std::filesystem::path& folder);

std::string ReadFile(const std::filesystem::path& path);

/// The same, but a file of more than `maxBytes` throws std::length_error, unread: a file that the game never
/// writes so large, and that reading whole would hold it for seconds. The message names neither the file
/// nor what it holds.
std::string ReadFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

/// Nothing when the file is missing or cannot be read.
std::optional<std::string> TryReadFile(const std::filesystem::path& path);

/// Creates or overwrites the file, and creates its folder. A crash can leave it cut short.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// The same, after what the file holds.
void AppendFile(const std::filesystem::path& path, std::string_view bytes);

/// With its parents. One that exists is no error.
void CreateFolder(const std::filesystem::path& folder);

/// Also removes an empty folder. Answers whether there was anything to remove.
bool RemoveFile(const std::filesystem::path& path);

/// Renames a file, replacing any at `to`. Its bytes reach the disk before its new name does.
void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// Renames a damaged file, or folder, to "<name>.damaged", or "<name>.damaged<N>" after the last that is
/// there. Only the newest three are kept: older ones are removed, with one line.
void SetFileAside(const std::filesystem::path& path);

/// Moves `source` over `destination`, whose former content, if any, becomes `backup`. At every moment,
/// through any failure or power cut, `destination` holds the whole of the old or of the new content.
void ReplaceFile(const std::filesystem::path& source, const std::filesystem::path& destination,
                 const std::filesystem::path& backup);

/// Whether `path` is `folder` or lies below it, once links and ".." are resolved. Neither need exist.
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

/// Whether a text from outside can serve as the name of one file: no separators or control characters, not
/// "." or "..", and short enough to take a suffix.
bool IsPlainFileName(std::string_view name);

/// Whether anything stands at `path`, a link that leads nowhere or round in a loop too. Throws when the look
/// fails otherwise.
bool StandsAt(const std::filesystem::path& path);

/// Whether a step failed because what stands at its path is no regular file, and not through the disk.
bool IsNoFile(const std::exception& error);

/// The reason that such a step gives, for what is no regular file where one is needed.
std::error_code NoFileReason();

/// Looks at what stands at `path` (`stat`): 0, or the error number of the look.
int LookAt(const std::filesystem::path& path, struct stat& status);

/// The single steps that the functions above are made of.
enum class FileStep { Read, CreateFolder, Open, Write, Sync, Link, Rename, Remove, Look };

enum class FileFault {
    None,
    Error,    ///< The step does nothing and fails.
    NoSpace,  ///< The same, except that a write first stores half of its bytes. A look fails with ENOSPC.
};

/// For tests of what a bad disk does to saves: `decide` is asked before every step, on the thread that takes
/// it but never on two at once. There is one interceptor at a time.
Subscription InterceptFileSteps(std::function<FileFault(FileStep, const std::filesystem::path&)> decide);

}  // namespace jigsaw::inline engine
