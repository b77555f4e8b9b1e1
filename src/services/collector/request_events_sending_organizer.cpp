/*
 * Sends each new event alone at first, and gathers those that did not arrive into batches taken
 * from the stored queue. A cache file holds an event while its own request is under way; after a
 * connection failure the queue takes it over. All batch work passes through TrySendEventsRequest,
 * which grows the current batch and then sends it, or starts a countdown if it is not full. The
 * end of a request and the end of the cooldown both lead back there. The batch text, its counts
 * per bucket, its size and its full flag describe one batch and change together, and they outlive
 * a failed attempt. Initialize comes first.
 */
#include "services/collector/request_events_sending_organizer.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/data_container.hpp"
#include "services/collector/events_validator.hpp"
#include "services/collector/internal_logger.hpp"
#include "services/collector/request_adapter.hpp"
#include "services/collector/request_events_queue.hpp"

namespace jigsaw::inline services::collector {
namespace fs = std::filesystem;

RequestEventsBatchFactory::RequestEventsBatchFactory(IDataContainer& dataContainer,
                                                     const BiSettings& settings,
                                                     RequestEventsQueueProvider& requestEventsQueueProvider)
    : _dataContainer(dataContainer),
      _settings(settings),
      _requestEventsQueueProvider(requestEventsQueueProvider) {}

// Moves events from the queue into the builder until the next one would not fit or none is left,
// and counts them per bucket for the later deletion. With a limit of 100 and events of 40, two go
// in; the third would make 120, so it stays queued and the batch is full at 80.
RequestEventsBatchFactory::Taken RequestEventsBatchFactory::AddToBuilderNextPossibleEvents(
    OrderedMap<int, int>& batchedEventsCount, int initialBatchSizeInBytes) {
    Taken taken{.batchSizeInBytes = initialBatchSizeInBytes};
    // Either separator gives valid JSON, since a line break between array elements is mere
    // whitespace.
    const std::string_view separator = _dataContainer.GetBool("IsTest", false) ? ",\n" : ",";
    while (true) {
        std::optional<RequestEventsQueueEventInfo> event;
        if (_eventsBatchBuilder.empty()) {
            // The first event goes in even when it alone is larger than a batch.
            event = _requestEventsQueueProvider.GetEventFromQueueCache();
            if (!event) {
                taken.isFullBatch = false;
                return taken;
            }
            taken.batchSizeInBytes = IncreaseBatchSize(taken.batchSizeInBytes, *event);
            // An event of 150 against a limit of 100 makes the batch full at once, so it is sent
            // alone and does not block the queue.
            taken.isFullBatch = DataSizeInBytesHasReachedTheLimit(taken.batchSizeInBytes);
        } else {
            taken.isFullBatch = false;
            // Looked at before it is taken, because an event once taken has no way back into the
            // queue's memory.
            const RequestEventsQueueEventInfo* next = _requestEventsQueueProvider.TrySeeNextEvent();
            if (!next) return taken;
            if (DataSizeInBytesHasReachedTheLimit(IncreaseBatchSize(taken.batchSizeInBytes, *next))) {
                taken.isFullBatch = true;
                return taken;
            }
            // Cannot be empty: the head was just seen and nothing has touched the queue since.
            event = _requestEventsQueueProvider.GetEventFromQueueCache();
            taken.batchSizeInBytes = IncreaseBatchSize(taken.batchSizeInBytes, *event);
        }
        // When an unfinished batch is continued the builder already holds its text, so the
        // separator also joins the old part to the new.
        if (!_eventsBatchBuilder.empty()) _eventsBatchBuilder.append(separator);
        _eventsBatchBuilder.append(event->EventData);
        ++batchedEventsCount[event->BucketId];
        if (taken.isFullBatch) return taken;
    }
}

std::optional<std::string> RequestEventsBatchFactory::BuildBatch() {
    if (_eventsBatchBuilder.empty()) return std::nullopt;
    // The builder must be left empty, as emptiness is how the next batch knows that it is taking
    // its first event.
    return std::exchange(_eventsBatchBuilder, {});
}

std::string RequestEventsBatchFactory::AddToBatchNextEvents(
    OrderedMap<int, int>& currentBatchedEventsCountInfo, std::string_view nonFullBatch,
    int nonFullBatchSizeInBytes, Taken& taken) {
    // The earlier text goes back into the builder and its size is passed on, so the limit applies
    // to the whole batch and not just to the added part. The counts likewise add up in the same
    // map.
    _eventsBatchBuilder = nonFullBatch;
    taken = AddToBuilderNextPossibleEvents(currentBatchedEventsCountInfo, nonFullBatchSizeInBytes);
    return BuildBatch().value_or(std::string());
}

std::string RequestEventsBatchFactory::CreateNextEventsBatch(
    OrderedMap<int, int>& currentBatchedEventsCountInfo, Taken& taken) {
    return AddToBatchNextEvents(currentBatchedEventsCountInfo, {}, 0, taken);
}

// Only the events themselves are counted; separators and the closing brackets come on top.
int RequestEventsBatchFactory::IncreaseBatchSize(int currentBatchSize,
                                                 const RequestEventsQueueEventInfo& eventData) {
    return currentBatchSize + eventData.SizeInBytes;
}

bool RequestEventsBatchFactory::DataSizeInBytesHasReachedTheLimit(int sizeInBytes) const {
    // A batch of exactly the limit is not over it, and so not yet full.
    return sizeInBytes > _settings.Config().BatchSize;
}

CacheBucketFactory::CacheBucketFactory(const BiSettings& settings) {
    const BiFilePaths& paths = settings.FilePath();
    const std::string name = std::to_string(CacheBucketId);
    _bucketFilePath = paths.CacheBucketEventStorageFolderPath / name;
    _bucketTempFilePath = paths.CacheBucketEventTempStoragePath / name;
    _bucketBackupFilePath = paths.CacheBucketEventBackupStoragePath / name;
}

std::unique_ptr<TextFileStorage> CacheBucketFactory::CreateTemporaryBucket(IInternalLogger& logger) const {
    for (const fs::path& path : {_bucketFilePath, _bucketTempFilePath, _bucketBackupFilePath})
        TryCreateDirectory(path.parent_path());
    // The files come after their folders. Only the main and the temporary file are made here; for
    // the backup just the folder is.
    CreateBucketFilesIfNotExist();
    return std::make_unique<TextFileStorage>(_bucketFilePath, _bucketTempFilePath, _bucketBackupFilePath,
                                             logger);
}

void CacheBucketFactory::CreateBucketFilesIfNotExist() const {
    TryCreateFile(_bucketFilePath);
    TryCreateFile(_bucketTempFilePath);
}

void CacheBucketFactory::TryCreateDirectory(const fs::path& directory) {
    Guarded([&] {
        // Nor are the folders of a game that took the data folder this one's to make.
        if (!FolderLock::IsAnyTaken()) CreateFolder(directory);
    });
}

void CacheBucketFactory::TryCreateFile(const fs::path& filePath) {
    Guarded([&] {
        // The queue of a game that took the folder is its own to make.
        if (!FolderLock::IsAnyTaken() && !fs::exists(filePath)) WriteFile(filePath, "");
    });
}

RequestEventsSendingOrganizer::RequestEventsSendingOrganizer(
    const BiSettings& settings, RequestEventsQueueProvider& requestEventsQueueProvider,
    RequestEventsBatchFactory& eventsBatchFactory, RequestAdapter& requestAdapter,
    EventsReceiveAndSendValidator& eventsTestValidator, IInternalLogger& logger)
    : _settings(settings),
      _requestEventsQueueProvider(requestEventsQueueProvider),
      _eventsBatchFactory(eventsBatchFactory),
      _requestAdapter(requestAdapter),
      _eventsTestValidator(eventsTestValidator),
      _logger(logger),
      _sendingCacheStorage(CacheBucketFactory(settings).CreateTemporaryBucket(logger)) {}

void RequestEventsSendingOrganizer::Initialize() {
    ResetCurrentBatchInfo();
    // Restored events go into the queue, which must therefore be initialized before the organizer;
    // the call after it can then batch them.
    RestoreEventsFromCache();
    TrySendEventsRequest();
}

void RequestEventsSendingOrganizer::SendEvent(std::string eventJson) {
    SendEventAsync(std::move(eventJson)).Forget();
}

Task<> RequestEventsSendingOrganizer::SendEventAsync(std::string eventJson) {
    // Should the process end before the answer, the next start queues the event from this line.
    _sendingCacheStorage->StreamAddLineAndSave(eventJson);
    // If the adapter throws, for example over a refused URL, no case below runs and the cached
    // line stays for the next start.
    const RequestResultInfo result = co_await _requestAdapter.SendEventJson(eventJson);
    switch (result.StatusCode) {
        case RequestStatusCode::Success:
            _eventsTestValidator.RegisterSuccessfulEventSending(eventJson);
            _sendingCacheStorage->StreamDeleteLine(eventJson);
            break;
        // A refused event is given up: it is neither queued nor kept for the next start.
        case RequestStatusCode::UndefinedException: _sendingCacheStorage->StreamDeleteLine(eventJson); break;
        case RequestStatusCode::ConnectionError:
            // Queued before the line goes, so that no moment holds the event nowhere. One that the queue
            // could not store keeps its line, and the next start queues it from there.
            if (_requestEventsQueueProvider.AddEvent(eventJson))
                _sendingCacheStorage->StreamDeleteLine(eventJson);
            // Runs even when this event could not be queued, as others may be waiting.
            TrySendEventsRequest();
            break;
    }
}

void RequestEventsSendingOrganizer::RestoreEventsFromCache() {
    std::vector<std::string> lines;
    try {
        lines = _sendingCacheStorage->StreamReadAllLines();
    } catch (...) {
        try {
            // The backup is read only when the main file cannot be.
            lines = _sendingCacheStorage->StreamReadAllLinesBackup();
        } catch (...) {
            _logger.LogException(std::current_exception());
        }
    }
    // They go out in batches, not alone again. The file is emptied only once they are all queued, since a
    // kill in between, or a queue that cannot store them, must not lose them.
    bool isAllQueued = true;
    for (const std::string& line : lines) {
        // AddEvent stands first in the condition on purpose. The other way round, one failure
        // would short-circuit the rest and leave the later lines unqueued.
        if (!line.empty()) isAllQueued = _requestEventsQueueProvider.AddEvent(line) && isAllQueued;
    }
    // If one of three lines fails, all three stay, and the two already queued are queued again at
    // the next start. An event may thus arrive twice, but it is not lost.
    if (isAllQueued) _sendingCacheStorage->StreamDeleteAllLines();
}

void RequestEventsSendingOrganizer::TrySendEventsRequest() {
    // The batch must not grow while it is being sent: its counts decide which lines are deleted,
    // and they have to match the text that went out.
    if (_isEventsSending) return;
    // The batch also grows during a cooldown, so it may be full by the time sending is allowed.
    if (!_isCurrentSendingBatchFull) ExpandCurrentBatch();
    if (CurrentBatchHasData() && !IsCooldownActive()) DefineSendingStrategyAndSendRequest();
}

void RequestEventsSendingOrganizer::ExpandCurrentBatch() {
    if (_currentSendingBatch)
        AddToCurrentBatchNextEvents();
    else
        CreateBatch();
}

void RequestEventsSendingOrganizer::CreateBatch() {
    // The count map is empty at this point, since the batch was either reset or never took an
    // event.
    const RequestEventsBatchFactory::Taken taken =
        _eventsBatchFactory.AddToBuilderNextPossibleEvents(_currentSendingBatchEventsCountBucketIdMap, 0);
    _currentSendingBatch = _eventsBatchFactory.BuildBatch();
    _currentSendingBatchSizeInBytes = taken.batchSizeInBytes;
    _isCurrentSendingBatchFull = taken.isFullBatch;
}

void RequestEventsSendingOrganizer::AddToCurrentBatchNextEvents() {
    RequestEventsBatchFactory::Taken taken;
    // The view passed in points into the string being assigned. That works because the factory
    // copies it into its builder before the result replaces it.
    _currentSendingBatch = _eventsBatchFactory.AddToBatchNextEvents(
        _currentSendingBatchEventsCountBucketIdMap, *_currentSendingBatch, _currentSendingBatchSizeInBytes,
        taken);
    _currentSendingBatchSizeInBytes = taken.batchSizeInBytes;
    _isCurrentSendingBatchFull = taken.isFullBatch;
}

bool RequestEventsSendingOrganizer::IsCooldownActive() const {
    // Anything but Succeeded counts as active, a cancelled or failed task included.
    return _batchSendingCooldownTask && _batchSendingCooldownTask->Status() != TaskStatus::Succeeded;
}

void RequestEventsSendingOrganizer::DefineSendingStrategyAndSendRequest() {
    if (_isCurrentSendingBatchFull) {
        // SendRequest does not check whether a request is running, so a countdown left alive could
        // still run its action in the middle of this one.
        TryCancelCountdownForNonFullBatchSending();
        SendRequest();
    } else {
        TryStartCountdownForNonFullBatchSending();
    }
}

void RequestEventsSendingOrganizer::TryStartCountdownForNonFullBatchSending() {
    // A running countdown is not restarted by later events. With 30 seconds set, an event that
    // comes after 10 goes out with the rest at 30, so a steady trickle cannot put the sending off
    // forever.
    if (_nonFullBatchSendingCountdownTask.IsPending()) return;
    // A new source each time, because a cancelled one stays cancelled.
    _nonFullBatchSendingCountdownTCancellationToken =
        CancellationSource::Linked({CancellationToken(GetLifetime())});
    _nonFullBatchSendingCountdownTask =
        DelayedActionCall(_settings.Config().EventsSendingCountdown, _sendRequestAction,
                          _nonFullBatchSendingCountdownTCancellationToken.Token());
}

void RequestEventsSendingOrganizer::TryCancelCountdownForNonFullBatchSending() {
    if (_nonFullBatchSendingCountdownTask.IsPending())
        _nonFullBatchSendingCountdownTCancellationToken.Cancel();
}

void RequestEventsSendingOrganizer::SendRequest() {
    // The cooldown runs from the start of the request, not from its end. Whichever of the two
    // finishes last starts the next batch, since both call TrySendEventsRequest and the earlier
    // call is turned away.
    _batchSendingCooldownTask =
        DelayedActionCall(_settings.Config().EventsSendingCooldown, _onBatchSendingCooldownEndAction,
                          CancellationToken(GetLifetime()));
    // Marked before the start: an answer that is ready at once ends the request inside the call.
    _isEventsSending = true;
    SendRequestAsync().Forget();
}

Task<> RequestEventsSendingOrganizer::SendRequestAsync() {
    try {
        // A copy of its own, needed after the wait: handling the result clears the current batch
        // before this text is registered.
        const std::string text = GetClosedJsonBatch();
        const RequestResultInfo result = co_await _requestAdapter.SendEventsBatch(text);
        HandleRequestResult(result, text);
    } catch (const OperationCanceled&) {
        // Passed on so that a cancelled request does not go on to start the next one.
        throw;
    } catch (...) {
        // The batch is kept, and tried again once the cooldown has run out.
        _logger.LogException(std::current_exception());
    }
    // Cleared before the call below, which would otherwise return at once.
    _isEventsSending = false;
    TrySendEventsRequest();
}

void RequestEventsSendingOrganizer::HandleRequestResult(const RequestResultInfo& requestResult,
                                                        std::string_view finalJsonBatchForm) {
    // Text, counts and stored lines all stay, so the same events are tried again; a batch that was
    // not full may still grow first.
    if (requestResult.StatusCode == RequestStatusCode::ConnectionError) return;
    // Reached for a refused batch as well as a delivered one, so that a batch the collector will
    // not take cannot block the queue. It must precede the reset, which clears the counts it
    // reads.
    DeleteSuccessfullySentEvents();
    ResetCurrentBatchInfo();
    if (requestResult.StatusCode == RequestStatusCode::Success)
        _eventsTestValidator.RegisterSuccessfulEventsSending(finalJsonBatchForm);
}

void RequestEventsSendingOrganizer::DeleteSuccessfullySentEvents() {
    _requestEventsQueueProvider.DeleteLastEvents(_currentSendingBatchEventsCountBucketIdMap);
}

void RequestEventsSendingOrganizer::ResetCurrentBatchInfo() {
    _currentSendingBatch.reset();
    _currentSendingBatchEventsCountBucketIdMap.clear();
    _currentSendingBatchSizeInBytes = 0;
    _isCurrentSendingBatchFull = false;
}

std::string RequestEventsSendingOrganizer::GetClosedJsonBatch() const {
    // The brackets go on a copy, so the kept text stays open for more events: {"a":1},{"b":2} is
    // sent as [{"a":1},{"b":2}].
    return "[" + _currentSendingBatch.value_or(std::string()) + "]";
}

void RequestEventsSendingOrganizer::OnBatchSendingCooldownEnd() {
    // This runs inside the cooldown task, which has not yet succeeded. Without the reset the call
    // below would still see a cooldown.
    _batchSendingCooldownTask.reset();
    TrySendEventsRequest();
}

Task<> RequestEventsSendingOrganizer::DelayedActionCall(int delayInSeconds, Action action,
                                                        CancellationToken cancellationToken) {
    co_await CooldownTask(delayInSeconds, cancellationToken);
    (this->*action)();
}

Task<> RequestEventsSendingOrganizer::CooldownTask(int delayInSeconds, CancellationToken cancellationToken) {
    const int milliseconds = delayInSeconds * MillisecondsInSecond;
    // Multiplying and dividing by the same constant gives back the seconds as a double.
    return Delay(static_cast<double>(milliseconds) / MillisecondsInSecond, cancellationToken);
}

}  // namespace jigsaw::inline services::collector
