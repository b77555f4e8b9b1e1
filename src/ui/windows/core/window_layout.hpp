#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/canvas.hpp"
#include "engine/scene/templates.hpp"
#include "ui/windows/core/window_component.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline ui {

class DirtyHelper;

class WindowLayout;

/// What holds one spawned layout: a layouted window or page holds its active choice's, and an element its
/// inner one.
class ILayoutInstance {
public:
    virtual ~ILayoutInstance() = default;

    /// Null until one is spawned, and once it is unloaded.
    virtual WindowLayout* WindowLayoutInstance() const = 0;
    virtual void SetWindowLayoutInstance(WindowLayout* instance) = 0;
};

/// A slot of a layout. Its component is loaded from the resource that the window's entry for it names. What
/// is written within it is the slot's own, and no component of the window.
class WindowLayoutElement : public WindowComponent, public ILayoutInstance {
public:
    static void Describe(Fields<WindowLayoutElement>& fields);

    /// Unique within its layout. Left at 0, it is derived.
    int tagId = 0;
    /// Its tag becomes the prefix of every tag within its component...
    bool applyTagAsPrefix = false;
    /// ...and it gives up its own.
    bool applyTagOnlyToComponent = false;
    /// Spawned within it.
    Template<WindowLayout> innerLayout;
    /// It gets no component, and no entry in the window's list.
    bool hideInScreen = false;

    /// Of `innerLayout`.
    WindowLayout* WindowLayoutInstance() const override { return _windowLayoutInstance.Get(); }
    void SetWindowLayoutInstance(WindowLayout* instance) override { _windowLayoutInstance = instance; }

private:
    Handle<WindowLayout> _windowLayoutInstance;
};

/// Keeps to the screen's safe area, when its layout is a window's top one.
class WindowLayoutSafeZone : public WindowComponent {
public:
    /// Fits it to the safe area as it is now.
    void Apply();
};

/// The content of a window or a page: whatever is drawn, with elements as slots for components.
class WindowLayout : public WindowObject {
public:
    static void Describe(Fields<WindowLayout>& fields);

    /// Those of its own node, as its template writes them: derived, and null where it writes none.
    Handle<Canvas> canvas;
    Handle<CanvasScaler> canvasScaler;
    bool isRootLayout = true;
    /// Derived, in the order of its tree, as is the safe zone.
    std::vector<Handle<WindowLayoutElement>> layoutElements;
    bool useSafeZone = true;
    Handle<WindowLayoutSafeZone> safeZone;

    WindowLayoutElement* GetLayoutElementByTagId(int tagId) const;
    bool HasLayoutElementByTagId(int tagId) const { return GetLayoutElementByTagId(tagId) != nullptr; }

    /// Throws std::logic_error for a tag that has its component.
    void SetLoadedComponent(int tag, WindowComponent& instance);
    WindowComponent* GetLoadedComponent(int tag) const;

    Canvas* GetCanvas() const { return canvas.Get(); }

    int GetCanvasOrder() const { return order; }
    void SetCanvasOrder(int value);
    /// The window's render mode, as its preferences or else the settings have it.
    void ApplyRenderMode();
    void ApplyRenderMode(CanvasRenderMode mode);

    using WindowObject::Setup;
    void Setup(WindowObject* source, ILayoutedWindowObject* layoutedWindowObject) override;

    /// The modules that are a `T` of the components on its list, and of those within them.
    template <class T>
    void FindModules(std::vector<T*>& modules) const {
        for (const Handle<WindowObject>& subObject : subObjects) {
            if (auto* component = dynamic_cast<WindowComponent*>(subObject.Get()))
                extensions::ExtensionsWindowObject::FindModules<T>(*component, modules);
        }
    }

protected:
    void ValidateEditor() override;
    void OnInit() override;
    void OnDeInit() override { loadedComponents.clear(); }
    void OnShowBegin() override { SetTransformFullRect(); }

private:
    void AssignTags(DirtyHelper& dirty);

    std::unordered_map<int, Handle<WindowComponent>> loadedComponents;
    /// The canvas order last applied.
    int order = 0;
};

}  // namespace jigsaw::inline ui
