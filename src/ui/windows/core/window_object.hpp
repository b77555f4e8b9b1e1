#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/inspectable.hpp"
#include "engine/resources/resource.hpp"
#include "engine/scene/component.hpp"
#include "engine/task/task.hpp"
#include "ui/windows/core/object_state.hpp"
#include "ui/windows/core/transition_parameters.hpp"
#include "ui/windows/core/window_events.hpp"
#include "ui/windows/core/window_object_animation.hpp"
#include "ui/windows/core/window_pools.hpp"

namespace jigsaw::inline engine {
class Canvas;
}

namespace jigsaw::inline ui {

class DirtyHelper;

class ILayoutedWindowObject;
class WindowBase;

/// How a hidden object stops being drawn.
enum class RenderBehaviour {
    UseSettings,
    /// Its own graphics are culled, and it keeps its place in a layout.
    TurnOffRenderers,
    HideSceneObject,
    Nothing,
};

/// A window object that loads something while it initialises.
struct ILoadable {
    virtual ~ILoadable() = default;
    virtual void Load(Callback<> onComplete) = 0;
};

/// A window object that orders the canvases within it.
class ICanvasWindowObject {
public:
    virtual ~ICanvasWindowObject() = default;

    virtual int GetCanvasOrder() const = 0;
    virtual Canvas* GetCanvas() const = 0;
    /// The sorting order that its layouts are given.
    virtual int GetCanvasDepth() const = 0;
};

/// The base of windows, layouts and widgets: a node of a tree that is initialised, shown, hidden and pooled
/// as a whole. The scene owns it. docs/windows.md tells its life.
class WindowObject : public Component, public IOnPoolGet, public IOnPoolAdd, public IInspectable {
public:
    static void Describe(Fields<WindowObject>& fields);

    /// `tag` in a template.
    std::string componentTagGeneric;
    /// Its parent's show hides it, until code has shown it.
    bool hiddenByDefault = false;
    /// Its parent's show, or hide, passes it over.
    bool ignoreShowRecursive = false;
    bool ignoreHideRecursive = false;
    /// Instances of its template are kept for reuse.
    bool createPool = false;
    /// Off, it is not collected as a sub-object of the object above it.
    bool allowRegisterInRoot = true;
    bool autoRegisterSubObjects = true;
    RenderBehaviour renderBehaviourOnHidden = RenderBehaviour::UseSettings;
    /// Of a canvas on its own scene object, from the window's.
    int canvasSortingOrderDelta = 0;
    WindowObjectAnimation animation;

    // Derived when the template loads, and kept by the operations on the tree.

    Handle<WindowObject> rootObject;
    std::vector<Handle<WindowObject>> subObjects;
    /// It is the top window object of its template, and so goes back to the pools by itself.
    bool isObjectRoot = true;

    /// The window or page in whose layout it lies.
    Handle<ILayoutedWindowObject> layoutedObject;
    int WindowId = 0;
    bool LayoutReady = false;
    DebugStateLog debugStateLog;

    // State.

    ObjectState GetState() const { return _objectState; }
    void SetState(ObjectState state);
    /// Showing or shown.
    bool IsVisibleSelf() const;
    /// The same for it and everything above it.
    bool IsVisible() const;
    bool IsInStateInHierarchy(ObjectState state) const;

    /// While it is not, a hide that has begun waits.
    bool IsReadyToHide() const { return _readyToHide; }
    void SetReadyToHide(bool state) { _readyToHide = state; }

    /// The first read without a tag of its own takes the generic tag, which it then keeps.
    const std::string& GetTag() const {
        if (!_componentTag) _componentTag = componentTagGeneric;
        return *_componentTag;
    }
    void SetTag(std::string tag) { _componentTag = std::move(tag); }
    /// Makes the tag "prefix/generic tag", or the prefix alone.
    void SetTagPrefix(const std::string& prefix);
    virtual std::string GetUniqueId() const { return GetTag(); }

    /// Tells it from every other object of this run.
    std::uint32_t GetInstanceId() const;

    /// Null before it is set up.
    WindowBase* GetWindow() const { return _window.Get(); }

    /// Throws std::bad_cast for a window of another type.
    template <class T>
    T* GetWindow() const {
        return _window ? &dynamic_cast<T&>(*_window) : nullptr;
    }

    // Life.

    /// Itself, once, and then its sub-objects. It ends in the call unless an `ILoadable` waits.
    Task<> DoInit();
    /// Its sub-objects, then itself. It can be initialised again afterwards.
    void DoDeInit();
    /// Called on a component of a layout after its initialisation.
    virtual Task<> DoLoadScreenAsync(InitialParameters) { return {}; }

    /// For code: they mark the object, so that it no longer follows its parent. They do nothing before it is
    /// initialised, and log their failures. Of two that cross, the later wins and both end.
    virtual Task<> Show(TransitionParameters parameters = {});
    virtual Task<> Hide(TransitionParameters parameters = {});
    Task<> ShowHide(bool state, TransitionParameters parameters = {});
    /// Lets the opposite transition end first.
    Task<> ShowHideWithAwait(bool state, TransitionParameters parameters = {});
    void HideCurrentWindow();

    /// For a parent or the window system: they respect the marks and `hiddenByDefault`.
    Task<> ShowInternal(TransitionParameters parameters);
    Task<> HideInternal(TransitionParameters parameters);
    /// End a transition under way, the sub-objects' first.
    void SetShown();
    void SetHidden();

    // Each "hierarchy" form is for the object and its direct sub-objects.

    void SetResetState() { animation.SetResetState(); }
    void SetResetStateHierarchy();
    /// Stops its animations.
    virtual void BreakState() { animation.BreakState(); }
    virtual void BreakStateHierarchy();

    // Passes down the tree, each object before its sub-objects.

    void DoLayoutReady();
    void DoSendFocusTook();
    void DoSendFocusLost();
    void DoPoolGet() final;
    void DoPoolAdd() final;
    /// Hands the data to every `OnEvent`.
    virtual void SendEvent(ObjectRef data);

    /// Links it and its sub-objects to `source`, if that is a window, or else to the window of `source`.
    virtual void Setup(WindowObject* source, ILayoutedWindowObject* layouted);
    /// Links it as that object is linked.
    void Setup(const WindowObject& neighbour);

    // Drawing.

    /// Draws it again, if everything above it is drawn.
    virtual void SetVisible();
    void SetInvisible();
    void SetVisibleHierarchy();
    void SetInvisibleHierarchy();
    /// Whether it and everything above it were last set visible.
    bool IsActive() const;

    /// Switch the canvases of the whole tree.
    virtual void TurnOffRender();
    virtual void TurnOnRender();

    /// The canvas on its own scene object, if any.
    Canvas* ObjectCanvas() const;
    /// Orders that canvas `delta` above the window's.
    void SetSortingOrderDelta(int delta);

    void SetTransformFullRect();
    void SetTransformAs(const RectTransform& other);

    // The tree.

    /// Sets the child up for this object's window, and adds it unless it is there.
    void RegisterSubObject(WindowObject& child);
    /// Cuts the links and no more. False for an object that is no sub-object, as is the next.
    bool RemoveSubObject(WindowObject& child);
    /// Removes the child, hides it at once and deinitialises it.
    bool UnRegisterSubObject(WindowObject& child);
    /// Unregisters every sub-object, the last first, and hands it back to the pools.
    void UnloadSubObjects();
    /// Hands back what was spawned within it, unless it is pooled as a whole, and then itself, if it is the
    /// root of its template.
    void PushToPool();

    /// A new, invisible sub-object under this one's scene object. An `ILoadable` may still be loading.
    template <std::derived_from<WindowObject> T>
    T& SpawnObjectSync(const T& original, bool initializeObject = true) {
        WindowObject& instance = SpawnChild(original);
        if (initializeObject) instance.Outermost().DoInit().Forget();
        return static_cast<T&>(instance);
    }

    template <std::derived_from<WindowObject> T>
    Task<Handle<T>> SpawnObject(const T& original, bool initializeObject = true) {
        const Handle<T> instance = &SpawnObjectSync(original, false);
        if (initializeObject) co_await instance->Outermost().DoInit();
        co_return instance;
    }

    /// Spawns the resource's template, which the window then holds. Empty when there is none with a `T`.
    template <std::derived_from<WindowObject> T>
    Task<Handle<T>> LoadAsync(Resource resource, bool async = true) {
        const T* original = TemplatePart<T>(co_await LoadTemplate(std::move(resource), async));
        co_return original ? co_await SpawnObject(*original) : nullptr;
    }

    /// The first window object on its scene object. Each further one there is a sub-object of the one before.
    WindowObject& Outermost() const;

    /// In order, by index, so that `visit` may change the list. Dead entries are reported and dropped.
    template <std::invocable<WindowObject&> Visit>
    void ForEachSubObject(Visit&& visit) {
        for (std::size_t i = 0; WindowObject* child = SubObjectAt(i); ++i) visit(*child);
    }

    /// Null past the end. Dead entries at that place are reported and dropped.
    WindowObject* SubObjectAt(std::size_t index);

    std::vector<std::string> InspectedIds() const override;

protected:
    /// On a template that has just loaded, when its sub-objects are known and validated. What it derives
    /// reaches the instances only through described fields. An override calls its base.
    virtual void ValidateEditor() {}

    virtual void OnInit() {}
    /// It may be called twice, and without an `OnInit`.
    virtual void OnDeInit() {}
    virtual void OnShowBegin() {}
    virtual void OnShowEnd() {}
    virtual void OnHideBegin() {}
    virtual void OnHideEnd() {}
    virtual void OnLayoutReady() {}
    virtual void OnFocusTook() {}
    virtual void OnFocusLost() {}
    virtual void OnPoolGet() {}
    virtual void OnPoolAdd() {}
    virtual void OnEvent(ObjectRef) {}

    // For the framework's own classes. Each runs before the hook above of its name, but for
    // `OnDeInitInternal`.
    virtual void OnInitInternal() {}
    virtual void OnDeInitInternal() {}
    virtual void OnShowBeginInternal() {}
    virtual void OnShowEndInternal() {}
    virtual void OnHideBeginInternal() {}
    virtual void OnHideEndInternal() {}

    /// Grows whenever a show, a hide or a deinitialisation begins, which overtakes what was under way.
    int TransitionCount() const { return _transitionCount; }
    /// Past its initialisation, and neither hiding nor hidden.
    bool CanHide() const;

private:
    void OnValidate() final;
    void CollectSubObjects(DirtyHelper& dirty);

    bool CanShow() const;
    bool IsInternalManualTouch(const TransitionParameters& parameters) const;
    Task<> ShowInstance(TransitionParameters parameters);
    Task<> HideInstance(TransitionParameters parameters);
    void Raise(WindowEvent event);

    void ApplyVisibility(bool visible);
    void OrderCanvasAbove(const Canvas* base, int delta);

    WindowObject& SpawnChild(const WindowObject& original);
    Task<std::vector<Component*>> LoadTemplate(Resource resource, bool async);
    bool DropIfDead(std::size_t index);

    template <class T>
    static const T* TemplatePart(const std::vector<Component*>& parts) {
        for (const Component* part : parts) {
            if (const T* found = dynamic_cast<const T*>(part)) return found;
        }
        return nullptr;
    }

    Handle<WindowBase> _window;
    mutable std::optional<std::string> _componentTag;
    ObjectState _objectState = ObjectState::NotInitialized;
    int _transitionCount = 0;
    mutable std::uint32_t _instanceId = 0;
    bool _manualShow = false;
    bool _manualHide = false;
    bool _readyToHide = true;
    bool _isActiveSelf = false;
};

}  // namespace jigsaw::inline ui
