// The coins that finishing each step of an assembly pays: what the start screen shows and the game pays.
#pragma once

#include "engine/reflect/describe.hpp"
#include "features/wallet/coin_amount.hpp"
#include "levels/options_setup_puzzle.hpp"

namespace jigsaw::inline features {

struct ModelStepReward {
    CoinAmount coins;

    static void Describe(Fields<ModelStepReward>& fields);
};

/// The coins that all steps of a full assembly pay.
class IServiceRewardPartComplete {
public:
    virtual ~IServiceRewardPartComplete() = default;
    virtual ModelStepReward GetModelStepReward(const OptionsSetupPuzzle& options) const = 0;
};

}  // namespace jigsaw::inline features
