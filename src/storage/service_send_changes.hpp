// When saves are written: every half second while anything changes, and at once on pause, loss of focus and
// quit.
#pragma once

#include "app/startup/app_life_cycle_listeners.hpp"
#include "app/timers/timer_action.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline storage {

class DocumentStoredFile;

/// Knows which documents differ from their files. A save that fails is logged, holds up no other, and leaves
/// its document changed.
class CollectorDocumentsChanges final : public Owner {
public:
    void AddDocumentChange(DocumentStoredFile& document);

    /// Apart from those that a pass has taken.
    bool HasChangesToSend() const { return !_documentsChanged.empty(); }

    /// Saves the documents changed so far, one after another. One pass at a time.
    Task<> SendChangesAsync();

    /// Also saves what a running pass has taken and not yet finished.
    void SendChangesSync();

    Event<> OnAddedChanges;

private:
    void PrepareChangesToSend();
    void FinishSave(DocumentStoredFile& document, bool saved);

    OrderedSet<DocumentStoredFile*> _documentsChanged;
    OrderedSet<DocumentStoredFile*> _documentsToSend;
};

class IServiceSendChanges {
public:
    virtual ~IServiceSendChanges() = default;

    /// Starts a background pass, unless one is running.
    virtual void PrepareAndSendChangesAsync() = 0;

    /// Returns when every change is on the disk, or has failed to get there.
    virtual void PrepareAndSendChangesSync() = 0;
};

class ServiceSendChanges final : public IServiceSendChanges, public IInitializable, public Owner {
public:
    explicit ServiceSendChanges(CollectorDocumentsChanges& collector);

    void Initialize() override;
    void PrepareAndSendChangesAsync() override;
    void PrepareAndSendChangesSync() override;

private:
    void SetupTimer();
    void StopTimerIfDone();

    CollectorDocumentsChanges& _collector;
    TimerAction _timerAction;
    Task<> _taskSendChanges;
};

/// A finalizer, so that the listeners have stored what they hold by the time it saves.
class ControllerSendChanges final : public IFinalizerAppPause,
                                    public IFinalizerAppFocus,
                                    public IFinalizerAppQuit {
public:
    explicit ControllerSendChanges(IServiceSendChanges& service) : _service(service) {}

    void FinalizeAppPause(bool paused) override;
    void FinalizeAppFocus(bool focused) override;
    void FinalizeAppQuit() override;

private:
    IServiceSendChanges& _service;
};

}  // namespace jigsaw::inline storage
