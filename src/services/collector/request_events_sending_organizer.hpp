// When and how events travel to the collector. Every event is first sent alone, at once; one whose answer is
// worth another try joins the queue on disk, which goes out in batches, one request at a time, each batch
// waiting a little for more events unless it is full, and batch requests spaced by a cooldown. A file
// records the single requests still unanswered, so that their events are queued at the next start. Main
// thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"
#include "engine/core/owner.hpp"
#include "engine/task/cancellation.hpp"
#include "engine/task/task.hpp"
#include "services/collector/request_service.hpp"
#include "services/collector/text_file_storage.hpp"

namespace jigsaw::inline services::collector {

class BiSettings;
class EventsReceiveAndSendValidator;
class IDataContainer;
class RequestAdapter;
class RequestEventsQueueProvider;
struct RequestEventsQueueEventInfo;
struct RequestResultInfo;

/// Builds the texts of batches from the head of the queue: the events' JSON texts joined by commas (and line
/// feeds for a test installation), at most `BatchSize` bytes unless one event alone is larger.
class RequestEventsBatchFactory {
public:
    struct Taken {
        bool isFullBatch = false;  ///< The next event did not fit.
        int batchSizeInBytes = 0;
    };

    /// All three must outlive the factory.
    RequestEventsBatchFactory(IDataContainer& dataContainer, const BiSettings& settings,
                              RequestEventsQueueProvider& requestEventsQueueProvider);

    /// Takes events from the queue into the builder, counting them by bucket.
    Taken AddToBuilderNextPossibleEvents(OrderedMap<int, int>& batchedEventsCount,
                                         int initialBatchSizeInBytes);

    /// The builder's text, which empties it; none when it is empty.
    std::optional<std::string> BuildBatch();

    /// A batch that holds `nonFullBatch` and then what more fits.
    std::string AddToBatchNextEvents(OrderedMap<int, int>& currentBatchedEventsCountInfo,
                                     std::string_view nonFullBatch, int nonFullBatchSizeInBytes,
                                     Taken& taken);

    /// A batch from an empty builder.
    std::string CreateNextEventsBatch(OrderedMap<int, int>& currentBatchedEventsCountInfo, Taken& taken);
    bool DataSizeInBytesHasReachedTheLimit(int sizeInBytes) const;
    static int IncreaseBatchSize(int currentBatchSize, const RequestEventsQueueEventInfo& eventData);

private:
    IDataContainer& _dataContainer;
    const BiSettings& _settings;
    RequestEventsQueueProvider& _requestEventsQueueProvider;
    std::string _eventsBatchBuilder;
};

/// The file of single requests in flight: "-1" in the cache bucket's three folders.
class CacheBucketFactory {
public:
    static constexpr int CacheBucketId = -1;

    explicit CacheBucketFactory(const BiSettings& settings);

    /// Makes the folders and the empty files at once. The logger must outlive the storage.
    std::unique_ptr<TextFileStorage> CreateTemporaryBucket(IInternalLogger& logger) const;
    /// The file and its temporary copy, each when missing.
    void CreateBucketFilesIfNotExist() const;

    /// Each logs what fails to the game's log and goes on.
    static void TryCreateDirectory(const std::filesystem::path& directory);
    static void TryCreateFile(const std::filesystem::path& filePath);

private:
    std::filesystem::path _bucketFilePath;
    std::filesystem::path _bucketTempFilePath;
    std::filesystem::path _bucketBackupFilePath;
};

/// Its requests and delays end with it. Everything it is given must outlive it.
class RequestEventsSendingOrganizer final : public IRequestEventsSendingOrganizer, public Owner {
public:
    static constexpr int MillisecondsInSecond = 1000;

    RequestEventsSendingOrganizer(const BiSettings& settings,
                                  RequestEventsQueueProvider& requestEventsQueueProvider,
                                  RequestEventsBatchFactory& eventsBatchFactory,
                                  RequestAdapter& requestAdapter,
                                  EventsReceiveAndSendValidator& eventsTestValidator,
                                  IInternalLogger& logger);

    void Initialize() override;
    void SendEvent(std::string eventJson) override;

    /// Builds or extends the batch, and sends it now, or after the countdown, unless a request is in flight
    /// or the cooldown runs.
    void TrySendEventsRequest();

    bool CurrentRequestAlreadyInProgress() const { return _isEventsSending; }
    bool CurrentBatchHasData() const { return _currentSendingBatch.has_value(); }

private:
    using Action = void (RequestEventsSendingOrganizer::*)();

    Task<> SendEventAsync(std::string eventJson);
    void RestoreEventsFromCache();
    void SendRequest();
    Task<> SendRequestAsync();
    void HandleRequestResult(const RequestResultInfo& requestResult, std::string_view finalJsonBatchForm);
    void DeleteSuccessfullySentEvents();
    void ResetCurrentBatchInfo();
    std::string GetClosedJsonBatch() const;
    bool IsCooldownActive() const;
    void DefineSendingStrategyAndSendRequest();
    void TryStartCountdownForNonFullBatchSending();
    void TryCancelCountdownForNonFullBatchSending();
    void ExpandCurrentBatch();
    void CreateBatch();
    void AddToCurrentBatchNextEvents();
    void OnBatchSendingCooldownEnd();
    Task<> DelayedActionCall(int delayInSeconds, Action action, CancellationToken cancellationToken);
    /// Seconds of scaled game time: a game held at time scale 0 holds its batches too.
    static Task<> CooldownTask(int delayInSeconds, CancellationToken cancellationToken);

    const BiSettings& _settings;
    RequestEventsQueueProvider& _requestEventsQueueProvider;
    RequestEventsBatchFactory& _eventsBatchFactory;
    RequestAdapter& _requestAdapter;
    EventsReceiveAndSendValidator& _eventsTestValidator;
    IInternalLogger& _logger;
    OrderedMap<int, int> _currentSendingBatchEventsCountBucketIdMap;
    int _currentSendingBatchSizeInBytes = 0;
    bool _isCurrentSendingBatchFull = false;
    std::optional<std::string> _currentSendingBatch;
    std::optional<Task<>> _batchSendingCooldownTask;
    Task<> _nonFullBatchSendingCountdownTask;
    CancellationSource _nonFullBatchSendingCountdownTCancellationToken;
    const Action _sendRequestAction = &RequestEventsSendingOrganizer::SendRequest;
    const Action _onBatchSendingCooldownEndAction = &RequestEventsSendingOrganizer::OnBatchSendingCooldownEnd;
    bool _isEventsSending = false;  // A batch request is in flight.
    std::unique_ptr<ITextFileStorage> _sendingCacheStorage;
};

}  // namespace jigsaw::inline services::collector
