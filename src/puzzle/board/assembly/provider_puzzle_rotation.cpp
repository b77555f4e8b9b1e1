/*
 * Decides whether rotation mode is on offer and supplies the angles that pieces may take. The
 * provider leaves the first question to a condition over the config and the number of completed
 * levels, and answers the rest from a fixed table of quarter turns.
 */
#include "puzzle/board/assembly/provider_puzzle_rotation.hpp"

#include <algorithm>
#include <array>

#include "app/support/random_selection.hpp"
#include "app/values/provider_value.hpp"
#include "engine/di/container.hpp"
#include "events/conditions/condition.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "services/device/provider_count_levels_completed.hpp"

namespace jigsaw::inline puzzle {
namespace {

class ConditionPuzzleRotation final : public Condition<> {
public:
    ConditionPuzzleRotation(IProviderValue<ConfigScreenGame>& providerValueConfig,
                            IProviderCountLevelsCompleted& levelsCompleted)
        : _config(providerValueConfig), _levelsCompleted(levelsCompleted) {}

    bool IsSatisfied() const override {
        // Read anew at each call, so a changed config counts from the next check. With
        // minLevelsCompleted at 5, four levels are too few and five are enough.
        const ConfigPuzzleRotation config = _config.Value().configRotation;
        return config.active &&
               _levelsCompleted.GetCountLevelsCompletedOverall() >= config.minLevelsCompleted;
    }

private:
    IProviderValue<ConfigScreenGame>& _config;
    IProviderCountLevelsCompleted& _levelsCompleted;
};

class ProviderPuzzleRotation final : public IProviderPuzzleRotation {
public:
    explicit ProviderPuzzleRotation(ICondition<>& conditionAvailable)
        : _conditionAvailable(conditionAvailable) {}

    bool IsRotationAvailable() const override { return _conditionAvailable.IsSatisfied(); }

    int GetRotationNextCycled(float rotation) const override {
        // Searches from the largest angle down for the first one not above the rotation: 100
        // counts as 90. A negative rotation finds none and counts as 270, so -90 leads on to 180.
        const auto reached = std::find_if(Rotations.rbegin(), Rotations.rend(),
                                          [&](int angle) { return static_cast<float>(angle) <= rotation; });
        const int current = reached == Rotations.rend() ? Rotations.back() : *reached;
        // Adding 270 steps back by 90 without going below zero: 0 gives 270, and 90 gives 360,
        // which wraps to 0.
        return (current + 270) % 360;
    }

    int GetRandomRotation() const override { return ListExtensions::Random(Rotations); }

private:
    // Must stay in ascending order, as the backward search and its fallback to the last entry rely
    // on it.
    static constexpr std::array Rotations{0, 90, 180, 270};

    ICondition<>& _conditionAvailable;
};

}  // namespace

void InstallerPuzzleRotation::InstallBindings(Container& container) {
    container.Bind<ConditionPuzzleRotation>().As<ICondition<>>().OnlyFor<ProviderPuzzleRotation>();
    container.Bind<ProviderPuzzleRotation>().As<IProviderPuzzleRotation>();
}

}  // namespace jigsaw::inline puzzle
