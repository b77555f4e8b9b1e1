/*
 * Starts one set-up of a level over in a fixed sequence: the saved board is removed, the progress
 * record is reset and written back, and then the level as a whole is stamped as used and shown
 * again.
 */
#include "features/catalogue/records/command_clear_level_progress.hpp"

#include "app/time/provider_time.hpp"
#include "engine/di/container.hpp"
#include "features/catalogue/records/service_level_usage.hpp"
#include "levels/service_level_progress.hpp"
#include "puzzle/state/service_puzzle_state.hpp"

namespace jigsaw::inline features {
namespace {

class CommandClearLevelProgress final : public ICommandClearLevelProgress {
public:
    CommandClearLevelProgress(IServiceLevelProgress& progress, IServiceLevelUsage& usage, IProviderTime& time,
                              IServicePuzzleState& boards)
        : _progress(progress), _usage(usage), _time(time), _boards(boards) {}

    void ClearStatePuzzleInProgress(std::string_view levelId, const OptionsSetupPuzzle& options) override {
        _boards.RemoveStatePuzzle(levelId, options);

        // The state is a local copy, so ClearRun takes effect only through the SetStateProgress
        // call after it. That call gets no options, so the set-up has to be told from the state
        // itself.
        StateLevelProgress state = _progress.GetStateProgress(levelId, options);
        state.ClearRun();
        _progress.SetStateProgress(levelId, state);

        // Usage time and the hidden flag go by level id without the options, so they concern the
        // level and not just the cleared set-up.
        _usage.SetLevelUsage(KeyLevelUsage::UsageUnlocked, levelId, _time.GetTimeNow());
        _progress.SetStateHidden(levelId, false);
    }

private:
    IServiceLevelProgress& _progress;
    IServiceLevelUsage& _usage;
    IProviderTime& _time;
    IServicePuzzleState& _boards;
};

}  // namespace

void InstallerLevelProgressClear::InstallBindings(Container& container) {
    container.Bind<CommandClearLevelProgress>().As<ICommandClearLevelProgress>();
}

}  // namespace jigsaw::inline features
