/*
 * Decides when the saved state of a level counts as empty, clears its current run and compares
 * set-ups. The comparisons all end in one test on cutting and rotation, so a further setting that
 * tells set-ups apart belongs in that test.
 */
#include "levels/state_level_progress.hpp"

#include "engine/reflect/serialize.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline levels {

bool StateLevelProgress::IsEmpty() const {
    // Without a cutting the state belongs to no set-up, so it is empty whatever else it holds.
    // `completedCurrent` and `countStartOver` play no part in the decision below.
    if (cuttingId.empty()) return true;
    return !everCompleted && progress == 0 && timeSec == 0 && timeSecLast == 0 && countOpened == 0 &&
           !clearedState && countOpenedLast == 0 && !modeRotation;
}

void StateLevelProgress::ClearRun() {
    progress = 0;
    timeSec = 0;
    countOpened = 0;
    // The flag also keeps the cleared state from counting as empty, as long as it has a cutting.
    // So it can be saved with what earlier runs left, such as `everCompleted` and `timeSecLast`.
    clearedState = true;
    completedCurrent = false;
}

bool ExtensionsLevelConfiguration::IsWithConfiguration(const StateLevelProgress& state,
                                                       const OptionsSetupPuzzle& options) {
    return IsWithConfiguration(state, options.cuttingId, options.modeRotation);
}

bool ExtensionsLevelConfiguration::IsWithConfiguration(const StateLevelProgress& state,
                                                       std::string_view cuttingId, bool modeRotation) {
    return state.cuttingId == cuttingId && state.modeRotation == modeRotation;
}

bool ExtensionsLevelConfiguration::IsWithSameConfiguration(const StateLevelProgress& state,
                                                           const StateLevelProgress& other) {
    return IsWithConfiguration(state, other.cuttingId, other.modeRotation);
}

std::string StateLevelProgress::ToString() const {
    return RirEreruv::Pretty(*this);
}

void StateLevelProgress::Describe(Fields<StateLevelProgress>& fields) {
    fields("id", &StateLevelProgress::cuttingId);
    fields("c", &StateLevelProgress::everCompleted);
    fields("p", &StateLevelProgress::progress);
    fields("t", &StateLevelProgress::timeSec);
    fields("tl", &StateLevelProgress::timeSecLast);
    fields("cs", &StateLevelProgress::clearedState);
    fields("cc", &StateLevelProgress::completedCurrent);
    fields("mr", &StateLevelProgress::modeRotation);
    fields("cso", &StateLevelProgress::countStartOver);
    fields("co", &StateLevelProgress::countOpened);
    fields("col", &StateLevelProgress::countOpenedLast);
}

}  // namespace jigsaw::inline levels
