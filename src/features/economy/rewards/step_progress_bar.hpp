// The row of steps of a reward track, whose items carry their step, the track's look, and element sizes that
// depend on the device and on the number of steps.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/device/provider_device_type.hpp"
#include "app/support/value_text_dropdown.hpp"
#include "engine/core/color.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/resources/resource.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {

struct ModelItemStepReward {
    bool IsCompleted = false;
    /// The item's place in the row.
    int Index = 0;
    int StepsCount = 0;
    /// The step that the track has reached.
    int StepIndex = 0;
};

struct ComponentContextStep : IComponentContextViewModel {
    int StepIndex = 0;
    int StepsCount = 0;
};

struct ComponentContextStepReward : IComponentContextViewModel {
    int RewardCoins = 0;
};

struct ConfigItemSize {
    bool overrideX = false;
    float x = 0;
    bool overrideY = false;
    float y = 0;

    static void Describe(Fields<ConfigItemSize>& fields);
};

/// Each key is the smallest number of steps from which its size applies.
struct ConfigElementsSizes {
    std::map<int, ConfigItemSize> coinSize;
    std::map<int, ConfigItemSize> barSize;

    static void Describe(Fields<ConfigElementsSizes>& fields);
};

/// The size for `stepsCount` steps; one that overrides nothing below the smallest key.
ConfigItemSize TargetSize(const std::map<int, ConfigItemSize>& sizes, int stepsCount);

struct ConfigItemIcon {
    Resource icon;

    static void Describe(Fields<ConfigItemIcon>& fields);
};

struct ConfigItemColor {
    Color color = Color::White;

    static void Describe(Fields<ConfigItemColor>& fields);
};

struct ContainerConfigUiStepReward {
    OrderedMap<std::string, ConfigItemIcon> coins;
    OrderedMap<std::string, ConfigItemIcon> progress;
    /// By whether the step is completed.
    OrderedMap<bool, ConfigItemColor> colors;
    OrderedMap<WindowSystemDeviceType, ConfigElementsSizes> mapElementsSizes;
    Resource defaultListItemView;
    /// While the step animates.
    Resource animatedListItemView;

    static void Describe(Fields<ContainerConfigUiStepReward>& fields);
};

/// The asset that the screens with a reward track share.
struct ContainerConfigPartCompletedRewardItems {
    ContainerConfigUiStepReward config;

    static void Describe(Fields<ContainerConfigPartCompletedRewardItems>& fields);
};

/// Whoever builds step items puts this into the context of their parent first.
struct ComponentContextConfigUiStepReward : IComponentContextViewModel {
    ContainerConfigUiStepReward ContainerConfigUiStepReward;
};

/// By element id: `KeyElementSize`.
struct ComponentContextElementsSizes : IComponentContextViewModel {
    OrderedMap<std::string, ConfigItemSize> Sizes;
};

struct KeyElementSize {
    static constexpr const char* Coin = "Coin";
    static constexpr const char* Bar = "Bar";
};

/// Adds to a step item's context.
class IBuilderViewModelContextStepProgressBarItem {
public:
    virtual ~IBuilderViewModelContextStepProgressBarItem() = default;
    virtual void BuildContext(IContextViewModel& context, const ModelItemStepReward& model,
                              const IConfigViewModelWidget& config) = 0;
};

class IBuilderViewModelProgressbar {
public:
    virtual ~IBuilderViewModelProgressbar() = default;
    /// Fills `context` for the item and builds it under `viewModelParent`, whose context holds the track's
    /// configuration. The caller owns the result.
    virtual ViewModelPtr CreateViewModel(const ModelItemStepReward& model, const ConfigViewModelPtr& config,
                                         IViewModelWidget& viewModelParent, ContextPtr context) = 0;
};

struct InstallerStepProgressBar : FeatureInstaller<InstallerStepProgressBar> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
