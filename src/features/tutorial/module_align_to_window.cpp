// Lets a tutorial point at an element of the window beneath it, such as a button of the main screen.

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/rect_transform.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/windows/core/window_base.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline features {
namespace {

/// The object itself first, then its sub-objects depth first.
const WindowObject* FindByUniqueId(const WindowObject& object, std::string_view id) {
    if (object.GetUniqueId() == id) return &object;
    for (const Handle<WindowObject>& child : object.subObjects) {
        if (!child) continue;
        if (const WindowObject* found = FindByUniqueId(*child, id)) return found;
    }
    return nullptr;
}

/// Moves `target` onto the element tagged `ComponentTagId` of the open window `keyWindow`, on the axes
/// chosen, at each pass of the container. It does not follow that element afterwards.
class ModuleComponentAlignByComponentTagIdPreviusWindow final : public WindowComponentModule,
                                                                public IPassContainer {
public:
    static void Describe(Fields<ModuleComponentAlignByComponentTagIdPreviusWindow>& fields) {
        using Self = ModuleComponentAlignByComponentTagIdPreviusWindow;
        fields("keyWindow", &Self::keyWindow).Required();
        fields("target", &Self::target).Required();
        fields("ComponentTagId", &Self::componentTagId).Required();
        fields("Offset", &Self::offset);
        fields("useX", &Self::useX);
        fields("useY", &Self::useY);
    }

    void OnPassContainer(Container& container) override {
        const WindowBase* window = container.Resolve<IServiceNavigation>().GetWindowExisting(keyWindow);
        if (!window || !target) return;
        const WindowObject* found = FindByUniqueId(*window, componentTagId);
        if (!found) return;

        const Vector2 from = found->Transform().WorldPosition();
        const Vector2 own = target->WorldPosition();
        target->SetWorldPosition({offset.x + (useX ? from.x : own.x), offset.y + (useY ? from.y : own.y)});
    }

    std::string keyWindow;
    Handle<RectTransform> target;
    std::string componentTagId;
    Vector2 offset;
    bool useX = false;
    bool useY = false;
};

JIGSAW_TYPE(ModuleComponentAlignByComponentTagIdPreviusWindow);

}  // namespace
}  // namespace jigsaw::inline features
