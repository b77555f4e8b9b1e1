#include "puzzle/state/service_puzzle_state.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline puzzle {
namespace {

auto HasConfigurationOf(const OptionsSetupPuzzle& options) {
    return [&options](const StatePuzzle& state) {
        return ExtensionsPuzzleState::IsWithConfiguration(state, options);
    };
}

auto HasSameConfigurationAs(const StatePuzzle& other) {
    return [&other](const StatePuzzle& state) {
        return ExtensionsPuzzleState::IsWithSameConfiguration(state, other);
    };
}

class ServicePuzzleState final : public IServicePuzzleState {
public:
    explicit ServicePuzzleState(IStorage<ContainerStatesPuzzles>& storage) : _storage(storage) {}

    StatePuzzle GetStatePuzzle(std::string_view levelId, const OptionsSetupPuzzle& options) const override {
        const auto record = _storage.Find(levelId);
        if (!record) return {};
        const auto saved = std::ranges::find_if(record->statesPuzzles, HasConfigurationOf(options));
        return saved == record->statesPuzzles.end() ? StatePuzzle{} : *saved;
    }

    void SetStatePuzzle(std::string_view levelId, StatePuzzle state) override {
        ContainerStatesPuzzles record = _storage.Get(levelId);
        const auto saved = std::ranges::find_if(record.statesPuzzles, HasSameConfigurationAs(state));
        if (saved == record.statesPuzzles.end()) {
            record.statesPuzzles.push_back(std::move(state));
        } else {
            *saved = std::move(state);
        }
        _storage.Set(levelId, std::move(record));
    }

    void RemoveStatePuzzle(std::string_view levelId, const OptionsSetupPuzzle& options) override {
        ContainerStatesPuzzles record = _storage.Get(levelId);
        std::erase_if(record.statesPuzzles, HasConfigurationOf(options));
        if (record.statesPuzzles.empty()) {
            _storage.Remove(levelId);
        } else {
            _storage.Set(levelId, std::move(record));
        }
    }

    std::vector<std::string> GetContainedLevelsIds() const override { return _storage.Keys(); }
    void RemoveAllStatesPuzzle(std::string_view levelId) override { _storage.Remove(levelId); }

private:
    IStorage<ContainerStatesPuzzles>& _storage;
};

}  // namespace

bool ExtensionsPuzzleState::IsWithSameConfiguration(const StatePuzzle& state, const StatePuzzle& other) {
    return IsWithConfiguration(state, other.cuttingId, other.modeRotation);
}

bool ExtensionsPuzzleState::IsWithConfiguration(const StatePuzzle& state, const OptionsSetupPuzzle& options) {
    return IsWithConfiguration(state, options.cuttingId, options.modeRotation);
}

bool ExtensionsPuzzleState::IsWithConfiguration(const StatePuzzle& state, std::string_view cuttingId,
                                                bool modeRotation) {
    return state.cuttingId == cuttingId && state.modeRotation == modeRotation;
}

// The names below are those of the saved file.

void ComponentPuzzleOrderInitial::Describe(Fields<ComponentPuzzleOrderInitial>& fields) {
    fields("o", &ComponentPuzzleOrderInitial::order);
}

void ComponentPositionAssembly::Describe(Fields<ComponentPositionAssembly>& fields) {
    fields("p", &ComponentPositionAssembly::positionAssembly);
}

void ComponentInputZoneContainedIn::Describe(Fields<ComponentInputZoneContainedIn>& fields) {
    fields("z", &ComponentInputZoneContainedIn::zoneId);
}

void ComponentPuzzleIndexSort::Describe(Fields<ComponentPuzzleIndexSort>& fields) {
    fields("is", &ComponentPuzzleIndexSort::indexSort);
}

void ComponentPuzzleRotation::Describe(Fields<ComponentPuzzleRotation>& fields) {
    fields("r", &ComponentPuzzleRotation::rotation);
}

void ComponentPuzzleShuffleGroupIndex::Describe(Fields<ComponentPuzzleShuffleGroupIndex>& fields) {
    fields("Value", &ComponentPuzzleShuffleGroupIndex::Value);
}

void StatePuzzlePiece::Describe(Fields<StatePuzzlePiece>& fields) {
    fields("o", &StatePuzzlePiece::componentOrderInitial);
    fields("p", &StatePuzzlePiece::componentPositionAssembly);
    fields("z", &StatePuzzlePiece::componentInputZoneContainedIn);
    fields("is", &StatePuzzlePiece::componentPuzzleIndexSort);
    fields("r", &StatePuzzlePiece::componentPuzzleRotation);
    fields("gi", &StatePuzzlePiece::ComponentPuzzleShuffleGroupIndex);
}

void StatePuzzle::Describe(Fields<StatePuzzle>& fields) {
    fields("id", &StatePuzzle::cuttingId);
    fields("r", &StatePuzzle::modeRotation);
    fields("s", &StatePuzzle::statesPieces);
}

void ContainerStatesPuzzles::Describe(Fields<ContainerStatesPuzzles>& fields) {
    fields("s", &ContainerStatesPuzzles::statesPuzzles);
}

void InstallerLevelPuzzleState::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateInFile<ContainerStatesPuzzles>(container,
                                                                           KeyPuzzleStateStorage::FileName);
    container.Bind<ServicePuzzleState>().As<IServicePuzzleState>();
}

}  // namespace jigsaw::inline puzzle
