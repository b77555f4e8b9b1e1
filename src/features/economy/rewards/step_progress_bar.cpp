/*
 * Builds the view models of a reward track's steps and sizes the elements inside them. The
 * progress bar builder copies the track's configuration from the parent's context into the item's,
 * then lets each context builder add to it, and only then builds the widget. One such builder
 * picks coin and bar sizes by device type and number of steps. When the finished view model
 * reaches the view, a module there looks up its element's size and applies it to a transform.
 */
#include "features/economy/rewards/step_progress_bar.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/rect_transform.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline features {

// Each axis has its own switch: x and y count only while their override flag is set.
void ConfigItemSize::Describe(Fields<ConfigItemSize>& fields) {
    fields("overrideX", &ConfigItemSize::overrideX);
    fields("x", &ConfigItemSize::x);
    fields("overrideY", &ConfigItemSize::overrideY);
    fields("y", &ConfigItemSize::y);
}

void ConfigElementsSizes::Describe(Fields<ConfigElementsSizes>& fields) {
    fields("coinSize", &ConfigElementsSizes::coinSize);
    fields("barSize", &ConfigElementsSizes::barSize);
}

void ConfigItemIcon::Describe(Fields<ConfigItemIcon>& fields) {
    fields("icon", &ConfigItemIcon::icon);
}

void ConfigItemColor::Describe(Fields<ConfigItemColor>& fields) {
    fields("color", &ConfigItemColor::color);
}

void ContainerConfigUiStepReward::Describe(Fields<ContainerConfigUiStepReward>& fields) {
    fields("coins", &ContainerConfigUiStepReward::coins);
    fields("progress", &ContainerConfigUiStepReward::progress);
    fields("colors", &ContainerConfigUiStepReward::colors);
    fields("mapElementsSizes", &ContainerConfigUiStepReward::mapElementsSizes);
    fields("defaultListItemView", &ContainerConfigUiStepReward::defaultListItemView);
    fields("animatedListItemView", &ContainerConfigUiStepReward::animatedListItemView);
}

void ContainerConfigPartCompletedRewardItems::Describe(
    Fields<ContainerConfigPartCompletedRewardItems>& fields) {
    fields("config", &ContainerConfigPartCompletedRewardItems::config);
}

JIGSAW_TYPE(ContainerConfigPartCompletedRewardItems);

// With sizes under 3 and 6, a track of 2 steps gets no override, 3 to 5 steps get the first size,
// and 6 or more the second.
ConfigItemSize TargetSize(const std::map<int, ConfigItemSize>& sizes, int stepsCount) {
    ConfigItemSize size;
    for (const auto& [fromSteps, sizeFrom] : sizes) {
        // The map runs through its keys in ascending order, so the first key above the count ends
        // the search and the last size taken is the closest one from below.
        if (fromSteps > stepsCount) break;
        size = sizeFrom;
    }
    return size;
}

namespace {

class BuilderViewModelStepProgressbar final : public IBuilderViewModelProgressbar {
public:
    BuilderViewModelStepProgressbar(IBuilderViewModelWidget& builder,
                                    std::vector<IBuilderViewModelContextStepProgressBarItem*> builders)
        : _builder(builder), _builders(std::move(builders)) {}

    ViewModelPtr CreateViewModel(const ModelItemStepReward& model, const ConfigViewModelPtr& config,
                                 IViewModelWidget& viewModelParent, ContextPtr context) override {
        // A caller with nothing to add may pass no context, and the item then gets a fresh one.
        if (!context) context = std::make_shared<ContextViewModel>();
        const ContextPtr& parentContext = viewModelParent.Context();
        std::optional<ComponentContextConfigUiStepReward> track =
            parentContext ? parentContext->TryGetComponent<ComponentContextConfigUiStepReward>()
                          : std::nullopt;
        // The item then goes without icons, colours or sizes, and keeps the look that its view was made with.
        if (!track) RirEreruv::Exception("Can't find ComponentContextConfigUiStepReward");
        // Must come before the loop below, since the size builder reads the track from this
        // context. An empty one is added even when the parent has none, so that the builders still
        // find the component.
        context->AddComponent(track.value_or(ComponentContextConfigUiStepReward{}));

        // Stands in for a missing config, because the builders take a reference and can't be given
        // null. It is static and shared by all items.
        static const ConfigViewModelWidgetAsset none;
        for (IBuilderViewModelContextStepProgressBarItem* builder : _builders)
            builder->BuildContext(*context, model, config ? *config : none);
        // The context is moved away here, so everything that has to be in it must be added
        // earlier. The widget builder still gets the original config, which may be null.
        return _builder.Build(std::move(context), config, &viewModelParent);
    }

private:
    IBuilderViewModelWidget& _builder;
    std::vector<IBuilderViewModelContextStepProgressBarItem*> _builders;
};

class BuilderContextStepProgressBarItemElementSize final
    : public IBuilderViewModelContextStepProgressBarItem {
public:
    explicit BuilderContextStepProgressBarItemElementSize(IProviderDeviceType& deviceType)
        : _deviceType(deviceType) {}

    void BuildContext(IContextViewModel& context, const ModelItemStepReward& model,
                      const IConfigViewModelWidget&) override {
        // This must stay a named local: the sizes pointer below points into it and would dangle if
        // it came from a temporary.
        const auto track = context.GetComponent<ComponentContextConfigUiStepReward>();
        const ConfigElementsSizes* sizes =
            track.ContainerConfigUiStepReward.mapElementsSizes.TryGet(_deviceType.GetDeviceType());
        // A device type without an entry leaves the component out, and the module then leaves its
        // targets as they are.
        if (!sizes) return;
        ComponentContextElementsSizes elements;
        // An entry is stored even when no key fits the number of steps; it overrides neither axis,
        // so applying it changes nothing.
        elements.Sizes[KeyElementSize::Coin] = TargetSize(sizes->coinSize, model.StepsCount);
        elements.Sizes[KeyElementSize::Bar] = TargetSize(sizes->barSize, model.StepsCount);
        context.AddComponent(std::move(elements));
    }

private:
    IProviderDeviceType& _deviceType;
};

/// Gives `target` the size that the item's context holds for the element `id`.
class ModuleStepReward final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleStepReward>& fields) {
        fields("id", &ModuleStepReward::id).Required();
        fields("target", &ModuleStepReward::target).Required();
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        // Anything missing, from the view model to the size for this id, ends the call quietly
        // with the target's size untouched.
        if (!viewModel || !viewModel->Context() || !target) return;
        const auto elements = viewModel->Context()->TryGetComponent<ComponentContextElementsSizes>();
        if (!elements) return;
        const ConfigItemSize* size = elements->Sizes.TryGet(id.value);
        if (!size) return;
        // An axis without an override keeps its present length: a target of 80 by 60 with only x
        // overridden to 100 becomes 100 by 60.
        const Vector2 current = target->Size();
        target->SetSize({size->overrideX ? size->x : current.x, size->overrideY ? size->y : current.y});
    }

    // The size isn't put back. If the view is given another item, an axis that the new size
    // doesn't override keeps what the earlier item set.
    void CleanupViewModel() override {}

    ValueTextDropdown id;
    Handle<RectTransform> target;
};

JIGSAW_TYPE(ModuleStepReward);

}  // namespace

void InstallerStepProgressBar::InstallBindings(Container& container) {
    container.Bind<BuilderContextStepProgressBarItemElementSize>()
        .As<IBuilderViewModelContextStepProgressBarItem>();
    container.Bind<BuilderViewModelStepProgressbar>().As<IBuilderViewModelProgressbar>();
}

}  // namespace jigsaw::inline features
