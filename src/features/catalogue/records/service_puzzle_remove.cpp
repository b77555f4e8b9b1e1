/*
 * Takes levels off one of the player's lists by resetting the progress that puts them there and
 * then hiding them. The service runs each level through the handlers whose mode matches, and
 * raises one event after the last level. Every handler here works alike: it goes through the
 * level's saved progress states, changes those that belong to its list, writes them back and hides
 * the level.
 */
#include "features/catalogue/records/service_puzzle_remove.hpp"

#include "engine/di/container.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"
#include "levels/service_level_progress.hpp"
#include "puzzle/state/service_puzzle_state.hpp"

namespace jigsaw::inline features {
namespace {

class HandlerPuzzleRemoveInProgress final : public IHandlerPuzzleRemove {
public:
    HandlerPuzzleRemoveInProgress(IServicePuzzleState& boards, IServiceLevelProgress& progress)
        : _boards(boards), _progress(progress) {}

    std::string_view KeyMode() const override { return KeyModeRemovePuzzles::RemoveInProgress; }

    void RemovePuzzle(const ModelLevel& level) override {
        // The saved boards go together with the progress, for every state of the level and not
        // only for those reset below.
        _boards.RemoveAllStatesPuzzle(level.id);
        for (StateLevelProgress state : _progress.GetAllStatesProgress(level.id)) {
            // Skipped only when both are zero: a state with no progress but 40 seconds on the
            // clock is still reset.
            if (state.progress == 0 && state.timeSec == 0) continue;
            state.ClearRun();
            // The loop variable is a copy, so a change counts only once it is written back. The
            // same holds in the other handlers.
            _progress.SetStateProgress(level.id, state);
        }
        // Outside the loop, so a level is hidden even when none of its states needed a reset.
        _progress.SetStateHidden(level.id, true);
    }

private:
    IServicePuzzleState& _boards;
    IServiceLevelProgress& _progress;
};

class HandlerPuzzleRemoveCompleted final : public IHandlerPuzzleRemove {
public:
    explicit HandlerPuzzleRemoveCompleted(IServiceLevelProgress& progress) : _progress(progress) {}

    std::string_view KeyMode() const override { return KeyModeRemovePuzzles::RemoveCompleted; }

    void RemovePuzzle(const ModelLevel& level) override {
        for (StateLevelProgress state : _progress.GetAllStatesProgress(level.id)) {
            if (!state.everCompleted) continue;
            // Both completion flags are dropped; the other fields of the state are written back as
            // they were.
            state.everCompleted = false;
            state.completedCurrent = false;
            _progress.SetStateProgress(level.id, state);
        }
        _progress.SetStateHidden(level.id, true);
    }

private:
    IServiceLevelProgress& _progress;
};

class HandlerPuzzleRemoveNotStarted final : public IHandlerPuzzleRemove {
public:
    HandlerPuzzleRemoveNotStarted(IServiceLevelProgress& progress, IConditionLevelStateNotStarted& notStarted)
        : _progress(progress), _notStarted(notStarted) {}

    std::string_view KeyMode() const override { return KeyModeRemovePuzzles::RemoveNotStarted; }

    void RemovePuzzle(const ModelLevel& level) override {
        for (StateLevelProgress state : _progress.GetAllStatesProgress(level.id)) {
            // The shared condition decides what counts as not started, so this handler holds no
            // rule of its own for it.
            if (!_notStarted.IsSatisfiedBy(state)) continue;
            state.clearedState = false;
            _progress.SetStateProgress(level.id, state);
        }
        _progress.SetStateHidden(level.id, true);
    }

private:
    IServiceLevelProgress& _progress;
    IConditionLevelStateNotStarted& _notStarted;
};

}  // namespace

void ServicePuzzleRemove::RemoveLevels(std::string_view modeRemove, const std::vector<ModelLevel>& levels) {
    for (const ModelLevel& level : levels) {
        for (IHandlerPuzzleRemove* handler : _handlers) {
            const std::string_view mode = handler->KeyMode();
            // A mode that no handler answers to changes no level, and the event below is still
            // raised.
            if (mode == modeRemove || mode == KeyModeRemovePuzzles::All) handler->RemovePuzzle(level);
        }
    }
    // Raised after the loops, so a subscriber that reads the lists finds every level already
    // handled.
    _eventBus.Raise(EventLevelsRemoved{});
}

void InstallerLevelRemovePuzzles::InstallBindings(Container& container) {
    container.Bind<ServicePuzzleRemove>().As<IServicePuzzleRemove>();
    // The service takes its handlers as a list of this interface, so a further mode needs a
    // handler and a binding, with no change to the service.
    container.Bind<HandlerPuzzleRemoveInProgress>().As<IHandlerPuzzleRemove>();
    container.Bind<HandlerPuzzleRemoveCompleted>().As<IHandlerPuzzleRemove>();
    container.Bind<HandlerPuzzleRemoveNotStarted>().As<IHandlerPuzzleRemove>();
}

}  // namespace jigsaw::inline features
