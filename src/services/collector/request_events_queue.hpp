// The queue of events that could not be delivered one by one. It lives in bucket files, so that it survives
// the process, and its head is mirrored in memory, so that batches are built without reading files. Main
// thread only.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"
#include "engine/core/shared_event.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/strings_stream_file_provider.hpp"

namespace jigsaw::inline services::collector {

class IInternalLogger;

struct RequestEventsQueueEventInfo {
    int BucketId = -1;  ///< The bucket whose file holds the event's line.
    std::string EventData;
    int SizeInBytes = 0;  ///< Two bytes per UTF-16 unit of the text.
};

/// The disk side: appends to the newest bucket and drops the oldest one whole while the folder is over its
/// limit.
class RequestEventsQueueStorage {
public:
    /// All three must outlive the storage.
    RequestEventsQueueStorage(const BiSettings& settings,
                              IStringsStreamFileProvider& storageStringsStreamFileProvider,
                              IInternalLogger& logger);

    /// Makes the folders, and finds the buckets in them.
    void Initialize();
    /// The folders of the buckets, their temporary copies and their backups, each when missing.
    void CreateStorageDirectoriesIfNotExist();
    /// Creates the folder, and its parents, when missing, unless another game has taken the data folder; a
    /// failure is thrown.
    static void TryCreateDirectory(const std::filesystem::path& path);

    /// The bucket that now holds the line, or none when it could not be stored.
    std::optional<int> StreamSaveNewEvent(std::string_view eventData);

    StreamLinesRead StreamReadNextEvents(int readFromLine, int possibleByteSizeToRead);
    int ReadingBucketId() const;

    /// Answers whether the lines went.
    bool StreamDeleteNextEvents(int eventsCountToDelete);

    /// Whether the files of the bucket folder are longer, together, than the limit. A failure to measure them
    /// is logged and counts as not full.
    bool IsStorageFull() const;

    void DeleteOldestBucket();
    /// Drops the oldest bucket when the folder is over its limit.
    void CheckStorageSizeAndCleanIfNeed();
    void OnStorageOldestBucketDeleteEventCall(int deletedOldestBucketId) {
        OnStorageOldestBucketDelete(deletedOldestBucketId);
    }

    /// Raised with the id of a bucket dropped for space. Any thread may subscribe and unsubscribe.
    SharedEvent<int> OnStorageOldestBucketDelete;

private:
    const BiSettings& _settings;
    const BiFilePaths& _paths;
    IStringsStreamFileProvider& _storageStringsStreamFileProvider;
    IInternalLogger& _logger;
};

/// What the organizer sees: the stored events in their stored order, the oldest first.
class RequestEventsQueueProvider {
public:
    static constexpr int UnknownBucketId = -1;

    /// Both must outlive the provider.
    RequestEventsQueueProvider(const BiSettings& biSettings, RequestEventsQueueStorage& storage);

    /// Finds the stored events, and reads the first of them into memory.
    void Initialize();

    /// Stores the event; answers false when it could not be, and then it is not queued.
    bool AddEvent(std::string_view eventData);
    /// The bucket that now holds the line, or none when it could not be stored.
    std::optional<int> AddEventToStorage(std::string_view eventData) {
        return _storage.StreamSaveNewEvent(eventData);
    }

    const RequestEventsQueueEventInfo* TrySeeNextEvent() const;

    /// Takes the head, which may read waiting events from the disk.
    std::optional<RequestEventsQueueEventInfo> GetEventFromQueueCache();
    std::optional<RequestEventsQueueEventInfo> GetNextEvent() { return GetEventFromQueueCache(); }
    std::optional<RequestEventsQueueEventInfo> TryGetNextEvent() { return GetEventFromQueueCache(); }

    /// Removes delivered events from the files: per bucket, in the order the buckets were met, how many of
    /// them came from it.
    void DeleteLastEvents(const OrderedMap<int, int>& eventsCountBucketIdMap);

    bool IsQueueReachedLimitInBytes() const;
    int GetQueueFreeSpaceInBytes() const;
    bool IsQueueCacheFreeSpaceEnoughForAtLeastOneEventsBatch() const;
    /// Whether every stored event is also in memory.
    bool AllStorageEventsDataInCache() const { return _isAllEventsReadFromStorage; }
    /// Whether events wait on the disk and a whole batch of them would fit in memory.
    bool CanFillQueueCacheFromStorage() const;
    /// Whether a new event may go to memory at once: nothing waits on the disk, and there is room.
    bool CanAddEventToQueueCache() const {
        return _isAllEventsReadFromStorage && !IsQueueReachedLimitInBytes();
    }

    /// How many events are in memory.
    std::size_t CachedCount() const { return _cachedEventsQueue.size(); }

private:
    void FillQueueCacheFromStorage();
    void TryFillQueueCacheFromStorage() {
        if (CanFillQueueCacheFromStorage()) FillQueueCacheFromStorage();
    }
    /// Reads on from where reading stopped, as much as memory has room for, and moves the position on.
    StreamLinesRead GetPossibleCountOfEventsFromStorage();
    void AddEventToQueueCache(int bucketId, std::string eventData);
    /// Takes the head out of memory.
    RequestEventsQueueEventInfo HandleEventOnGetting();
    /// A reused id counts as live again.
    void MarkBucketAsUsing(int bucketId) { _cleanedOldestBuckets.erase(bucketId); }
    /// The lines before the position are gone: it moves back by as many.
    void TryCorrectLastReadingBucketId(int bucketId, int deletedCount);
    void IncreaseQueueSumSizeInBytes(int sizeInBytes) {
        _cachedEventsQueueCurrentSumSizeInBytes += sizeInBytes;
    }
    void DecreaseQueueSumSizeInBytes(int sizeInBytes) {
        _cachedEventsQueueCurrentSumSizeInBytes -= sizeInBytes;
    }
    void UpdateAllEventsReadFromStorageStatus(bool value) { _isAllEventsReadFromStorage = value; }
    void OnStorageOldestBucketDelete(int deletedOldestBucketId);
    /// Reading starts afresh when it was in the bucket dropped.
    void TryResetNextReadLineFromStorage(int deletedOldestBucketId);

    const BiSettings& _biSettings;
    RequestEventsQueueStorage& _storage;
    std::deque<RequestEventsQueueEventInfo> _cachedEventsQueue;
    std::set<int> _cleanedOldestBuckets;
    long long _cachedEventsQueueCurrentSumSizeInBytes = 0;
    bool _isAllEventsReadFromStorage = false;
    int _bucketIdWhereReadingStopped = 0;
    int _nextLineForReadFromStorage = 0;
    Subscription _subscription;
};

}  // namespace jigsaw::inline services::collector
