/*
 * Gathers changed documents and saves them in passes. A noted change starts the timer, whose tick
 * starts a background pass; the timer stops once a finished pass leaves nothing changed. Pause,
 * loss of focus and quit run a blocking pass instead, which works on the same two sets: documents
 * noted as changed and documents taken for saving.
 */
#include "storage/service_send_changes.hpp"

#include "engine/core/log.hpp"
#include "storage/document_stored_file.hpp"

namespace jigsaw::inline storage {
namespace {

constexpr double CooldownSec = 0.5;

}  // namespace

void CollectorDocumentsChanges::AddDocumentChange(DocumentStoredFile& document) {
    _documentsChanged.insert(&document);
    OnAddedChanges();
}

Task<> CollectorDocumentsChanges::SendChangesAsync() {
    PrepareChangesToSend();
    while (!_documentsToSend.empty()) {
        // The set is read anew each round, since a blocking pass may empty it while this one is
        // suspended. The document must stay alive until its save returns.
        DocumentStoredFile& document = *_documentsToSend.front();
        bool saved = false;
        try {
            saved = co_await document.SaveAsync();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
        FinishSave(document, saved);
    }
}

void CollectorDocumentsChanges::SendChangesSync() {
    PrepareChangesToSend();
    while (!_documentsToSend.empty()) {
        DocumentStoredFile& document = *_documentsToSend.front();
        bool saved = false;
        Guarded([&] { saved = document.SaveSync(); });
        FinishSave(document, saved);
    }
}

void CollectorDocumentsChanges::PrepareChangesToSend() {
    _documentsToSend.insert(_documentsChanged.begin(), _documentsChanged.end());
    // Cleared before any save begins, so a document that changes during its own save is noted
    // again for the next pass.
    _documentsChanged.clear();
}

void CollectorDocumentsChanges::FinishSave(DocumentStoredFile& document, bool saved) {
    _documentsToSend.erase(&document);
    // A failed document goes to the changed set, not back to the one being emptied, so a pass ends
    // even if every save fails.
    if (!saved) AddDocumentChange(document);
}

ServiceSendChanges::ServiceSendChanges(CollectorDocumentsChanges& collector)
    : _collector(collector),
      _timerAction([this] { PrepareAndSendChangesAsync(); }, TimeSpan::FromSeconds(CooldownSec), true) {}

void ServiceSendChanges::Initialize() {
    _collector.OnAddedChanges += {this, &ServiceSendChanges::SetupTimer};
}

void ServiceSendChanges::PrepareAndSendChangesAsync() {
    // A tick during a slow pass is dropped; new changes stay noted and keep the timer running, so
    // a later tick takes them.
    if (_taskSendChanges.IsPending()) return;
    _taskSendChanges = _collector.SendChangesAsync();
    _taskSendChanges.OnFinished({this, &ServiceSendChanges::StopTimerIfDone});
}

void ServiceSendChanges::PrepareAndSendChangesSync() {
    _collector.SendChangesSync();
    StopTimerIfDone();
}

void ServiceSendChanges::SetupTimer() {
    // Starting it afresh would let a steady stream of changes put the save off for ever.
    if (!_timerAction.IsRunning()) _timerAction.Start();
}

void ServiceSendChanges::StopTimerIfDone() {
    if (!_collector.HasChangesToSend()) _timerAction.Stop();
}

void ControllerSendChanges::FinalizeAppPause(bool paused) {
    if (paused) _service.PrepareAndSendChangesSync();
}

void ControllerSendChanges::FinalizeAppFocus(bool focused) {
    // The flag has the opposite sense to that of a pause: false is the moment to save.
    if (!focused) _service.PrepareAndSendChangesSync();
}

void ControllerSendChanges::FinalizeAppQuit() {
    _service.PrepareAndSendChangesSync();
}

}  // namespace jigsaw::inline storage
