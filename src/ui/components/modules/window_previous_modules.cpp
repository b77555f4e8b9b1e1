// Lets a window make way, by an animation of its own, for another that is shown above it.

#include <fmt/format.h>

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/components/modules/animations_component_module.hpp"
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
    void HideAnimate() const { Animations().Play(_hideTargetAnimation); }

    /// A window that shows again, from its pool or after it was hidden beneath a dialog, starts where it
    /// comes back to.
    void OnShowBegin() override { Animations().Play(_hideTargetAnimation, {.immediately = true}); }

private:
    AnimationsComponentModule& Animations() const {
        if (auto* module = windowComponent->GetModule<AnimationsComponentModule>()) return *module;
        throw NullError(fmt::format("{} has no AnimationsComponentModule", windowComponent->Object().Path()));
    }

    AnimationTarget _showTargetAnimation = AnimationTarget::Show;
    AnimationTarget _hideTargetAnimation = AnimationTarget::Hide;
};

/// In the window above. Overlay windows are passed over.
class ModuleTriggerAnimationWindowPrevious final : public WindowComponentModule {
public:
    void OnShowBegin() override {
        WindowBase* window = Focused();
        if (!window) return;
        do {
            window = WindowSystem::GetPreviousWindow(*window).instance.Get();
        } while (window && window->overlayWindow);
        _madeWay = window;
        for (const auto* module : ModulesOf(window)) module->ShowAnimate();
    }

    /// The window that made way comes back, even when another has been opened over both since: the one
    /// focused now would leave it small.
    void OnHideBegin() override {
        WindowBase* window = _madeWay ? _madeWay.Get() : Focused();
        _madeWay = {};
        for (const auto* module : ModulesOf(window)) module->HideAnimate();
    }

private:
    static WindowBase* Focused() {
        return WindowSystem::GetTopInstanceForFocus([](WindowBase& window) { return !window.overlayWindow; });
    }

    static std::vector<ModuleAnimationWindowPrevious*> ModulesOf(WindowBase* window) {
        if (!window) return {};
        return FindModules<ModuleAnimationWindowPrevious>(*window);
    }

    Handle<WindowBase> _madeWay;
};

}  // namespace

JIGSAW_TYPE(ModuleAnimationWindowPrevious);
JIGSAW_TYPE(ModuleTriggerAnimationWindowPrevious);

}  // namespace jigsaw::inline ui
