// Lets a window make way, by an animation of its own, for another that is shown above it.

#include <fmt/format.h>

#include "app/support/rect_layout.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/components/animations_component_module.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// In the window beneath: what its component's first animation state plays towards.
class ModuleAnimationWindowPrevious final : public WindowComponentModule {
public:
    static void Describe(Fields<ModuleAnimationWindowPrevious>& fields) {
        fields("showTargetAnimation", &ModuleAnimationWindowPrevious::_showTargetAnimation);
        fields("hideTargetAnimation", &ModuleAnimationWindowPrevious::_hideTargetAnimation);
    }

    void ShowAnimate() const { Animations().Play(_showTargetAnimation); }
    void HideAnimate() const {
        Animations().Break(0);
        Animations().Play(_hideTargetAnimation);
    }

    /// A window that shows again, from its pool or after it was hidden beneath a dialog, starts where it
    /// comes back to.
    void OnShowBegin() override { Animations().Play(_hideTargetAnimation, {.data = {.immediately = true}}); }

private:
    AnimationsComponentModule& Animations() const {
        if (auto* module = windowComponent->GetModule<AnimationsComponentModule>()) return *module;
        throw NullError(fmt::format("{} has no AnimationsComponentModule",
                                    ExtensionsRectLayout::GetScenePath(windowComponent->Object())));
    }

    AnimationTarget _showTargetAnimation = AnimationTarget::Show;
    AnimationTarget _hideTargetAnimation = AnimationTarget::Hide;
};

/// In the window above. It asks the navigation which window is beneath as it begins to show, and which has
/// the focus once it begins to hide: the one that made way, unless another has been opened over both since,
/// whose own trigger then brings it back. Overlay windows are passed over.
class ModuleTriggerAnimationWindowPrevious final : public WindowComponentModule, public IPassContainer {
public:
    void OnPassContainer(Container& container) override {
        _serviceNavigation = &container.Resolve<IServiceNavigation>();
    }

    void OnShowBegin() override {
        if (!_serviceNavigation) return;
        Animate(_serviceNavigation->GetWindowPrevious(true), &ModuleAnimationWindowPrevious::ShowAnimate);
    }

    void OnHideBegin() override {
        if (!_serviceNavigation) return;
        Animate(_serviceNavigation->GetWindowFocused(true), &ModuleAnimationWindowPrevious::HideAnimate);
    }

private:
    using Modules = PoolList<ModuleAnimationWindowPrevious*>;

    static void Animate(WindowBase* window, void (ModuleAnimationWindowPrevious::*animate)() const) {
        if (!window) return;
        std::shared_ptr<std::vector<ModuleAnimationWindowPrevious*>> modules = FindModules(*window);
        for (const ModuleAnimationWindowPrevious* module : *modules) (module->*animate)();
        Modules::Recycle(modules);
    }

    /// Throws std::bad_cast for a window without layouts.
    static std::shared_ptr<std::vector<ModuleAnimationWindowPrevious*>> FindModules(WindowBase& window) {
        std::shared_ptr<std::vector<ModuleAnimationWindowPrevious*>> modules = Modules::Spawn();
        if (const WindowLayout* layout = dynamic_cast<ILayoutInstance&>(window).WindowLayoutInstance())
            layout->FindModules(*modules);
        return modules;
    }

    IServiceNavigation* _serviceNavigation = nullptr;
};

}  // namespace

JIGSAW_TYPE(ModuleAnimationWindowPrevious);
JIGSAW_TYPE(ModuleTriggerAnimationWindowPrevious);

}  // namespace jigsaw::inline ui
