#pragma once

#include <optional>

#include "ui/components/image_component.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/widgets/graphics/container_graphics_in_component.hpp"

namespace jigsaw::inline ui {

class ComponentViewModelGraphics;

/// Shows the picture and the colour of its tag. A pass that brings the picture it has does not reload it.
class ComponentGraphics : public ComponentTargetWrapper<ImageComponent>, public IViewGraphics {
public:
    static void Describe(Fields<ComponentGraphics>& fields);

    /// It shows only while its view model has something under its tag.
    bool hideIfNullPassed = false;
    bool unloadOnHideEnd = false;
    /// Off, the old picture stays in sight until the next is there.
    bool unloadOnCleanup = true;
    bool hideGraphicsWhileNoValue = false;
    /// Optional. It shows while there is no picture yet.
    Handle<WindowComponent> viewLoading;
    /// Optional. It shows in place of `viewLoading` once the picture is `secondsUntilUnavailable` late.
    Handle<WindowComponent> viewUnavailable;
    double secondsUntilUnavailable = 5;

    void RemoveGraphics();

    bool NeedsEntry() const override { return !hideIfNullPassed; }
    void CleanupViewModel() override;
    void ApplyGraphics(const IContainerGraphics& graphics) override;
    void SetLoadingViewEnabled(bool value) override;

protected:
    void OnInit() override;
    void OnDeInit() override;
    void OnHideEnd() override;
    bool ShouldUpdate(const ViewModelPtr& viewModel) override;
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

private:
    /// With `hideIfNullPassed`, it shows exactly while its view model has something under its tag.
    void PassActiveView(const ComponentViewModelGraphics* componentGraphics);
    /// Only at a pass, not at an update.
    void UpdateColor(const ComponentViewModelGraphics& componentGraphics);
    void OnUpdated(const std::string& key);

    std::optional<ContainerGraphicsInComponent> _containerGraphicsInComponent;
    bool _keepPictureThroughCleanup = false;
};

}  // namespace jigsaw::inline ui
