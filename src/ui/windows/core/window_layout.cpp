/*
 * Derives a layout's parts from its tree when it is validated, and fits its canvas to its window
 * when it is set up. ValidateEditor fills the list of elements and then has AssignTags make their
 * tags unique; those tags are the keys under which loaded components are later stored and found.
 * Setup takes the render mode and camera from the window, and OnInit places the safe zone.
 */
#include "ui/windows/core/window_layout.hpp"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

#include "app/support/rect_layout.hpp"
#include "engine/reflect/fields.hpp"
#include "ui/windows/core/window_settings.hpp"
#include "ui/windows/core/window_system.hpp"
#include "ui/windows/utilities/dirty_helper.hpp"

namespace jigsaw::inline ui {
namespace {

/// Those within a layout further down are that one's.
template <class T>
std::vector<Handle<T>> PartsOf(const WindowLayout& layout) {
    std::vector<Handle<T>> parts;
    for (T* part : layout.Object().GetComponentsInChildren<T>(Search::All)) {
        if (part->Object().template GetComponentInParent<WindowLayout>() == &layout) parts.emplace_back(part);
    }
    return parts;
}

}  // namespace

JIGSAW_TYPE(WindowLayoutElement);

void WindowLayoutElement::Describe(Fields<WindowLayoutElement>& fields) {
    fields.Base<WindowComponent>();
    fields("tagId", &WindowLayoutElement::tagId).ShortForm();
    fields("applyTagAsPrefix", &WindowLayoutElement::applyTagAsPrefix);
    fields("applyTagOnlyToComponent", &WindowLayoutElement::applyTagOnlyToComponent);
    fields("innerLayout", &WindowLayoutElement::innerLayout);
    fields("hideInScreen", &WindowLayoutElement::hideInScreen);
}

JIGSAW_TYPE(WindowLayoutSafeZone);

void WindowLayoutSafeZone::Apply() {
    Transform().SetPlacement(SafeAreaPlacement());
}

JIGSAW_TYPE(WindowLayout);

void WindowLayout::Describe(Fields<WindowLayout>& fields) {
    fields.Base<WindowObject>();
    fields("canvas", &WindowLayout::canvas);
    fields("canvasScaler", &WindowLayout::canvasScaler);
    fields("layoutElements", &WindowLayout::layoutElements);
    fields("useSafeZone", &WindowLayout::useSafeZone);
    fields("safeZone", &WindowLayout::safeZone);
}

void WindowLayout::ValidateEditor() {
    WindowObject::ValidateEditor();
    DirtyHelper dirty(this);
    dirty.SetObj(canvas, Object().GetComponent<Canvas>());
    dirty.SetObj(canvasScaler, Object().GetComponent<CanvasScaler>());
    dirty.SetObj(layoutElements, PartsOf<WindowLayoutElement>(*this));
    // A safe zone that is already set is kept; otherwise the first one found is taken.
    if (const auto zones = PartsOf<WindowLayoutSafeZone>(*this); !safeZone && !zones.empty())
        dirty.SetObj(safeZone, zones.front());
    // A template loaded while the window system runs draws as its settings say, until its window's own render
    // mode is applied at the setup.
    if (canvas && WindowSystem::HasInstance()) {
        const WindowSystemSettings::CanvasSettings& settings = WindowSystem::GetSettings().canvas;
        canvas->SetRenderMode(settings.renderMode);
        dirty.Set(canvas->pixelPerfect, settings.pixelPerfect);
    }
    // This has to follow the filling of layoutElements, since the tags are worked out from that
    // list.
    AssignTags(dirty);
    dirty.Apply();
}

void WindowLayout::AssignTags(DirtyHelper& dirty) {
    // A template that is used twice brings its tags twice; the first keeps them.
    std::set<int> taken;
    for (const Handle<WindowLayoutElement>& element : layoutElements) {
        // Put back to 0, a repeated tag counts as missing and is given anew below.
        if (!taken.insert(element->tagId).second) dirty.Set(element->tagId, 0);
    }
    int last = 0;
    // A new tag counts on from the element before and skips those taken. Tags 0, 1, 0 become 2, 1,
    // 3: the first finds 1 taken, and the third starts again after 1 and finds 2 taken. The inner
    // loop ends because Set writes the tag at once.
    for (const Handle<WindowLayoutElement>& element : layoutElements) {
        while (element->tagId == 0) {
            if (taken.insert(++last).second) dirty.Set(element->tagId, last);
        }
        last = element->tagId;
    }
}

WindowLayoutElement* WindowLayout::GetLayoutElementByTagId(int tagId) const {
    for (const Handle<WindowLayoutElement>& element : layoutElements) {
        // A handle in the list may be null, and is passed over.
        if (element && element->tagId == tagId) return element.Get();
    }
    return nullptr;
}

void WindowLayout::SetLoadedComponent(int tag, WindowComponent& instance) {
    // A tag whose stored handle is null counts as free, and its entry is overwritten.
    if (GetLoadedComponent(tag))
        throw std::logic_error(fmt::format("Element {} of {} has its component", tag,
                                           ExtensionsRectLayout::GetScenePath(Object())));
    loadedComponents[tag] = &instance;
}

WindowComponent* WindowLayout::GetLoadedComponent(int tag) const {
    const auto found = loadedComponents.find(tag);
    return found == loadedComponents.end() ? nullptr : found->second.Get();
}

void WindowLayout::SetCanvasOrder(int value) {
    // Kept even when there is no canvas, so that GetCanvasOrder still gives it back.
    order = value;
    if (canvas) canvas->sortingOrder = value;
}

void WindowLayout::ApplyRenderMode() {
    ApplyRenderMode(GetWindow()->GetRenderMode());
}

void WindowLayout::ApplyRenderMode(CanvasRenderMode mode) {
    if (canvas) canvas->SetRenderMode(mode);
    // An overlay canvas is drawn without a camera, so the window's camera is on for the other
    // modes only. The window is used unchecked: it must be set before this is called.
    GetWindow()->workCamera->SetEnabled(mode != CanvasRenderMode::ScreenSpaceOverlay);
}

void WindowLayout::Setup(WindowObject* source, ILayoutedWindowObject* layoutedWindowObject) {
    WindowObject::Setup(source, layoutedWindowObject);
    // The window is read after the base's setup has run. Without a window, ApplyRenderMode below
    // would go through a null pointer.
    if (!canvas || !GetWindow()) return;

    ApplyRenderMode();
    canvas->SetWorldCamera(GetWindow()->workCamera.Get());
    // A root canvas gets the remembered order again. A nested one is not given it, and has its own
    // scaler switched off.
    if (canvas->IsRootCanvas()) {
        SetCanvasOrder(order);
    } else if (canvasScaler) {
        canvasScaler->SetEnabled(false);
    }
}

void WindowLayout::OnInit() {
    // A layout that is not the root leaves the safe area to the one around it, so the inset is not
    // applied twice.
    if (useSafeZone && isRootLayout && safeZone) safeZone->Apply();
}

}  // namespace jigsaw::inline ui
