#include "services/collector/strings_stream_file_provider.hpp"

#include <algorithm>
#include <system_error>

#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/parse.hpp"
#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline services::collector {
namespace fs = std::filesystem;

StringsBucketsStreamFileProviderBackuped::StringsBucketsStreamFileProviderBackuped(
    fs::path bucketsFolderPath, fs::path bucketsTempFolderPath, fs::path bucketsBackupFolderPath,
    IInternalLogger& logger)
    : _bucketsFolderPath(std::move(bucketsFolderPath)),
      _bucketsTempFolderPath(std::move(bucketsTempFolderPath)),
      _bucketsBackupFolderPath(std::move(bucketsBackupFolderPath)),
      _logger(logger) {}

void StringsBucketsStreamFileProviderBackuped::Initialize() {
    LoadAndValidateBuckets();
}

void StringsBucketsStreamFileProviderBackuped::LoadAndValidateBuckets() {
    std::vector<int> ids;
    std::vector<fs::path> strangers;
    for (const fs::directory_entry& entry : fs::directory_iterator(_bucketsFolderPath)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::optional<int> id = TryParseInt(name);
        if (id && name == GetBucketFileName(*id))
            ids.push_back(*id);
        else
            strangers.push_back(entry.path());
    }
    // Files of a game that took the folder are its own, whatever their names.
    if (!FolderLock::IsAnyTaken()) {
        for (const fs::path& path : strangers) TryDeleteFile(path);
    }
    if (ids.empty()) return CreateDefaultBucket();

    // A bucket is opened when it is first used: a queue of many small files must not cost a look at each of
    // them in the frame that starts the game. Their files are there.
    for (int id : ids) _textFileStorageBucketIdMap.try_emplace(id);
    _currentBucketIdForReading = *std::ranges::min_element(ids);
    _currentBucketIdForDeleting = _currentBucketIdForReading;
    _currentBucketIdForWriting = *std::ranges::max_element(ids);
}

StreamLinesRead StringsBucketsStreamFileProviderBackuped::StreamRead(int readFromLine,
                                                                     int possibleByteSizeToReadLines) {
    _bufExceptions.clear();
    const int id = _currentBucketIdForReading;
    if (id > _currentBucketIdForWriting) {
        return {
            .bucketId = _currentBucketIdForWriting, .isAllEventsReadFromBucket = true, .isAllDataRead = true};
    }

    auto answer = [&](LinesRead read) {
        StreamLinesRead result{.lines = std::move(read.lines),
                               .bucketId = id,
                               .isAllEventsReadFromBucket = read.isAllDataRead,
                               .isAllDataRead = read.isAllDataRead && id == _currentBucketIdForWriting};
        if (read.isAllDataRead) TryIncreaseReadBucketId();
        return result;
    };
    ITextFileStorage& bucket = Bucket(id);
    try {
        return answer(bucket.StreamReadLines(readFromLine, possibleByteSizeToReadLines));
    } catch (...) {
        _bufExceptions.push_back(std::current_exception());
    }
    try {
        return answer(bucket.StreamReadLinesBackup(readFromLine, possibleByteSizeToReadLines));
    } catch (...) {
        _bufExceptions.push_back(std::current_exception());
    }

    // Neither copy can be read: the bucket is given up, so that reading can go on.
    DeleteBucketFilesIfExist(id);
    for (const std::exception_ptr& error : _bufExceptions) _logger.LogException(error);
    if (id == _currentBucketIdForWriting)
        bucket.TryCreateFiles();
    else
        _currentBucketIdForReading = NextBucketId(id);
    return {};
}

std::optional<int> StringsBucketsStreamFileProviderBackuped::StreamSave(std::string_view value,
                                                                        int maxBucketSize) {
    std::error_code error;
    const fs::path path = GetBucketFilePath(_currentBucketIdForWriting);
    const bool exists = fs::exists(path, error);
    if (!exists || static_cast<long long>(fs::file_size(path, error)) > maxBucketSize)
        CreateNextBucketForWriting();
    if (!Bucket(_currentBucketIdForWriting).StreamAddLineAndSave(value)) return std::nullopt;
    return _currentBucketIdForWriting;
}

bool StringsBucketsStreamFileProviderBackuped::StreamDelete(int linesCount) {
    ITextFileStorage& bucket = Bucket(_currentBucketIdForDeleting);
    // An older bucket that goes whole is dropped without being written empty first: in a queue of many small
    // files, a delivered batch would otherwise sync two writes for each of its files, in one frame.
    if (_currentBucketIdForDeleting < _currentBucketIdForWriting && HoldsAtMost(bucket, linesCount) &&
        RemovedWhole(_currentBucketIdForDeleting)) {
        TryDeleteUnusedEmptyBucketFiles();
        return true;
    }
    switch (bucket.StreamDeleteLines(linesCount)) {
        case LinesDeleted::Failed: return false;
        case LinesDeleted::Empty: TryDeleteUnusedEmptyBucketFiles(); return true;
        case LinesDeleted::Remaining: return true;
    }
    return true;
}

std::optional<int> StringsBucketsStreamFileProviderBackuped::DeleteOldestBucket() {
    const int oldest = _currentBucketIdForDeleting;
    if (!TryDeleteUnusedEmptyBucketFiles()) return std::nullopt;
    return oldest;
}

bool StringsBucketsStreamFileProviderBackuped::TryDeleteUnusedEmptyBucketFiles() {
    const int id = _currentBucketIdForDeleting;
    if (id < _currentBucketIdForWriting) {
        DeleteBucketAndIncreaseId();
        return true;
    }
    if (id != FirstBucketId) {
        DeleteBucketFilesIfExist(id);
        CreateDefaultBucket();
        return true;
    }
    return false;
}

void StringsBucketsStreamFileProviderBackuped::DeleteBucketAndIncreaseId() {
    DeleteBucketFilesIfExist(_currentBucketIdForDeleting);
    _currentBucketIdForDeleting = NextBucketId(_currentBucketIdForDeleting);
}

void StringsBucketsStreamFileProviderBackuped::TryIncreaseReadBucketId() {
    // The reader stays at the end of the newest bucket, so that lines appended to it later are read.
    if (!ReadAndWriteBucketIsSame()) _currentBucketIdForReading = NextBucketId(_currentBucketIdForReading);
}

bool StringsBucketsStreamFileProviderBackuped::HoldsAtMost(ITextFileStorage& bucket, int linesCount) {
    try {
        return std::ssize(bucket.StreamReadAllLines()) <= linesCount;
    } catch (...) {
        // The bucket is then changed as any other, which reports what fails.
        return false;
    }
}

bool StringsBucketsStreamFileProviderBackuped::RemovedWhole(int id) {
    if (FolderLock::IsAnyTaken()) return false;
    try {
        RemoveFile(GetBucketFilePath(id));
        return true;
    } catch (...) {
        // Its lines are then taken out as any others', which reports what fails.
        return false;
    }
}

int StringsBucketsStreamFileProviderBackuped::NextBucketId(int id) const {
    const auto next = _textFileStorageBucketIdMap.upper_bound(id);
    if (next == _textFileStorageBucketIdMap.end()) return _currentBucketIdForWriting;
    return std::min(next->first, _currentBucketIdForWriting);
}

void StringsBucketsStreamFileProviderBackuped::CreateDefaultBucket() {
    _currentBucketIdForReading = FirstBucketId;
    _currentBucketIdForWriting = FirstBucketId;
    _currentBucketIdForDeleting = FirstBucketId;
    RegisterNewBucket(FirstBucketId);
}

void StringsBucketsStreamFileProviderBackuped::CreateNextBucketForWriting() {
    ++_currentBucketIdForWriting;
    RegisterNewBucket(_currentBucketIdForWriting);
}

void StringsBucketsStreamFileProviderBackuped::RegisterNewBucket(int id) {
    const auto found = _textFileStorageBucketIdMap.find(id);
    if (found == _textFileStorageBucketIdMap.end() || !found->second) return RegisterExistingBucket(id);
    // An id used before may have lost its files with its bucket.
    found->second->TryCreateFiles();
}

void StringsBucketsStreamFileProviderBackuped::RegisterExistingBucket(int id) {
    std::unique_ptr<ITextFileStorage>& bucket = _textFileStorageBucketIdMap[id];
    bucket = CreateBucketFileStorage(id);
    bucket->TryCreateFiles();
}

void StringsBucketsStreamFileProviderBackuped::DeleteBucketFilesIfExist(int id) {
    // Once another game has taken the folder, its buckets are that game's queue.
    if (FolderLock::IsAnyTaken()) return;
    for (const fs::path& path :
         {GetBucketFilePath(id), GetBucketTempFilePath(id), GetBucketBackupFilePath(id)})
        TryDeleteFile(path);
}

void StringsBucketsStreamFileProviderBackuped::TryDeleteFile(const fs::path& path) {
    Guarded([&] { RemoveFile(path); });
}

ITextFileStorage& StringsBucketsStreamFileProviderBackuped::Bucket(int id) {
    std::unique_ptr<ITextFileStorage>& bucket = _textFileStorageBucketIdMap[id];
    if (!bucket) bucket = CreateBucketFileStorage(id);
    return *bucket;
}

std::unique_ptr<ITextFileStorage> StringsBucketsStreamFileProviderBackuped::CreateBucketFileStorage(
    int id) const {
    return std::make_unique<TextFileStorage>(GetBucketFilePath(id), GetBucketTempFilePath(id),
                                             GetBucketBackupFilePath(id), _logger);
}

fs::path StringsBucketsStreamFileProviderBackuped::GetBucketFilePath(int id) const {
    return _bucketsFolderPath / GetBucketFileName(id);
}

fs::path StringsBucketsStreamFileProviderBackuped::GetBucketTempFilePath(int id) const {
    return _bucketsTempFolderPath / GetBucketFileName(id);
}

fs::path StringsBucketsStreamFileProviderBackuped::GetBucketBackupFilePath(int id) const {
    return _bucketsBackupFolderPath / GetBucketFileName(id);
}

}  // namespace jigsaw::inline services::collector
