#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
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
class Graphic;
class RectMask;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline ui {

class DirtyHelper;

class ILayoutedWindowObject;
class WindowBase;
class WindowComponentModule;

/// How a hidden object stops being drawn, as the window system's settings have it.
enum class RenderBehaviour {
    /// Its own drawing items are culled, and it keeps its place in a layout.
    TurnOffRenderers = 1,
    HideSceneObject = 2,
    Nothing = 3,
};

/// An object's own choice of how it stops being drawn.
enum class RenderBehaviourSettings {
    UseSettings = 0,
    TurnOffRenderers = 1,
    HideSceneObject = 2,
    Nothing = 3,
};

/// Something whose validation sets fields of other objects, and so is run again when they validate.
class IHolder {
public:
    virtual ~IHolder() = default;
    virtual void ValidateEditor() = 0;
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
class WindowObject : public Component,
                     public IOnPoolGet,
                     public IOnPoolAdd,
                     public IInspectable,
                     public IHolder {
public:
    static void Describe(Fields<WindowObject>& fields);

    /// One drawing item that the object hides and shows itself: a graphic, which submits its own mesh to
    /// the canvas, or a mask alone.
    struct RenderItem {
        static void Describe(Fields<RenderItem>& fields);

        Handle<Graphic> canvasRenderer;
        Handle<Graphic> graphics;
        Handle<RectMask> rectMask;

        /// Hides (true) or shows (false) the item.
        void SetCull(bool state) const;
        bool operator==(const RenderItem&) const = default;
        std::size_t GetHashCode() const;
    };

    /// Says that another object, or a module of another component, sets one of this object's flags when it
    /// validates.
    struct EditorParametersRegistry {
        Handle<WindowObject> holder;
        bool holdHiddenByDefault = false;
        bool holdAllowRegisterInRoot = false;
        Handle<WindowComponentModule> moduleHolder;

        explicit EditorParametersRegistry(WindowObject& object) : holder(&object) {}
        explicit EditorParametersRegistry(WindowComponentModule& module);

        /// Null once the holder is gone.
        IHolder* GetHolder() const;
        std::string GetHolderName() const;
        /// The holder and the flags; `==` compares the module too.
        bool IsEquals(const EditorParametersRegistry& other) const;
        bool operator==(const EditorParametersRegistry&) const = default;
    };

    /// `tag` in a template: its `value` is the generic tag.
    ValueTextDropdown componentTagGeneric;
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
    RenderBehaviourSettings renderBehaviourOnHidden = RenderBehaviourSettings::UseSettings;
    /// Of a canvas on its own scene object, from the window's.
    int canvasSortingOrderDelta = 0;
    /// Play together, for a show and for a hide.
    AnimationParametersContainer animationParameters;
    /// Run from the start of a show until the animations are broken off or a hide has ended.
    std::vector<std::shared_ptr<AnimationTween>> animationsIdle;

    // Derived when the template loads, and kept by the operations on the tree.

    Handle<WindowObject> rootObject;
    std::vector<Handle<WindowObject>> subObjects;
    /// It is the top window object of its template, and so goes back to the pools by itself.
    bool isObjectRoot = true;
    /// Masks first, then graphics, each in the order of the subtree, down to the next window objects.
    std::vector<RenderItem> canvasRenderers;
    /// The canvas on its own scene object.
    bool hasObjectCanvas = false;
    Handle<Canvas> objectCanvas;
    /// Of the template only: who sets its flags as they validate.
    std::vector<EditorParametersRegistry> registry;

    /// The window or page in whose layout it lies.
    Handle<ILayoutedWindowObject> layoutedObject;
    int WindowId = 0;
    bool LayoutReady = false;
    /// Code has shown it, or hidden it, with `Show` or `Hide`: its parent's transitions leave it so until it
    /// goes back to a pool.
    bool InternalManualShow = false;
    bool InternalManualHide = false;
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
        if (!_componentTag) _componentTag = componentTagGeneric.value;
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
    /// Its sub-objects, then itself, which needs a running window system. It can be initialised again
    /// afterwards.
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

    /// For a parent or the window system: they respect the marks and `hiddenByDefault`. The delay is the
    /// time its hide is expected to take, handed down to its sub-objects.
    Task<> ShowInternal(TransitionParameters parameters);
    Task<> HideInternal(TransitionParameters parameters, TimeSpan delayTimeSpan);

    // Each "hierarchy" form is for the object and its direct sub-objects.

    void SetResetState() { WindowObjectAnimation::SetResetState(*this); }
    void SetResetStateHierarchy();
    /// Stops its animations.
    virtual void BreakState() { WindowObjectAnimation::BreakState(*this); }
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
    virtual void Setup(WindowObject* source, ILayoutedWindowObject* layoutedWindowObject);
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
    Canvas* ObjectCanvas() const { return hasObjectCanvas ? objectCanvas.Get() : nullptr; }
    /// Orders that canvas `delta` above the window's.
    void SetSortingOrderDelta(int delta);

    void SetTransformFullRect();
    void SetTransformAs(const RectTransform& rt);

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

    /// As `SpawnObjectSync` without initialising, for one that the caller registers once it is ready.
    template <std::derived_from<WindowObject> T>
    T& SpawnObjectUnregistered(const T& original) {
        return static_cast<T&>(SpawnChild(original, false));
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
        for (int i = 0; i < static_cast<int>(subObjects.size()); ++i) {
            if (CheckSubObject(subObjects, i)) visit(*subObjects[i]);
        }
    }

    /// The check of a walk by index over one of this object's lists before it acts on the entry there: true
    /// for a live one. A dead one is reported and removed, and `index` lowered, so that the walk's next step
    /// comes to the entry that moved into its place.
    bool CheckSubObject(std::vector<Handle<WindowObject>>& list, int& index);

    std::vector<std::string> InspectedIds() const override;

    // Validation derives the stored links of a template: its sub-objects, its root, its drawing items and
    // its own canvas. A template validates as it loads, and what it derives reaches the instances only
    // through described fields.

    /// With its children and without its parents. An override calls its base, and then sees to what the
    /// subclass adds.
    void ValidateEditor() override { ValidateEditor(false, true); }
    void ValidateEditor(bool updateParentObjects, bool updateChildObjects);
    void ValidateEditor(DirtyHelper& dirtyHelper, bool updateParentObjects, bool updateChildObjects);
    /// Of the inspector's menu.
    void ContextValidateEditor() { ValidateEditor(); }
    /// Adds the record unless one with the same holder and flags is there.
    void AddEditorParametersRegistry(const EditorParametersRegistry& param);
    /// What an inspector's search looks through.
    const AnimationParametersList& GetSearchTypeArray() const { return animationParameters.items; }

    /// The sets that time, and tag, a show or a hide without sets of its own.
    const std::shared_ptr<AnimationParametersEmpty>& AnimationEmptyShow();
    const std::shared_ptr<AnimationParametersEmpty>& AnimationEmptyHide();

protected:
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
    /// Past the start of its initialisation, and neither hiding nor hidden.
    bool CanHide() const;

private:
    void OnValidate() final;
    /// Lets go of what it still holds: a load that ended after its de-initialisation, before it went.
    void OnDestroy() final;
    void ValidateRegistry(DirtyHelper& dirty);
    void CollectSubObjects(DirtyHelper& dirty);
    void CollectDrawingItems(DirtyHelper& dirty);

    friend class WindowSystem;

    bool CanShow() const;
    /// The halves of a transition, of which the second runs only for the latest.
    Task<> RunShow(TransitionParameters parameters);
    Task<> RunHide(TransitionParameters parameters, TimeSpan delayTimeSpan);
    bool IsInternalManualTouch(const TransitionParameters& parameters) const;
    void Raise(WindowEvent event);

    std::optional<RenderBehaviour> ResolveRenderBehaviour() const;
    void OrderCanvasAbove(const Canvas* base, int delta);

    WindowObject& SpawnChild(const WindowObject& original, bool registerSubObject = true);
    Task<std::vector<Component*>> LoadTemplate(Resource resource, bool async);

    template <class T>
    static const T* TemplatePart(const std::vector<Component*>& parts) {
        for (const Component* part : parts) {
            if (const T* found = dynamic_cast<const T*>(part)) return found;
        }
        return nullptr;
    }

    Handle<WindowBase> _window;
    std::shared_ptr<AnimationParametersEmpty> _animationEmptyShow =
        std::make_shared<AnimationParametersEmpty>();
    std::shared_ptr<AnimationParametersEmpty> _animationEmptyHide =
        std::make_shared<AnimationParametersEmpty>();
    mutable std::optional<std::string> _componentTag;
    ObjectState _objectState = ObjectState::NotInitialized;
    int _transitionCount = 0;
    mutable std::uint32_t _instanceId = 0;
    bool _readyToHide = true;
    bool _isActiveSelf = false;
    bool _validating = false;
};

}  // namespace jigsaw::inline ui
