#include "engine/core/files.hpp"

#include <fcntl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/file_descriptor.hpp"
#include "engine/core/log.hpp"

namespace jigsaw::inline engine {
namespace {

namespace fs = std::filesystem;

/// Belongs to the process, like the disk itself: it lasts through a restart of the game, and workers use it.
struct Disk {
    std::mutex mutex;
    fs::path dataFolder;
    std::function<FileFault(FileStep, const fs::path&)> interceptor;
} disk;

/// How many damaged copies of one file are kept.
constexpr std::size_t KeptAside = 3;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

[[noreturn]] void Fail(const char* what, const fs::path& path, int error = errno) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

class NoFileCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "no file"; }
    std::string message(int) const override { return "Not a regular file"; }
};

const NoFileCategory noFile;

[[noreturn]] void FailNoFile(const char* what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(1, noFile));
}

FileFault FaultOf(FileStep step, const fs::path& path) {
    const std::scoped_lock lock(disk.mutex);
    return disk.interceptor ? disk.interceptor(step, path) : FileFault::None;
}

void Inject(FileFault fault, const fs::path& path) {
    if (fault != FileFault::None) Fail("Injected fault", path, fault == FileFault::NoSpace ? ENOSPC : EIO);
}

void Begin(FileStep step, const fs::path& path) {
    Inject(FaultOf(step, path), path);
}

/// Opens only a regular file, and a folder only where `isFolder` asks for one. A pipe or a device would hold
/// the open, or every read, until some other program came; and where a file is written, a link is not
/// followed, since it may lead out of the data folder, or round in a loop.
FileDescriptor Open(const fs::path& path, int flags, bool isFolder = false) {
    const bool isWrite = (flags & O_ACCMODE) != O_RDONLY;
    FileDescriptor file(
        open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | (isWrite ? O_NOFOLLOW : 0), 0666));
    struct stat status{};
    if (!file) {
        const int error = errno;
        // A pipe that no one reads, or a link that loops, leads nowhere or is not to be followed.
        if ((error == ENXIO || error == ELOOP || error == ENOENT) && lstat(path.c_str(), &status) == 0 &&
            !S_ISREG(status.st_mode))
            FailNoFile("Cannot open", path);
        Fail("Cannot open", path, error);
    }
    if (fstat(file.Get(), &status) != 0) Fail("Cannot open", path);
    if (S_ISDIR(status.st_mode) && !isFolder) Fail("Cannot open", path, EISDIR);
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) FailNoFile("Cannot open", path);
    const int opened = fcntl(file.Get(), F_GETFL);
    if (opened == -1 || fcntl(file.Get(), F_SETFL, opened & ~O_NONBLOCK) != 0) Fail("Cannot open", path);
    return file;
}

/// Whether the thing at `path` is a file or a folder, whose bytes or names a sync puts on the disk: a link,
/// a pipe or a device that is set aside has none of its own.
bool IsFileOrFolder(const fs::path& path) {
    struct stat status{};
    return lstat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode);
}

fs::path FolderOf(const fs::path& path) {
    return fs::absolute(path).parent_path();
}

/// Waits until a file's bytes, or a folder's names, are on the disk.
void Sync(const fs::path& path) {
    Begin(FileStep::Sync, path);
    // Some file systems have no such thing for folders.
    if (fsync(Open(path, O_RDONLY, true).Get()) != 0 && errno != EINVAL) Fail("Cannot sync", path);
}

void Rename(const fs::path& from, const fs::path& to) {
    Begin(FileStep::Rename, to);
    fs::rename(from, to);
    Sync(FolderOf(to));
}

void Write(const fs::path& path, std::string_view bytes, int mode) {
    CreateFolder(FolderOf(path));
    Begin(FileStep::Open, path);
    const FileDescriptor file = Open(path, O_WRONLY | O_CREAT | mode);

    const FileFault fault = FaultOf(FileStep::Write, path);
    if (fault != FileFault::None) bytes = bytes.substr(0, fault == FileFault::NoSpace ? bytes.size() / 2 : 0);
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(file.Get(), bytes.data(), bytes.size()));
        if (count < 0) Fail("Cannot write", path);
        bytes.remove_prefix(count);
    }
    Inject(fault, path);
}

}  // namespace

const fs::path& ShareFolder() {
    static const fs::path folder =
        fs::canonical("/proc/self/exe").parent_path().parent_path() / "share/jigsaw";
    return folder;
}

fs::path DataFolder() {
    const std::scoped_lock lock(disk.mutex);
    if (disk.dataFolder.empty()) throw std::logic_error("No data folder has been set");
    return disk.dataFolder;
}

void SetDataFolder(const fs::path& folder) {
    if (!folder.empty()) CreateFolder(folder);
    const std::scoped_lock lock(disk.mutex);
    disk.dataFolder = folder.empty() ? folder : fs::canonical(folder);
}

std::string ReadFile(const fs::path& path) {
    Begin(FileStep::Read, path);
    const FileDescriptor file = Open(path, O_RDONLY);
    struct stat status{};
    if (fstat(file.Get(), &status) != 0) Fail("Cannot read", path);
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(file.Get(), bytes.data() + done, bytes.size() - done));
        if (count < 0) Fail("Cannot read", path);
        if (count == 0) bytes.resize(done);
        done += count;
    }
    return bytes;
}

std::string ReadFile(const fs::path& path, std::uintmax_t maxBytes) {
    // Whatever is no such file is refused by the read itself, as it would be without a bound.
    struct stat status{};
    if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        throw std::length_error("it holds more than " + std::to_string(maxBytes) + " bytes");
    return ReadFile(path);
}

std::optional<std::string> TryReadFile(const fs::path& path) {
    try {
        return ReadFile(path);
    } catch (const fs::filesystem_error&) {
        return std::nullopt;
    }
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    Write(path, bytes, O_TRUNC);
}

void AppendFile(const fs::path& path, std::string_view bytes) {
    Write(path, bytes, O_APPEND);
}

void CreateFolder(const fs::path& folder) {
    if (fs::is_directory(folder)) return;
    CreateFolder(FolderOf(folder));
    Begin(FileStep::CreateFolder, folder);
    if (fs::create_directory(folder)) Sync(FolderOf(folder));
}

bool RemoveFile(const fs::path& path) {
    Begin(FileStep::Remove, path);
    return fs::remove(path);
}

void MoveFile(const fs::path& from, const fs::path& to) {
    if (IsFileOrFolder(from)) Sync(from);
    Rename(from, to);
}

void SetFileAside(const fs::path& path) {
    // Numbered in the order in which they were set aside: ".damaged", then ".damaged2" and on.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string name = path.filename().string() + ".damaged";
    const auto pathOf = [&](int number) {
        return folder / (number == 1 ? name : name + std::to_string(number));
    };
    std::vector<int> numbers;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string other = entry.path().filename().string();
        if (!other.starts_with(name)) continue;
        const std::string_view number = std::string_view(other).substr(name.size());
        if (number.empty()) {
            numbers.push_back(1);
        } else if (number.size() <= 9 && number.front() != '0' && std::ranges::all_of(number, IsDigit)) {
            numbers.push_back(std::stoi(std::string(number)));
        }
    }
    std::ranges::sort(numbers);
    MoveFile(path, pathOf(numbers.empty() ? 1 : numbers.back() + 1));

    // A file damaged at every start would otherwise fill the disk with its copies.
    if (numbers.size() < KeptAside) return;
    const std::size_t older = numbers.size() + 1 - KeptAside;
    for (std::size_t index = 0; index < older; ++index) {
        std::error_code unknown;
        fs::remove_all(pathOf(numbers[index]), unknown);
    }
    Log::Warning(
        fmt::format("The oldest damaged copies of {} are removed ({} of them), and the newest {} kept",
                    path.string(), older, KeptAside));
}

void ReplaceFile(const fs::path& source, const fs::path& destination, const fs::path& backup) {
    Sync(source);
    // What stands there and is no file, a link or a pipe, is replaced by the rename and never followed: it
    // holds nothing of the game's for the backup to keep, which goes on holding the older save.
    if (StandsAt(destination) && IsFileOrFolder(destination)) {
        // The backup is a second name for the old file, not a move: the destination is never missing.
        RemoveFile(backup);
        Begin(FileStep::Link, backup);
        std::error_code cannotLink;
        fs::create_hard_link(destination, backup, cannotLink);
        if (cannotLink) {
            fs::copy_file(destination, backup);
            Sync(backup);
        }
    }
    Rename(source, destination);
}

bool IsInsideFolder(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path relative = fs::relative(path, folder, error);
    return !error && !relative.empty() && *relative.begin() != "..";
}

bool IsPlainFileName(std::string_view name) {
    constexpr std::size_t MaxLength = 200;
    if (name.empty() || name.size() > MaxLength || name == "." || name == "..") return false;
    return std::ranges::none_of(name, [](unsigned char c) { return c < ' ' || c == '/' || c == '\\'; });
}

bool StandsAt(const fs::path& path) {
    return fs::exists(fs::symlink_status(path));
}

bool IsNoFile(const std::exception& error) {
    const auto* failure = dynamic_cast<const fs::filesystem_error*>(&error);
    return failure && failure->code().category() == noFile;
}

std::error_code NoFileReason() {
    return {1, noFile};
}

int LookAt(const fs::path& path, struct stat& status) {
    const FileFault fault = FaultOf(FileStep::Look, path);
    if (fault != FileFault::None) return fault == FileFault::NoSpace ? ENOSPC : EIO;
    return stat(path.c_str(), &status) == 0 ? 0 : errno;
}

Subscription InterceptFileSteps(std::function<FileFault(FileStep, const fs::path&)> decide) {
    const std::scoped_lock lock(disk.mutex);
    if (disk.interceptor) throw std::logic_error("File steps are already being intercepted");
    disk.interceptor = std::move(decide);
    return Subscription([] {
        const std::scoped_lock lock(disk.mutex);
        disk.interceptor = nullptr;
    });
}

}  // namespace jigsaw::inline engine
