/*
 * Keeps undelivered events as lines in bucket files and holds the first of them in a memory queue.
 * A new event goes to the disk first and reaches memory only by being read back; taking the head
 * makes room and may trigger the next read. Taking an event leaves its line in the file until
 * DeleteLastEvents is told that it is done with. The reading position, a bucket id and a line
 * number, ties the two sides together and has to follow each deletion. Initialize comes before any
 * other use.
 */
#include "services/collector/request_events_queue.hpp"

#include <cstdint>

#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline services::collector {
namespace fs = std::filesystem;

RequestEventsQueueStorage::RequestEventsQueueStorage(
    const BiSettings& settings, IStringsStreamFileProvider& storageStringsStreamFileProvider,
    IInternalLogger& logger)
    : _settings(settings),
      _paths(settings.FilePath()),
      _storageStringsStreamFileProvider(storageStringsStreamFileProvider),
      _logger(logger) {}

void RequestEventsQueueStorage::Initialize() {
    CreateStorageDirectoriesIfNotExist();
    _storageStringsStreamFileProvider.Initialize();
}

void RequestEventsQueueStorage::CreateStorageDirectoriesIfNotExist() {
    TryCreateDirectory(_paths.EventsStorageFolderPath);
    TryCreateDirectory(_paths.BiModuleTempFolderPath);
    TryCreateDirectory(_paths.EventsStorageBackupFolderPath);
}

void RequestEventsQueueStorage::TryCreateDirectory(const fs::path& path) {
    // The folders of a game that took the data folder are its own to make.
    if (FolderLock::IsAnyTaken()) return;
    CreateFolder(path);
}

std::optional<int> RequestEventsQueueStorage::StreamSaveNewEvent(std::string_view eventData) {
    const std::optional<int> bucketId =
        _storageStringsStreamFileProvider.StreamSave(eventData, _settings.Config().EventsBucketSize);
    // Measured after the append, so the new line counts. At most one bucket is dropped per saved
    // event, so a folder far over its limit shrinks over several saves.
    CheckStorageSizeAndCleanIfNeed();
    return bucketId;
}

StreamLinesRead RequestEventsQueueStorage::StreamReadNextEvents(int readFromLine,
                                                                int possibleByteSizeToRead) {
    return _storageStringsStreamFileProvider.StreamRead(readFromLine, possibleByteSizeToRead);
}

int RequestEventsQueueStorage::ReadingBucketId() const {
    return _storageStringsStreamFileProvider.ReadingBucketId();
}

bool RequestEventsQueueStorage::StreamDeleteNextEvents(int eventsCountToDelete) {
    return _storageStringsStreamFileProvider.StreamDelete(eventsCountToDelete);
}

bool RequestEventsQueueStorage::IsStorageFull() const {
    try {
        std::int64_t total = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(_paths.EventsStorageFolderPath)) {
            // Only files directly in the folder count; subfolders are not entered.
            if (entry.is_regular_file()) total += static_cast<std::int64_t>(entry.file_size());
        }
        return total > _settings.Config().EventsStorageTotalSize;
    } catch (...) {
        // A folder that cannot be measured costs no events, since the answer false keeps the
        // oldest bucket.
        _logger.LogException(std::current_exception());
        return false;
    }
}

void RequestEventsQueueStorage::CheckStorageSizeAndCleanIfNeed() {
    if (IsStorageFull()) DeleteOldestBucket();
}

void RequestEventsQueueStorage::DeleteOldestBucket() {
    // The event is raised only when a bucket really went, because listeners give up their position
    // in it.
    if (const std::optional<int> oldest = _storageStringsStreamFileProvider.DeleteOldestBucket())
        OnStorageOldestBucketDeleteEventCall(*oldest);
}

RequestEventsQueueProvider::RequestEventsQueueProvider(const BiSettings& biSettings,
                                                       RequestEventsQueueStorage& storage)
    : _biSettings(biSettings), _storage(storage) {}

void RequestEventsQueueProvider::Initialize() {
    _storage.Initialize();
    FillQueueCacheFromStorage();
    // Subscribing after the fill misses nothing: the fill only reads, and buckets are dropped for
    // space on a save.
    _subscription = _storage.OnStorageOldestBucketDelete.Subscribe(
        {this, &RequestEventsQueueProvider::OnStorageOldestBucketDelete});
}

bool RequestEventsQueueProvider::AddEvent(std::string_view eventData) {
    const std::optional<int> bucketId = AddEventToStorage(eventData);
    if (!bucketId) return false;
    // Without this, a new bucket under the id of a dropped one would be skipped by
    // DeleteLastEvents, and its delivered lines would stay in the file.
    MarkBucketAsUsing(*bucketId);
    // Memory takes stored lines only, through the reader, so that it holds them in their order and every
    // batch counts exactly the lines that its delivery removes.
    UpdateAllEventsReadFromStorageStatus(false);
    // When memory is already over its limit the line just waits on the disk; the status set above
    // lets a later take fetch it.
    if (!IsQueueReachedLimitInBytes()) FillQueueCacheFromStorage();
    return true;
}

// The pointer holds until the head is taken. Events added at the back do not move it, as a deque
// keeps references to its elements on push_back.
const RequestEventsQueueEventInfo* RequestEventsQueueProvider::TrySeeNextEvent() const {
    return _cachedEventsQueue.empty() ? nullptr : &_cachedEventsQueue.front();
}

std::optional<RequestEventsQueueEventInfo> RequestEventsQueueProvider::GetEventFromQueueCache() {
    if (_cachedEventsQueue.empty()) return std::nullopt;
    RequestEventsQueueEventInfo head = HandleEventOnGetting();
    // Refills only when more than a whole batch fits, so the disk is not read for each event. With
    // a cache of 1000 and a batch of 200, reading resumes once the queue is below 800.
    TryFillQueueCacheFromStorage();
    return head;
}

RequestEventsQueueEventInfo RequestEventsQueueProvider::HandleEventOnGetting() {
    RequestEventsQueueEventInfo head = std::move(_cachedEventsQueue.front());
    _cachedEventsQueue.pop_front();
    DecreaseQueueSumSizeInBytes(head.SizeInBytes);
    return head;
}

void RequestEventsQueueProvider::DeleteLastEvents(const OrderedMap<int, int>& eventsCountBucketIdMap) {
    for (const auto& [bucketId, count] : eventsCountBucketIdMap) {
        // The storage is given a count but no bucket, so a dropped bucket's count would be taken
        // from the lines of another one. For the same reason the map must keep the stored order.
        if (_cleanedOldestBuckets.contains(bucketId)) continue;
        if (_storage.StreamDeleteNextEvents(count)) TryCorrectLastReadingBucketId(bucketId, count);
    }
}

void RequestEventsQueueProvider::TryCorrectLastReadingBucketId(int bucketId, int deletedCount) {
    // With 10 lines read from this bucket and 4 of them deleted, the next unread line is number 6.
    // Left at 10, the position would skip four events that were never read.
    if (bucketId == _bucketIdWhereReadingStopped)
        _nextLineForReadFromStorage = std::max(0, _nextLineForReadFromStorage - deletedCount);
}

bool RequestEventsQueueProvider::IsQueueReachedLimitInBytes() const {
    return _cachedEventsQueueCurrentSumSizeInBytes > _biSettings.Config().EventsCacheSize;
}

int RequestEventsQueueProvider::GetQueueFreeSpaceInBytes() const {
    // Negative when memory holds more than the limit, which also keeps a refill from starting.
    return static_cast<int>(_biSettings.Config().EventsCacheSize - _cachedEventsQueueCurrentSumSizeInBytes);
}

bool RequestEventsQueueProvider::IsQueueCacheFreeSpaceEnoughForAtLeastOneEventsBatch() const {
    return GetQueueFreeSpaceInBytes() > _biSettings.Config().BatchSize;
}

bool RequestEventsQueueProvider::CanFillQueueCacheFromStorage() const {
    return !_isAllEventsReadFromStorage && IsQueueCacheFreeSpaceEnoughForAtLeastOneEventsBatch();
}

StreamLinesRead RequestEventsQueueProvider::GetPossibleCountOfEventsFromStorage() {
    // The position is kept per bucket; one that the reader has just come to is read from its start.
    if (_storage.ReadingBucketId() != _bucketIdWhereReadingStopped) _nextLineForReadFromStorage = 0;
    StreamLinesRead read =
        _storage.StreamReadNextEvents(_nextLineForReadFromStorage, GetQueueFreeSpaceInBytes());
    const int count = static_cast<int>(read.lines.size());
    // Had 5 lines of bucket 2 been read and 3 more come from it, the position becomes 8. If the 3
    // come from bucket 3 instead, counting starts at 0 and gives 3. In the newest bucket the 8 is
    // kept at its end, so that a line added later is the next one read.
    const int from = read.bucketId == _bucketIdWhereReadingStopped ? _nextLineForReadFromStorage : 0;
    _bucketIdWhereReadingStopped = read.bucketId;
    // The reader moves on from a finished bucket, except from the newest, where lines may yet be added.
    _nextLineForReadFromStorage = read.isAllEventsReadFromBucket && !read.isAllDataRead ? 0 : from + count;
    return read;
}

void RequestEventsQueueProvider::AddEventToQueueCache(int bucketId, std::string eventData) {
    // Measured before the text is moved away, and kept with the event so that taking it subtracts
    // exactly what was added. An ASCII text of 100 characters counts as 200 bytes.
    const int size = static_cast<int>(ByteExtensions::GetSizeInBytes(eventData));
    IncreaseQueueSumSizeInBytes(size);
    _cachedEventsQueue.push_back({bucketId, std::move(eventData), size});
}

void RequestEventsQueueProvider::FillQueueCacheFromStorage() {
    while (true) {
        // Taken before the read, which may itself move the reader to another bucket; the check
        // below compares the two.
        const int readingBucketId = _storage.ReadingBucketId();
        StreamLinesRead read = GetPossibleCountOfEventsFromStorage();
        const int count = static_cast<int>(read.lines.size());
        for (std::string& line : read.lines) AddEventToQueueCache(read.bucketId, std::move(line));
        if (read.isAllDataRead) {
            UpdateAllEventsReadFromStorageStatus(true);
            return;
        }
        // A bucket that cannot be read, however often it is tried, must not hold the game here: a read that
        // neither gave a line nor moved the reader on ends the fill.
        if (count == 0 && _storage.ReadingBucketId() == readingBucketId) return;
        // The status stays false here, so the rest is fetched when events are taken.
        if (IsQueueReachedLimitInBytes()) return;
    }
}

void RequestEventsQueueProvider::OnStorageOldestBucketDelete(int deletedOldestBucketId) {
    // Events of this bucket that are already in memory stay there and are still sent; the id is
    // remembered so that their delivery deletes nothing from the files.
    _cleanedOldestBuckets.insert(deletedOldestBucketId);
    TryResetNextReadLineFromStorage(deletedOldestBucketId);
}

void RequestEventsQueueProvider::TryResetNextReadLineFromStorage(int deletedOldestBucketId) {
    if (deletedOldestBucketId != _bucketIdWhereReadingStopped) return;
    _bucketIdWhereReadingStopped = UnknownBucketId;
    _nextLineForReadFromStorage = 0;
}

}  // namespace jigsaw::inline services::collector
