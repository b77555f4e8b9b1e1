// The dialog that pays the coins of a step of the assembly. The coins are paid as it opens; its balance shows
// the old amount until the claim has run for a while.
#pragma once

#include <string>

#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline services {
class IServiceLocalization;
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

    const std::string& KeyActionClaim() const { return keyActionClaim; }
    const ConfigCoinsAnimationStepReward& CoinsAnimationStepReward() const {
        return configCoinsAnimationStepReward;
    }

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

/// "You completed {0}%" of the context's `ComponentContextPuzzleProgress`, which it requires.
class ProviderLabelPuzzleProgress final : public IProviderLabelValueString {
public:
    /// The highest share shown, so that the label never says 100 before the end.
    static constexpr float SpecialProgress = 0.99f;
    static constexpr float PercentFloat2Int = 100;

    explicit ProviderLabelPuzzleProgress(IServiceLocalization& serviceLocalization)
        : _localization(serviceLocalization) {}

    /// The whole percentage shown.
    static int GetProgress(const IContextViewModel& context);
    std::string GetValue(const IContextViewModel& context, IViewModelWidget& viewModel) override;

private:
    IServiceLocalization& _localization;
};

/// The progress label that both part-completed dialogs show.
struct InstallerUiPartCompletedCore : FeatureInstaller<InstallerUiPartCompletedCore> {
    void InstallBindings(Container& container);
};

/// The command, with the dialog's configuration and the look of its row of steps.
struct InstallerCommandShowDialogPartCompletedReward
    : FeatureInstaller<InstallerCommandShowDialogPartCompletedReward> {
    void InstallBindings(Container& container);
};

/// The claim, the step reward label and the row of steps.
struct InstallerDialogPartCompletedReward : FeatureInstaller<InstallerDialogPartCompletedReward> {
    void InstallBindings(Container& container);
};

/// The icons, colour and template of each step of the row.
struct InstallerDialogPartCompletedRewardUIResources
    : FeatureInstaller<InstallerDialogPartCompletedRewardUIResources> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
