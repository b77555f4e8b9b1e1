/*
 * Stores lines in one main file, with a temporary file for rewriting and a backup file to read
 * from when the main one fails. The Stream methods take the lock and hand over to helpers that do
 * not lock themselves. Reads share ReadFirstLines and throw on failure, so that the caller can
 * turn to the backup. Adding and deleting lines go through Change, which rewrites the whole
 * content; their failures are logged here and not thrown.
 */
#include "services/collector/text_file_storage.hpp"

#include <limits>
#include <system_error>

#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline services::collector {
namespace fs = std::filesystem;
namespace {

/// The lines of a file's text; a last line without its line feed counts, a carriage return before one does
/// not.
class LineReader {
public:
    // Owns the text, because Next returns views into it: a line is valid only while its reader
    // lives.
    explicit LineReader(std::string text) : _text(std::move(text)) {}

    bool AtEnd() const { return _next >= _text.size(); }

    std::string_view Next() {
        // Call only while AtEnd is false. Without a further line feed the line runs to the end of
        // the text and _next lands one past it, which is why AtEnd compares with >=. For "a\r\nb"
        // the calls give "a" and "b", leaving _next at 5 with a size of 4.
        const std::size_t end = std::min(_text.find('\n', _next), _text.size());
        std::string_view line(_text.data() + _next, end - _next);
        _next = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

private:
    std::string _text;
    std::size_t _next = 0;
};

}  // namespace

TextFileStorage::TextFileStorage(fs::path pathFile, fs::path pathTemp, fs::path pathBackup,
                                 IInternalLogger& logger)
    : _pathTemp(std::move(pathTemp)),
      _pathBackup(std::move(pathBackup)),
      _logger(logger),
      _pathFile(std::move(pathFile)) {}

LinesRead TextFileStorage::StreamReadLines(int readFromLine, int possibleByteSizeToReadLines) {
    const std::scoped_lock lock(_root);
    return ReadFirstLines(_pathFile, readFromLine, possibleByteSizeToReadLines);
}

std::vector<std::string> TextFileStorage::StreamReadAllLines() {
    const std::scoped_lock lock(_root);
    return ReadAllLines(_pathFile);
}

LinesRead TextFileStorage::StreamReadLinesBackup(int readFromLine, int possibleByteSizeToReadLines) {
    const std::scoped_lock lock(_root);
    return ReadFirstLines(_pathBackup, readFromLine, possibleByteSizeToReadLines);
}

std::vector<std::string> TextFileStorage::StreamReadAllLinesBackup() {
    const std::scoped_lock lock(_root);
    return ReadAllLines(_pathBackup);
}

LinesRead TextFileStorage::ReadFirstLines(const fs::path& path, int readFromLine, int budget) {
    try {
        LineReader reader(ReadFile(path));
        // Starting past the last line is no error: the result is then empty with isAllDataRead
        // set.
        for (int skipped = 0; skipped < readFromLine && !reader.AtEnd(); ++skipped) reader.Next();
        LinesRead read;
        long long sum = 0;
        while (!reader.AtEnd()) {
            read.lines.emplace_back(reader.Next());
            sum += ByteExtensions::GetSizeInBytes(read.lines.back());
            // Tested after the line is added, so the line that crosses the budget is still
            // returned and one longer than the whole budget cannot stall the reader. With a budget
            // of 10 and lines counted as 6 each, two are returned.
            if (sum > budget) break;
        }
        read.isAllDataRead = reader.AtEnd();
        return read;
    } catch (const fs::filesystem_error& error) {
        // A missing file is no fault of the disk: the caller answers it, from the backup or by making it.
        if (error.code() != std::errc::no_such_file_or_directory)
            _logger.LogException(std::current_exception());
        throw;
    } catch (...) {
        _logger.LogException(std::current_exception());
        throw;
    }
}

std::vector<std::string> TextFileStorage::ReadAllLines(const fs::path& path) {
    return ReadFirstLines(path, 0, std::numeric_limits<int>::max()).lines;
}

template <class Rewrite>
void TextFileStorage::Change(Rewrite rewrite) {
    // Rewritten, the queue of another game that took the folder would lose its events.
    if (FolderLock::IsAnyTaken()) return;
    RemoveFile(_pathBackup);
    // Read outside the try block: if this fails, nothing has been written to the temporary path
    // yet, so there is nothing to clear up.
    const std::string content = ReadFile(_pathFile);
    try {
        // The new content is complete in the temporary file before the main file is touched, so a
        // failed write leaves the main file's lines as they were.
        WriteFile(_pathTemp, rewrite(content));
        ReplaceFile(_pathTemp, _pathFile, _pathBackup);
    } catch (...) {
        // What stands there is no one's: a pipe or a link, gone, lets the next change land.
        std::error_code ignored;
        // The overload with an error code does not throw, so the exception passed on is the one
        // that stopped the change.
        fs::remove(_pathTemp, ignored);
        throw;
    }
}

void TextFileStorage::AddLineAndSave(std::string_view line) {
    // Joined straight to the old content, which relies on that ending in a line feed, as the
    // rewrites here leave it. The line itself must hold no line feed, or it would be read back as
    // several.
    Change([&](const std::string& content) { return content + std::string(line) + '\n'; });
}

bool TextFileStorage::DeleteLines(int count) {
    bool isFileEmpty = false;
    Change([&](const std::string& content) {
        LineReader reader(content);
        for (int skipped = 0; skipped < count && !reader.AtEnd(); ++skipped) reader.Next();
        std::string rest;
        // Must be asked before the loop below, which always runs the reader to its end. Of three
        // lines, deleting two leaves one and gives false; deleting three or more gives true.
        isFileEmpty = reader.AtEnd();
        while (!reader.AtEnd()) rest.append(reader.Next()).push_back('\n');
        return rest;
    });
    return isFileEmpty;
}

void TextFileStorage::DeleteLine(std::string_view line) {
    Change([&](const std::string& content) {
        LineReader reader(content);
        std::string kept;
        while (!reader.AtEnd()) {
            const std::string_view next = reader.Next();
            // Drops every line equal to the given one, not just the first. Lines are compared
            // without their carriage return, and the kept ones are written back without it.
            if (next != line) kept.append(next).push_back('\n');
        }
        return kept;
    });
}

bool TextFileStorage::StreamAddLineAndSave(std::string_view lineToAdd) {
    const std::scoped_lock lock(_root);
    try {
        AddLineAndSave(lineToAdd);
        return true;
    } catch (...) {
        _logger.LogException(std::current_exception());
        return false;
    }
}

LinesDeleted TextFileStorage::StreamDeleteLines(int linesCount) {
    const std::scoped_lock lock(_root);
    try {
        // Empty tells the caller that the bucket has no lines left, on which the provider removes
        // its files or moves on.
        return DeleteLines(linesCount) ? LinesDeleted::Empty : LinesDeleted::Remaining;
    } catch (...) {
        _logger.LogException(std::current_exception());
        return LinesDeleted::Failed;
    }
}

void TextFileStorage::StreamDeleteLine(std::string_view line) {
    const std::scoped_lock lock(_root);
    try {
        DeleteLine(line);
    } catch (...) {
        _logger.LogException(std::current_exception());
    }
}

void TextFileStorage::StreamDeleteAllLines() {
    const std::scoped_lock lock(_root);
    try {
        if (!FolderLock::IsAnyTaken()) WriteFile(_pathFile, "");
    } catch (...) {
        _logger.LogException(std::current_exception());
    }
}

void TextFileStorage::TryCreateFiles() {
    const std::scoped_lock lock(_root);
    Guarded([&] {
        // An existing main file is left alone with its lines, so this can be called again for a
        // bucket already in use.
        if (FolderLock::IsAnyTaken() || fs::exists(_pathFile)) return;
        WriteFile(_pathFile, "");
        if (!fs::exists(_pathTemp)) WriteFile(_pathTemp, "");
    });
}

}  // namespace jigsaw::inline services::collector
