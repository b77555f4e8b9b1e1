/*
 * Ties a step's coin reward to the name "coins" that the reflection layer uses.
 */
#include "features/economy/puzzle_reward/reward_part_completed.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline features {

void ModelStepReward::Describe(Fields<ModelStepReward>& fields) {
    fields("coins", &ModelStepReward::coins);
}

}  // namespace jigsaw::inline features
