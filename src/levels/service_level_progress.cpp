/*
 * Keeps one record for each level, with its saved puzzle states and a hidden flag, and answers for
 * it through two layers. Callers use the outer service, which hands the work on to the state
 * service. That one reads a level's whole record from storage, changes a copy and writes the whole
 * record back, so a writer must carry over the part it does not mean to change. Reads return
 * copies: changing one saves nothing until it is set again.
 */
#include "levels/service_level_progress.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline levels {

void ContainerStateLevelProgresses::Describe(Fields<ContainerStateLevelProgresses>& fields) {
    fields("s", &ContainerStateLevelProgresses::statesPuzzles);
    fields("h", &ContainerStateLevelProgresses::hidden);
}

StateLevelProgress ServiceLevelProgressState::GetStatePuzzle(std::string_view levelId,
                                                             const OptionsSetupPuzzle& options) const {
    const std::vector<StateLevelProgress> states = GetAllStatesProgress(levelId);
    const auto saved = std::ranges::find_if(states, [&](const auto& state) {
        return ExtensionsLevelConfiguration::IsWithConfiguration(state, options);
    });
    // A saved state that counts as empty is passed over like a missing one. The fresh state
    // carries the cutting and rotation of the set-up, so that saving it later lands on the same
    // set-up.
    if (saved != states.end() && !saved->IsEmpty()) return *saved;
    return {.cuttingId = options.cuttingId, .modeRotation = options.modeRotation};
}

std::vector<StateLevelProgress> ServiceLevelProgressState::GetAllStatesProgress(
    std::string_view levelId) const {
    return _storage.Get(levelId).statesPuzzles;
}

void ServiceLevelProgressState::SetStatePuzzle(std::string_view levelId, const StateLevelProgress& state) {
    ContainerStateLevelProgresses record = _storage.Get(levelId);
    std::vector<StateLevelProgress>& states = record.statesPuzzles;
    const auto sameSetup = [&](const StateLevelProgress& other) {
        return ExtensionsLevelConfiguration::IsWithSameConfiguration(other, state);
    };

    // An empty state erases the entry of its set-up, and erasing what was never saved leaves the
    // list as it was. A known set-up is overwritten in place and keeps its position. Only an
    // unknown one is appended, which keeps the set-ups unique.
    if (state.IsEmpty()) {
        std::erase_if(states, sameSetup);
    } else if (const auto saved = std::ranges::find_if(states, sameSetup); saved != states.end()) {
        *saved = state;
    } else {
        states.push_back(state);
    }
    _storage.Set(levelId, std::move(record));
}

void ServiceLevelProgressState::RemoveAllStatesLevel(std::string_view levelId) {
    // The new record starts with an empty list, so the flag has to be read and written back with
    // it. Without that a hidden level would lose its flag here.
    _storage.Set(levelId, {.hidden = GetStateHidden(levelId)});
}

void ServiceLevelProgressState::SetStateHidden(std::string_view levelId, bool value) {
    _storage.Set(levelId, {.statesPuzzles = GetAllStatesProgress(levelId), .hidden = value});
}

bool ServiceLevelProgressState::GetStateHidden(std::string_view levelId) const {
    const auto record = _storage.Find(levelId);
    return record && record->hidden;
}

StateLevelProgress ServiceLevelProgress::GetStateProgress(std::string_view levelId,
                                                          const OptionsSetupPuzzle& options) const {
    StateLevelProgress state = _state.GetStatePuzzle(levelId, options);
    if (state.cuttingId.empty()) state.cuttingId = options.cuttingId;
    state.modeRotation = options.modeRotation;
    return state;
}

std::vector<StateLevelProgress> ServiceLevelProgress::GetAllStatesProgress(std::string_view levelId) const {
    return _state.GetAllStatesProgress(levelId);
}

void ServiceLevelProgress::SetStateProgress(std::string_view levelId, const StateLevelProgress& state) {
    _state.SetStatePuzzle(levelId, state);
}

void ServiceLevelProgress::RemoveAllStatesProgress(std::string_view levelId) {
    _state.RemoveAllStatesLevel(levelId);
}

void ServiceLevelProgress::SetStateHidden(std::string_view levelId, bool value) {
    _state.SetStateHidden(levelId, value);
}

bool ServiceLevelProgress::GetStateHidden(std::string_view levelId) const {
    return _state.GetStateHidden(levelId);
}

void InstallerLevelProgress::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateInFile<ContainerStateLevelProgresses>(
        container, KeyLevelsProgressStateStorage::FileName);
    container.Bind<ServiceLevelProgressState>().As<IServiceLevelProgressState>();
    container.Bind<ServiceLevelProgress>().As<IServiceLevelProgress>();
}

}  // namespace jigsaw::inline levels
