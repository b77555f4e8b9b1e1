// A first-in first-out stream of lines over line files named 0, 1, 2... in three folders: the files, their
// temporary copies and their backups. Lines are appended to the newest bucket, read from a read position
// onwards, and removed from the head of the oldest.
#pragma once

#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/collector/text_file_storage.hpp"

namespace jigsaw::inline services::collector {

struct StreamLinesRead {
    std::vector<std::string> lines;
    int bucketId = -1;  ///< The bucket read; -1 when it could not be read.
    bool isAllEventsReadFromBucket =
        false;                   ///< Its end was reached. The reader moves on from all but the newest.
    bool isAllDataRead = false;  ///< Nothing stored is left to read.
};

class IStringsStreamFileProvider {
public:
    virtual ~IStringsStreamFileProvider() = default;

    /// Finds the buckets in the folder; until then the stream has none.
    virtual void Initialize() = 0;

    /// Reads on from line `readFromLine` of the bucket it has reached, which the caller keeps track of.
    virtual StreamLinesRead StreamRead(int readFromLine, int possibleByteSizeToReadLines) = 0;

    /// The bucket that the next read uses.
    virtual int ReadingBucketId() const = 0;

    /// Appends the line to the newest bucket, first starting a new one when that is longer than
    /// `maxBucketSize` bytes. Answers the bucket that holds it, or none when it could not be stored.
    virtual std::optional<int> StreamSave(std::string_view value, int maxBucketSize) = 0;

    /// Removes that many lines from the head of the oldest bucket, and the bucket once it is empty. Answers
    /// whether they went; when they could not, the bucket stays as it was.
    virtual bool StreamDelete(int linesCount) = 0;

    /// Removes the oldest bucket whatever it holds, and answers its id; none when it is the only one.
    virtual std::optional<int> DeleteOldestBucket() = 0;
};

class StringsBucketsStreamFileProviderBackuped final : public IStringsStreamFileProvider {
public:
    static constexpr int FirstBucketId = 0;

    /// Touches no file before `Initialize`. The logger must outlive the provider.
    StringsBucketsStreamFileProviderBackuped(std::filesystem::path bucketsFolderPath,
                                             std::filesystem::path bucketsTempFolderPath,
                                             std::filesystem::path bucketsBackupFolderPath,
                                             IInternalLogger& logger);

    void Initialize() override;
    StreamLinesRead StreamRead(int readFromLine, int possibleByteSizeToReadLines) override;
    int ReadingBucketId() const override { return _currentBucketIdForReading; }
    std::optional<int> StreamSave(std::string_view value, int maxBucketSize) override;
    bool StreamDelete(int linesCount) override;
    std::optional<int> DeleteOldestBucket() override;

private:
    void LoadAndValidateBuckets();
    void RegisterNewBucket(int id);
    /// Opens the bucket, and makes its main file when it has none.
    void RegisterExistingBucket(int id);
    void CreateDefaultBucket();
    void CreateNextBucketForWriting();
    bool ReadAndWriteBucketIsSame() const { return _currentBucketIdForReading == _currentBucketIdForWriting; }
    /// On from a finished older bucket; the reader stays at the end of the newest.
    void TryIncreaseReadBucketId();
    void DeleteBucketFilesIfExist(int id);
    /// A failure goes to the game's log.
    static void TryDeleteFile(const std::filesystem::path& path);
    /// Answers whether a bucket went.
    bool TryDeleteUnusedEmptyBucketFiles();
    void DeleteBucketAndIncreaseId();

    /// Whether the bucket's file holds no more lines than that; false when it cannot be read.
    static bool HoldsAtMost(ITextFileStorage& bucket, int linesCount);
    /// Removes the bucket's file, and answers whether it went.
    bool RemovedWhole(int id);
    /// The first registered id above this one, but not above the newest.
    int NextBucketId(int id) const;

    /// Opens the bucket's line file on first use.
    ITextFileStorage& Bucket(int id);
    std::unique_ptr<ITextFileStorage> CreateBucketFileStorage(int id) const;
    static std::string GetBucketFileName(int id) { return std::to_string(id); }
    std::filesystem::path GetBucketFilePath(int id) const;
    std::filesystem::path GetBucketTempFilePath(int id) const;
    std::filesystem::path GetBucketBackupFilePath(int id) const;

    std::filesystem::path _bucketsFolderPath;
    std::filesystem::path _bucketsTempFolderPath;
    std::filesystem::path _bucketsBackupFolderPath;
    IInternalLogger& _logger;
    /// Null for a bucket that was found on disk and has not been used yet.
    std::map<int, std::unique_ptr<ITextFileStorage>> _textFileStorageBucketIdMap;
    std::vector<std::exception_ptr> _bufExceptions;
    int _currentBucketIdForReading = FirstBucketId;
    int _currentBucketIdForWriting = FirstBucketId;
    int _currentBucketIdForDeleting = FirstBucketId;
};

}  // namespace jigsaw::inline services::collector
