#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.hpp"
#include "ui/windows/core/input_gate.hpp"
#include "ui/windows/core/window_base.hpp"
#include "ui/windows/core/window_queries.hpp"
#include "ui/windows/core/window_stack.hpp"
#include "ui/windows/themes/themes.hpp"

namespace jigsaw::inline engine {
class WindowSystemResources;
}

namespace jigsaw::inline ui {

class WindowSystemThemes;

/// Runs for as long as the window system does.
class WindowSystemModule {
public:
    virtual ~WindowSystemModule() = default;

    virtual void OnStart() = 0;
    virtual void OnUpdate() {}
    virtual void OnDestroy() = 0;
};

/// A row of the window table. A window whose file is windows/<key> needs none.
struct ConfigWindowInitialParameter {
    static void Describe(Fields<ConfigWindowInitialParameter>& fields);

    std::string keyWindow;
    /// The template's address.
    std::string address;
    InitialParameters parameters;
};

/// Shows windows by key, knows which are open, and holds what they share. There is one, which outlives the
/// scenes; the static functions act on it, and throw `NullError` without it unless they say otherwise.
class WindowSystem final : public Component {
    static Event<>& EventPointerDown();
    static Event<>& EventPointerUp();

public:
    /// Called after the window's `OnInit` and before its `OnShowBegin`: the moment to hand it its data.
    using OnInitialized = Callback<WindowBase&>;
    using Shown = Task<Handle<WindowBase>>;

    static void Describe(Fields<WindowSystem>& fields);

    /// Makes the one of this run, from config/window_system.
    static void Launch();
    static WindowSystem* InstanceWindowSystem();
    static bool HasInstance() { return InstanceWindowSystem() != nullptr; }

    /// The window is open when the call returns, and the task ends when it is shown and laid out. The result
    /// is empty for an unknown key, which is logged, and for a window that was closed before it began to
    /// show; `onInitialized` may then not have been called.
    static Shown Show(const std::string& keyWindow, OnInitialized onInitialized = {},
                      TransitionParameters transition = {});
    static Shown Show(const std::string& keyWindow, InitialParameters initial, OnInitialized onInitialized,
                      TransitionParameters transition = {});
    static Shown Show(const std::string& keyWindow, const WindowBase* source, InitialParameters initial,
                      OnInitialized onInitialized, TransitionParameters transition = {});

    /// Hides and cleans the accepted open windows, but for those with a `dontDestroy`.
    static Task<> HideAll(const WindowPredicate& predicate = {}, TransitionParameters parameters = {});
    static Task<> HideAllAndClean(const WindowPredicate& predicate = {},
                                  TransitionParameters parameters = {}) {
        return HideAll(predicate, parameters);
    }
    /// Deinitialises a hidden window, and destroys it if it waits in a pool.
    static void Clean(WindowBase& instance);

    /// In opening order. The list changes as windows open and close.
    static const std::vector<WindowItem>& GetCurrentOpened() { return GetStack().Items(); }
    static WindowBase* FindOpened(std::string_view keyWindow);
    static WindowBase* GetFocused(std::string_view keyWindow, const WindowPredicate& predicate = {});
    static WindowBase* GetTopInstanceForFocus(const WindowPredicate& predicate = {});

    // Layers: where a new window of a layer lies, and who holds the focus and who is covered.

    static float GetNextDepth(WindowLayer layer);
    static float GetNextZDepth(WindowLayer layer);
    static int GetNextCanvasDepth(WindowLayer layer);
    static int GetCountByLayer(WindowLayer layer) { return GetStack().GetCountByLayer(layer); }
    static void TryAddTopWindow(WindowLayer layer, WindowBase& instance);
    static void SendFocusOnShowBegin(WindowBase& window) { GetStack().SendFocusOnShowBegin(window); }
    static void SendFocusOnHideBegin(WindowBase& window) { GetStack().SendFocusOnHideBegin(window); }
    /// For a window of full coverage: the drawing of those beneath goes off, and on again.
    static void SendFullCoverageOnShowEnd(const WindowBase& window);
    static void SendFullCoverageOnHideBegin(const WindowBase& window);
    static bool IsOpenedBySource(const WindowBase& source);
    /// The nearest earlier window of the history that is still open.
    static WindowItem GetPreviousWindow(const WindowBase* instance);

    template <class T, class Filter = ExtensionsWindowObject::AcceptAlive>
    static T* FindComponent(Filter filter = {}) {
        for (const WindowItem& item : GetCurrentOpened()) {
            if (T* found = ExtensionsWindowObject::FindComponent<T>(*item.instance, filter)) return found;
        }
        return nullptr;
    }

    /// To every object of every open window.
    static void SendEvent(ObjectRef data);

    // The two halves of the show and of the hide of any window object, which its `ShowInternal` and
    // `HideInternal` run: the first begins the transition and awaits its animations and those of the
    // sub-objects, the second ends it, the sub-objects first. A transition that a later one overtakes stops
    // where it is.

    /// What one show or hide of an object holds while it waits: a record from the pool, handed back as the
    /// transition ends or is dropped.
    class ShowHideClosureParametersClass {
    public:
        Handle<WindowObject> windowObject;
        TransitionParameters parameters;
        TimeSpan delayTimeSpan;
        /// The object's transition that this one is: a later one overtakes it.
        int transition = 0;
    };

    static Task<> ShowInstance(WindowObject& windowObject, TransitionParameters parameters);
    static Task<> ShowRecursive(WindowObject& windowObject, TransitionParameters transitionParameters);
    static void SetShown(WindowObject& instance);
    static Task<> HideInstance(WindowObject& windowObject, TransitionParameters parameters,
                               TimeSpan delayTimeSpan);
    static Task<> HideRecursive(WindowObject& instance, TransitionParameters parameters,
                                TimeSpan delayTimeSpan);
    static Task<> HideSubObject(WindowObject& obj, TransitionParameters parameters,
                                TimeSpan delayTimeSpanNextElement);
    static void SetHidden(WindowObject& instance);

    // These do nothing without a system.
    static void RaiseEvent(WindowObject& instance, WindowEvent event);
    static void ClearEvents(const WindowObject& instance);
    static void RegisterAction(const WindowObject& instance, WindowEvent event, const Callback<>& callback);
    static void RegisterActionOnce(const WindowObject& instance, WindowEvent event,
                                   const Callback<>& callback);
    static void UnRegisterAction(const WindowObject& instance, WindowEvent event, const Callback<>& callback);

    /// One of a receiver's methods at one event of a window.
    template <class Receiver>
    struct ReceiverAction {
        WindowEvent event;
        void (Receiver::*action)();
    };

    /// Registers each of the receiver's actions for the window.
    template <class Receiver>
    static void RegisterActions(const WindowObject& instance, Receiver* receiver,
                                std::type_identity_t<std::span<const ReceiverAction<Receiver>>> actions) {
        for (const auto& [event, action] : actions) RegisterAction(instance, event, {receiver, action});
    }

    /// Removes what `RegisterActions` registered; nothing for a window that is gone already.
    template <class Receiver>
    static void UnRegisterActions(const WindowObject* instance, Receiver* receiver,
                                  std::type_identity_t<std::span<const ReceiverAction<Receiver>>> actions) {
        if (!instance) return;
        for (const auto& [event, action] : actions) UnRegisterAction(*instance, event, {receiver, action});
    }

    /// Without a system, the defaults.
    static const WindowSystemSettings& GetSettings();
    // Each of these is null without a system, also once it has been destroyed.
    static WindowSystemBreadcrumbs* GetBreadcrumbs();
    static WindowSystemEvents* GetEvents();
    static WindowSystemPools* GetPools();
    static WindowSystemResources* GetResources();
    static Tweener* GetTweener();
    static WindowSystemThemes* GetThemes();
    static const WindowStack& GetStack() { return Require()._stack; }

    /// Its screen size follows the screen.
    static const TargetData& GetTargetData() { return WindowSystemTargetData(); }
    static void SetTargetData(const TargetData& data) { WindowSystemTargetData() = data; }

    // The input gate: which widgets may answer the player, all, none, or those that a tutorial waits for. A
    // widget asks `CanInteractWith` before it answers, and reports with `InteractWith`. Without a system the
    // gate is open and stays so.

    using Interactables = std::vector<Handle<IInteractable>>;

    /// Until a wait begins or is cancelled.
    static void LockAllInteractables();
    static void SetCallbackOnAnyInteractable(Callback<IInteractable&> callback);
    /// `onComplete` is called for each use of what is awaited, until the wait is cancelled.
    static void WaitInteractable(Callback<> onComplete, IInteractable& interactable,
                                 bool blockOtherInteractable);
    /// While blocking, only the first of the list may answer.
    static void WaitInteractable(Callback<> onComplete, bool blockOtherInteractable,
                                 Interactables interactables);
    static void AddWaitInteractable(Callback<> onComplete, IInteractable& interactable);
    static void CancelWaitInteractables();
    /// As if the player had used what is awaited.
    static void RaiseAndCancelWaitInteractables();
    /// False takes the object and everything within it out of the reach of waits; true puts it back.
    static void SetObjectInteractable(WindowObject& windowObject, bool value);
    /// The same for each interactable of the open windows that is not below `objectExcept`, each appended to
    /// `interactablesSet`.
    static void SetAllInteractableExcept(const WindowObject* objectExcept, bool value,
                                         Interactables& interactablesSet);
    static bool CanInteractWith(const IInteractable& interactable);
    /// Answers whether the use counts for the wait.
    static bool InteractWith(IInteractable& interactable);

    // The pointer, as the system saw it in its last update.

    /// Once in a frame in which a mouse button went down.
    static constexpr PointerNotification onPointerDown{&EventPointerDown};
    /// Once in a frame in which a mouse button went up, and once more for each touch that ended.
    static constexpr PointerNotification onPointerUp{&EventPointerUp};

    static Vector2 GetPointerPosition();
    static bool HasPointerDownThisFrame();
    static bool HasPointerUpThisFrame();

    /// Appended as it is: the hooks pass over an empty slot.
    static void AddModule(std::shared_ptr<WindowSystemModule> module);

    template <class T>
    static T* GetWindowSystemModule() {
        for (const auto& module : Require()._modules) {
            if (T* found = dynamic_cast<T*>(module.get())) return found;
        }
        return nullptr;
    }

private:
    friend class WindowBase;

    static WindowSystem& Require();

    void OnAwake() override { Run(); }
    void OnEnable() override { Run(); }
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Run();
    bool IsRegistered() const { return InstanceWindowSystem() == this; }

    std::optional<ConfigWindowInitialParameter> FindRow(const std::string& keyWindow) const;
    Shown ShowSequence(std::string keyWindow, Handle<const WindowBase> source, InitialParameters initial,
                       OnInitialized onInitialized, TransitionParameters transition);
    WindowBase* FindBySource(const WindowBase& source) const;
    bool MustWaitItsTurn(const WindowBase& source) const;
    WindowBase& Spawn(const std::string& keyWindow, const WindowBase& source,
                      const InitialParameters& initial);
    Task<> HideAndClean(Handle<WindowBase> window, TransitionParameters parameters);

    // A window is first open, then closing, then handed back.
    void AddWindow(const WindowItem& item);
    void RemoveWindow(WindowBase& window);
    void ReopenWindow(const WindowBase& window);
    void HandBack(WindowBase& window);

    void UpdatePointer();

    std::shared_ptr<const WindowSystemSettings> _settings;
    std::vector<ConfigWindowInitialParameter> _table;
    std::vector<std::shared_ptr<WindowSystemModule>> _modules;

    WindowSystemBreadcrumbs _breadcrumbs;
    WindowSystemEvents _events;
    std::optional<WindowSystemThemes> _themes;  // Made last as the system starts.
    std::optional<WindowSystemPools> _pools;
    WindowStack _stack;
    std::vector<WindowItem> _closing;
    int _nextWindowId = 0;
    Subscription _screenChanged;

    bool _lockInteractables = false;
    Handle<IInteractable> _waitInteractable;
    /// An empty list is a wait that nothing can end.
    std::optional<Interactables> _waitInteractables;
    bool _blockOtherInteractable = false;
    Callback<> _waitInteractableOnComplete;
    Callback<IInteractable&> _callbackOnAnyInteractable;
    std::vector<Handle<WindowObject>> _interactablesIgnoreContainers;

    Vector2 pointerScreenPosition;
    bool hasPointerUpThisFrame = false;
    bool hasPointerDownThisFrame = false;
};

/// The pools of the running system, for what cannot go on without them. Throws NullError when there is none.
WindowSystemPools& RequirePools();

}  // namespace jigsaw::inline ui
