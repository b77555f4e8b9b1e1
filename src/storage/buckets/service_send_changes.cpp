#include "storage/buckets/service_send_changes.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/pools.hpp"
#include "engine/host/application.hpp"
#include "engine/host/preferences.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/task/time.hpp"
#include "platform/rir_ereruv.hpp"
#include "storage/buckets/document_stored_file.hpp"

namespace jigsaw::inline storage {
namespace {

/// How often the data folder's lock is looked at. A second game started in between takes the folder.
constexpr double LookAtFolderSec = 1;
/// 30 s, in passes of the timer.
constexpr int MaxPassesDelay = 60;

using PoolDocuments = PoolList<IDocumentStored*>;

}  // namespace

void CollectorDocumentsChanges::AddDocumentChange(IDocumentStored& document) {
    _documentsChanged.Add(&document);
    OnAddedChanges();
}

void CollectorDocumentsChanges::PrepareChangesToSend() {
    MoveChangesToSend(false);
}

void CollectorDocumentsChanges::MoveChangesToSend(bool includeWaiting) {
    auto snapshot = PoolDocuments::Spawn();
    _documentsChanged.CopyList(*snapshot);
    for (IDocumentStored* document : *snapshot) {
        // Moved in the next pass, which this one prepares.
        const Retry* retry = _retries.TryGet(document);
        if (!includeWaiting && retry && retry->passDue > _passes + 1) continue;
        _documentsToSend.Add(document);
        _documentsChanged.Remove(document);
    }
    PoolDocuments::Recycle(snapshot);
}

Task<> CollectorDocumentsChanges::SendChangesAsync() {
    // Before anything is written: a folder that another game has taken is not to be written at all.
    if (RecoverFolder()) PrepareChangesToSend();
    if (_isStopped) co_return;
    ++_passes;
    std::vector<SaveOfFile> saves;
    const std::vector<IDocumentStored*> documents = PrepareSaves(saves);
    if (saves.empty()) co_return;

    std::vector<ResultSave> results(documents.size());
    try {
        results = co_await _writer.Write(std::move(saves));
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
    FinishSaves(documents, results);
    RecoverVanished(false);
}

void CollectorDocumentsChanges::SendChangesSync() {
    // The second round writes again what a vanished folder took; the game may be about to quit.
    for (int round = 0; round < 2; ++round) {
        RecoverFolder();
        if (_isStopped) return;
        // The game may be about to quit: those that wait are tried at once.
        MoveChangesToSend(true);
        std::vector<SaveOfFile> saves;
        const std::vector<IDocumentStored*> documents = PrepareSaves(saves);
        if (!documents.empty()) {
            std::vector<ResultSave> results(documents.size());
            Guarded([&] { results = _writer.WriteSync(std::move(saves)); });
            FinishSaves(documents, results);
        }
        if (!RecoverVanished(true)) return;
    }
}

bool CollectorDocumentsChanges::RecoverVanished(bool isLookingNow) {
    if (_isStopped || !_writer.TakeVanished(isLookingNow)) return false;
    // With its folder went its lock, and a second game could now start on the same saves.
    if (!RenewLock()) return false;
    WriteAllAgain();
    return true;
}

bool CollectorDocumentsChanges::RecoverFolder() {
    if (_isStopped || FolderLock::AreAllInPlace()) return false;
    // Taken elsewhere, or the folder cannot be made yet: in the second case, looked at again later.
    if (!RenewLock() || !FolderLock::AreAllInPlace()) return false;
    // What the next pass would find gone is written by this round, and told once.
    _writer.TakeVanished(true);
    WriteAllAgain();
    return true;
}

bool CollectorDocumentsChanges::RenewLock() {
    try {
        FolderLock::RenewAll();
        _lockFault.clear();
    } catch (const FolderTakenError& error) {
        StopWriting(error);
        return false;
    } catch (const std::exception& error) {
        // The saves fail as well meanwhile, each with its own line.
        if (error.what() != std::exchange(_lockFault, error.what())) RirEreruv::Exception(error);
    }
    return true;
}

void CollectorDocumentsChanges::WriteAllAgain() {
    Log::Warning("Save files have vanished from the data folder, and every one is written again");
    // The preferences keep what no document does, and are written only when they change, too.
    Preferences::WriteAgain();
    Preferences::Save();
    OnFilesVanished();
}

void CollectorDocumentsChanges::StopWriting(const std::exception& reason) {
    // The folder is the other game's now: whatever this one wrote there would undo what that one writes.
    _isStopped = true;
    _writer.Stop();
    Preferences::StopWriting();
    const std::string message =
        std::string(reason.what()) + ": this game can no longer save its progress there, and closes";
    Log::Error(message);
    Application::Fail(message);
}

std::vector<IDocumentStored*> CollectorDocumentsChanges::PrepareSaves(std::vector<SaveOfFile>& saves) {
    // The snapshots of the two sets are borrowed, as a pass runs after every change. Those that wait are the
    // changed ones left, before a failure below adds its own.
    auto snapshot = PoolDocuments::Spawn();
    auto waiting = PoolDocuments::Spawn();
    _documentsChanged.CopyList(*waiting);
    // All texts are made now, so that every change made before the pass is in it.
    std::vector<IDocumentStored*> documents;
    // Taken by this pass: those that change meanwhile wait for the next. One whose file fails meanwhile is
    // in the journal until a later save or start lands it.
    _documentsToSend.CopyList(*snapshot);
    _documentsToSend.Clear();
    for (IDocumentStored* document : *snapshot) {
        std::optional<SaveOfFile> save;
        if (!Guarded([&] { save = document->PrepareSave(); })) {
            FinishSave(*document, false);
        } else if (!save) {
            // Refused for its size, and refused again until it changes: its file keeps the last good text.
            FinishSave(*document, true);
        } else {
            saves.push_back(std::move(*save));
            documents.push_back(document);
        }
    }
    PoolDocuments::Recycle(snapshot);
    // Those that wait stay changed; the journal keeps their changes meanwhile.
    for (IDocumentStored* document : *waiting) {
        Guarded([&] {
            if (std::optional<SaveOfFile> save = document->PrepareJournalOnly())
                saves.push_back(std::move(*save));
        });
    }
    PoolDocuments::Recycle(waiting);
    return documents;
}

void CollectorDocumentsChanges::FinishSaves(const std::vector<IDocumentStored*>& documents,
                                            const std::vector<ResultSave>& results) {
    for (std::size_t index = 0; index < documents.size(); ++index) {
        documents[index]->FinishSave(results[index]);
        FinishSave(*documents[index], results[index].main);
    }
}

void CollectorDocumentsChanges::FinishSave(IDocumentStored& document, bool saved) {
    if (saved) {
        _retries.erase(&document);
        return;
    }
    // A disk that refused is seldom mended within the second, and each try costs a write and a log line.
    Retry& retry = _retries[&document];
    retry.passesDelay = std::clamp(retry.passesDelay * 2, 1, MaxPassesDelay);
    retry.passDue = _passes + retry.passesDelay;
    AddDocumentChange(document);
}

ServiceSendChanges::ServiceSendChanges(ICollectorDocumentsChanges& collector)
    : _collectorDocumentsChanges(collector),
      _timerAction([this] { PrepareAndSendChangesAsync(); }, Cooldown, true) {}

void ServiceSendChanges::Initialize() {
    _collectorDocumentsChanges.OnAddedChanges += {this, &ServiceSendChanges::SetupTimer};
    _watchFolder = OnFramePhase(FramePhase::Background, {this, &ServiceSendChanges::WatchFolder});
}

void ServiceSendChanges::PrepareAndSendChangesAsync() {
    if (_taskSendChanges.IsPending()) return;
    _collectorDocumentsChanges.PrepareChangesToSend();
    _taskSendChanges = SendChangesAsync();
}

Task<> ServiceSendChanges::SendChangesAsync() {
    try {
        co_await _collectorDocumentsChanges.SendChangesAsync();
    } catch (const OperationCanceled&) {
        throw;
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
    StopTimerIfDone();
}

void ServiceSendChanges::PrepareAndSendChangesSync() {
    _collectorDocumentsChanges.PrepareChangesToSend();
    SendChangesSync();
}

void ServiceSendChanges::SendChangesSync() {
    try {
        _collectorDocumentsChanges.SendChangesSync();
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
    StopTimerIfDone();
}

void ServiceSendChanges::SetupTimer() {
    // Starting it afresh would let a steady stream of changes put the save off for ever.
    if (!_timerAction.IsRunning()) _timerAction.Start();
}

void ServiceSendChanges::StopTimerIfDone() {
    if (!_collectorDocumentsChanges.HasChangesToSend()) _timerAction.Stop();
}

void ServiceSendChanges::WatchFolder() {
    if (Time::Realtime() < _nextLookSec) return;
    _nextLookSec = Time::Realtime() + LookAtFolderSec;
    if (_collectorDocumentsChanges.RecoverFolder()) PrepareAndSendChangesAsync();
}

void ControllerSendChangesAppPause::FinalizeAppPause(bool paused) {
    if (paused) _serviceSendChanges.PrepareAndSendChangesSync();
}

void ControllerSendChangesAppFocus::FinalizeAppFocus(bool focused) {
    if (!focused) _serviceSendChanges.PrepareAndSendChangesSync();
}

void ControllerSendChangesAppQuit::FinalizeAppQuit() {
    _serviceSendChanges.PrepareAndSendChangesSync();
}

}  // namespace jigsaw::inline storage
