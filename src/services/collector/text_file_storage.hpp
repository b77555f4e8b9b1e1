// The collector's line files: one record per line, changed only by writing a whole new copy beside the file
// and putting it in place, so that the file always holds the old content or the new, and the old is kept.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace jigsaw::inline services::collector {

class IInternalLogger;

struct LinesRead {
    std::vector<std::string> lines;
    bool isAllDataRead = false;  ///< The end of the file was reached.
};

enum class LinesDeleted {
    Remaining,  ///< Lines are left after those removed.
    Empty,      ///< Nothing is left.
    Failed,     ///< The file is as it was; the failure has been logged.
};

/// Records are texts without line breaks. Every operation may be called from any thread, and holds the file
/// for its whole run.
class ITextFileStorage {
public:
    virtual ~ITextFileStorage() = default;

    /// Lines from `readFromLine` on, until their sizes (two bytes per UTF-16 unit) have passed the budget: at
    /// least one when any is left. A failure is thrown, so that the caller may turn to the backup; all but a
    /// missing file are also reported to the logger first.
    virtual LinesRead StreamReadLines(int readFromLine, int possibleByteSizeToReadLines) = 0;
    virtual std::vector<std::string> StreamReadAllLines() = 0;

    /// The same of the content before the last change.
    virtual LinesRead StreamReadLinesBackup(int readFromLine, int possibleByteSizeToReadLines) = 0;
    virtual std::vector<std::string> StreamReadAllLinesBackup() = 0;

    /// Answers whether the line was stored; a failure is logged, and the file keeps its content.
    virtual bool StreamAddLineAndSave(std::string_view lineToAdd) = 0;

    /// Removes the first `linesCount` lines.
    virtual LinesDeleted StreamDeleteLines(int linesCount) = 0;

    /// Removes every line equal to this one.
    virtual void StreamDeleteLine(std::string_view line) = 0;

    /// Leaves the file empty.
    virtual void StreamDeleteAllLines() = 0;

    /// Creates the file, and then its temporary sibling, when missing. A failure goes to the game's log.
    virtual void TryCreateFiles() = 0;
};

/// A line file at `pathFile`, changed through `pathTemp` and keeping its content before as `pathBackup`.
class TextFileStorage final : public ITextFileStorage {
public:
    /// The logger must outlive the storage.
    TextFileStorage(std::filesystem::path pathFile, std::filesystem::path pathTemp,
                    std::filesystem::path pathBackup, IInternalLogger& logger);

    LinesRead StreamReadLines(int readFromLine, int possibleByteSizeToReadLines) override;
    std::vector<std::string> StreamReadAllLines() override;
    LinesRead StreamReadLinesBackup(int readFromLine, int possibleByteSizeToReadLines) override;
    std::vector<std::string> StreamReadAllLinesBackup() override;
    bool StreamAddLineAndSave(std::string_view lineToAdd) override;
    LinesDeleted StreamDeleteLines(int linesCount) override;
    void StreamDeleteLine(std::string_view line) override;
    void StreamDeleteAllLines() override;
    void TryCreateFiles() override;

private:
    LinesRead ReadFirstLines(const std::filesystem::path& path, int readFromLine, int budget);
    std::vector<std::string> ReadAllLines(const std::filesystem::path& path);

    /// Writes the new content into the temporary file and puts it in place; throws what fails.
    template <class Rewrite>
    void Change(Rewrite rewrite);
    void AddLineAndSave(std::string_view line);
    /// Answers whether nothing is left.
    bool DeleteLines(int count);
    void DeleteLine(std::string_view line);

    std::filesystem::path _pathTemp;
    std::filesystem::path _pathBackup;
    IInternalLogger& _logger;
    std::recursive_mutex _root;
    std::filesystem::path _pathFile;
};

}  // namespace jigsaw::inline services::collector
