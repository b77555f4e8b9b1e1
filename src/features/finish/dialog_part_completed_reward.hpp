// The dialog that pays the coins of a step of the assembly. The coins are paid as it opens; its balance shows
// the old amount until the claim has run for a while.
#pragma once

#include <string>

#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct ConfigCoinsAnimationStepReward {
    /// The tag, within the dialog's layout, of the element with the coin particles.
    int keyLayoutElementParticleCoins = 0;
    float timeToApplyRewardSec = 0.5f;
    float timeToCloseSec = 0.5f;

    static void Describe(Fields<ConfigCoinsAnimationStepReward>& fields);
};

struct ConfigShowDialogPartCompletedReward {
    std::string keyActionClaim = "button_claim";
    ConfigCoinsAnimationStepReward configCoinsAnimationStepReward;

    static void Describe(Fields<ConfigShowDialogPartCompletedReward>& fields);
};

/// How much of the picture was done when the step was reached, from 0 to 1.
struct ComponentContextPuzzleProgress : IComponentContextViewModel {
    float Progress = 0;
};

class ICommandShowDialogPartCompletedReward {
public:
    virtual ~ICommandShowDialogPartCompletedReward() = default;
    virtual bool IsReady() const = 0;
    /// Reads the dialog's files a frame apart, the first time, so that its first opening need not stop play
    /// to read them.
    virtual void ReadAhead() = 0;
    /// Shows the coins of the context's step, which were paid as the puzzle passed it. Completes once the
    /// dialog has hidden, and an interstitial that followed it has ended.
    virtual Task<> Show(ConfigShowDialogPartCompletedReward config, ContextPtr context) = 0;
};

/// The whole percentage that a progress label shows: never 100 before the end.
int PercentOfPuzzleProgress(float progress);

/// Into the project's container: the command, its labels and the row of steps.
struct InstallerDialogPartCompletedReward {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
