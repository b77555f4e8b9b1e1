// When saves are written: every half second while anything changes, and at once on pause, loss of focus and
// quit.
#pragma once

#include <exception>
#include <string>

#include "engine/core/event.hpp"
#include "engine/core/locked_collections.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/subscription.hpp"
#include "engine/core/time_span.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/task/task.hpp"
#include "events/startup/app_life_cycle_listeners.hpp"
#include "events/timers/timer_action.hpp"
#include "storage/files/writer_saves.hpp"

namespace jigsaw::inline storage {

class IDocumentStored;
class WriterSaves;

/// Where the documents report their changes, and what writes them.
class ICollectorDocumentsChanges {
public:
    virtual ~ICollectorDocumentsChanges() = default;

    Event<> OnAddedChanges;
    /// Apart from those that a pass has taken, and including those that wait to be tried again.
    virtual bool HasChangesToSend() const = 0;
    virtual void AddDocumentChange(IDocumentStored& document) = 0;
    /// Moves the documents changed so far whose turn it is to those that the next pass saves.
    virtual void PrepareChangesToSend() = 0;
    /// Saves the documents moved to be sent, as one pass. One pass at a time.
    virtual Task<> SendChangesAsync() = 0;
    /// Saves every changed document, those whose save failed included, before it returns.
    virtual void SendChangesSync() = 0;

    /// A main file that was on the disk has gone, not deleted by the game: the data folder, say, while the
    /// game runs. Every document is then to be written again, since only changes are.
    Event<> OnFilesVanished;
    /// For a data folder whose lock has gone: answers whether the documents are to be written again.
    virtual bool RecoverFolder() = 0;
};

/// Knows which documents differ from their files, and saves them in passes.
///
/// Every `Set` made before a pass begins lands on the disk in that pass, and the pass lands as one step:
/// after a kill at any instant, the next start has the new texts of all of the pass's documents or of none
/// (`WriterSaves` says how). So a flow that changes several documents sets them all in one frame, and they
/// are kept or lost together.
///
/// A document that fails holds up no other and stays changed. The timed passes try it again after 0.5 s,
/// then after twice as long each time, up to 30 s, and meanwhile put its newest text in the journal alone; a
/// pass at pause, loss of focus or quit tries it at once.
class CollectorDocumentsChanges final : public ICollectorDocumentsChanges, public Owner {
public:
    explicit CollectorDocumentsChanges(WriterSaves& writer) : _writer(writer) {}

    bool HasChangesToSend() const override { return !_documentsChanged.IsEmpty(); }
    void AddDocumentChange(IDocumentStored& document) override;
    /// A document whose save failed waits for its turn.
    void PrepareChangesToSend() override;
    /// One pass on the writer.
    Task<> SendChangesAsync() override;
    void SendChangesSync() override;

    /// For a data folder whose lock has gone, with the folder say: takes the lock again and has every
    /// document written again, as each pass does before it writes. Answers whether they are now to be
    /// written. Once another game has taken the folder, nothing more is written to it, and the game ends
    /// with one line that tells its player why.
    bool RecoverFolder() override;

private:
    struct Retry {
        int passDue = 0;
        int passesDelay = 0;
    };

    /// With `includeWaiting`, also those whose save failed and whose turn it is not yet.
    void MoveChangesToSend(bool includeWaiting);
    /// Answers the documents to finish, in the order of their saves, which those that wait follow. Those that
    /// cannot be turned into text are done.
    std::vector<IDocumentStored*> PrepareSaves(std::vector<SaveOfFile>& saves);
    void FinishSaves(const std::vector<IDocumentStored*>& documents, const std::vector<ResultSave>& results);
    void FinishSave(IDocumentStored& document, bool saved);
    /// Answers whether files had vanished, after it has had them written again.
    bool RecoverVanished(bool isLookingNow);
    /// Answers false when another game has taken the folder meanwhile.
    bool RenewLock();
    void WriteAllAgain();
    void StopWriting(const std::exception& reason);

    WriterSaves& _writer;
    SynchronizedHashSet<IDocumentStored*> _documentsChanged;
    SynchronizedHashSet<IDocumentStored*> _documentsToSend;
    OrderedMap<IDocumentStored*, Retry> _retries;
    int _passes = 0;
    bool _isStopped = false;
    /// Why the lock could not be taken again, until it is: logged once.
    std::string _lockFault;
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
    /// The timer's period: the first pass starts this long after the first change.
    static inline const TimeSpan Cooldown = TimeSpan::FromSeconds(0.5);

    explicit ServiceSendChanges(ICollectorDocumentsChanges& collector);

    void Initialize() override;
    void PrepareAndSendChangesAsync() override;
    void PrepareAndSendChangesSync() override;
    bool HasChangesToSend() const { return _collectorDocumentsChanges.HasChangesToSend(); }

private:
    /// A pass of the collector, with what it throws logged; the timer stops once nothing is left to save.
    Task<> SendChangesAsync();
    void SendChangesSync();
    void SetupTimer();
    void StopTimerIfDone();
    /// Every second, also while paused: the folder can vanish while nothing changes.
    void WatchFolder();

    ICollectorDocumentsChanges& _collectorDocumentsChanges;
    TimerAction _timerAction;
    Task<> _taskSendChanges;
    Subscription _watchFolder;
    double _nextLookSec = 0;
};

/// The finalizers save, so that the listeners have stored what they hold by then. Pausing saves, resuming
/// does not.
class ControllerSendChangesAppPause final : public IFinalizerAppPause {
public:
    explicit ControllerSendChangesAppPause(IServiceSendChanges& serviceSendChanges)
        : _serviceSendChanges(serviceSendChanges) {}

    void FinalizeAppPause(bool paused) override;

private:
    IServiceSendChanges& _serviceSendChanges;
};

/// Losing the focus saves, gaining it does not.
class ControllerSendChangesAppFocus final : public IFinalizerAppFocus {
public:
    explicit ControllerSendChangesAppFocus(IServiceSendChanges& serviceSendChanges)
        : _serviceSendChanges(serviceSendChanges) {}

    void FinalizeAppFocus(bool focused) override;

private:
    IServiceSendChanges& _serviceSendChanges;
};

class ControllerSendChangesAppQuit final : public IFinalizerAppQuit {
public:
    explicit ControllerSendChangesAppQuit(IServiceSendChanges& serviceSendChanges)
        : _serviceSendChanges(serviceSendChanges) {}

    void FinalizeAppQuit() override;

private:
    IServiceSendChanges& _serviceSendChanges;
};

}  // namespace jigsaw::inline storage
