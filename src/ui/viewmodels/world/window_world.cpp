/*
 * Ties an entity world to a window, so that the world lives and ticks only while the window is
 * shown. The installer binds the window and its camera, then the class that listens to the
 * window's events and drives the world's runner, then the basic systems for widgets. For a window
 * that already lies in a scene it can also bind a class that takes the window through loading,
 * initialisation, view model and show. A second installer offers a single window object to its
 * container under the types that it has.
 */
#include "ui/viewmodels/world/window_world.hpp"

#include <array>
#include <utility>

#include "app/view/view_camera.hpp"
#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "engine/task/wait.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/component_view_widget_layouted.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

struct ConfigWindowWorld {
    static void Describe(Fields<ConfigWindowWorld>& fields) {
        fields("enableMultitouch", &ConfigWindowWorld::enableMultitouch);
    }

    bool enableMultitouch = false;
};

class InitializerCoreWindowWorld final : public IEcsInitializer {
public:
    InitializerCoreWindowWorld(EcsWorld& world, ConfigWindowWorld config) : _world(world), _config(config) {}

    void OnAwake() override {
        // One entity stands for the window itself. `SystemButtonSignalInvoked` looks for it with
        // the multitouch tag, so the setting reaches that system through the world and not through
        // a binding.
        _world.CreateEntity(MarkerWindowWorld{})
            .Toggle<ComponentWindowWorldMultitouch>(_config.enableMultitouch);
    }

private:
    EcsWorld& _world;
    ConfigWindowWorld _config;
};

/// Lets go, when the world ends, of what the window system's cache holds for it.
class InitializerWindowSystemResources final : public IEcsInitializer {
public:
    explicit InitializerWindowSystemResources(EcsWorld& world) : _world(world) {}

    void Dispose() override {
        // The world's address is the owner's key, so only what was loaded in this world's name is
        // let go. The window system may already be gone when the world ends, and then there is no
        // cache to clear.
        if (WindowSystemResources* resources = WindowSystem::GetResources()) resources->DeleteAll(&_world);
    }

private:
    EcsWorld& _world;
};

/// Makes the world follow the window, until the container ends.
class ContainerWindowWorld final : public Owner, public IDisposable {
public:
    ContainerWindowWorld(WindowObject& window, IRunnerWorld& runnerWorld)
        : _window(&window), _runnerWorld(runnerWorld) {
        // Registers in the constructor, so the object has to exist before the window is first
        // shown; a later one would miss the event that creates the world.
        for (const auto& [event, reaction] : Reactions())
            WindowSystem::RegisterAction(window, event, reaction);
    }

    /// Nothing is left to leave once the window system has gone.
    void Dispose() override {
        if (!_window || !WindowSystem::HasInstance()) return;
        for (const auto& [event, reaction] : Reactions())
            WindowSystem::UnRegisterAction(*_window, event, reaction);
    }

private:
    // The constructor and `Dispose` both go through this list, so whatever is registered is also
    // taken back. The array's size must follow the list: an entry too many does not compile, and
    // one too few leaves a default pair that would be registered as well.
    std::array<std::pair<WindowEvent, Callback<>>, 7> Reactions() {
        return {{{WindowEvent::OnInitialize, {this, &ContainerWindowWorld::OnWindowInitialize}},
                 {WindowEvent::OnDeInitialize, {this, &ContainerWindowWorld::OnWindowDeInitialize}},
                 {WindowEvent::OnShowBegin, {this, &ContainerWindowWorld::OnWindowShowBegin}},
                 {WindowEvent::OnHideBegin, {this, &ContainerWindowWorld::OnWindowHideBegin}},
                 {WindowEvent::OnHideEnd, {this, &ContainerWindowWorld::OnWindowHideEnd}},
                 {WindowEvent::OnFocusLost, {this, &ContainerWindowWorld::OnWindowFocusLost}},
                 {WindowEvent::OnFocusTook, {this, &ContainerWindowWorld::OnWindowFocusTook}}}};
    }

    void OnWindowInitialize() {}
    void OnWindowDeInitialize() {}

    // The world lasts from the beginning of a show to the end of a hide. If the window loses the
    // focus in between, the world is only paused and keeps its entities, and it goes on when the
    // focus returns. A hide pauses it first and destroys it at the end, so the entities outlast
    // the closing animation although no system runs during it.
    void OnWindowShowBegin() {
        _runnerWorld.CreateWorld();
        // Comes after the creation, since there has to be a world to set going.
        _runnerWorld.SetActive(true);
    }

    void OnWindowFocusTook() { _runnerWorld.SetActive(true); }
    void OnWindowFocusLost() { _runnerWorld.SetActive(false); }
    void OnWindowHideBegin() { _runnerWorld.SetActive(false); }
    void OnWindowHideEnd() { _runnerWorld.DestroyWorld(); }

    Handle<WindowObject> _window;
    IRunnerWorld& _runnerWorld;
};

/// Does for a window that lies in a scene what the window system does for those that it opens.
class ContainerWindowComponentLifecycle final : public Owner, public IInitializable, public IDisposable {
public:
    ContainerWindowComponentLifecycle(Handle<WindowBase> windowObject,
                                      IBuilderViewModelWidget& builderViewModelWidget,
                                      IProviderConfigViewModel* configViewModelWindow, bool buildWindow)
        : _windowObject(std::move(windowObject)),
          _builderViewModelWidget(builderViewModelWidget),
          _configViewModelWindow(configViewModelWindow),
          _buildWindow(buildWindow) {}

    void Initialize() override {
        if (_buildWindow) SetupWindowObject();
    }

    void Dispose() override {
        // The window may have been destroyed with its scene before the container ends; then there
        // is nothing to clean up.
        if (!_windowObject) return;
        // The view model is taken from the window before the window is taken down. A window that
        // takes none gives null here and goes straight to `DoDeInit`.
        if (auto* passViewModel = dynamic_cast<IPassViewModel*>(_windowObject.Get()))
            passViewModel->CleanupViewModel();
        _windowObject->DoDeInit();
    }

private:
    /// Ends in the call unless a part of the window takes frames to load; the rest of the show follows
    /// then.
    void SetupWindowObject() { ShowInternal(_windowObject, {}, {.data = {.immediately = true}}).Forget(); }

    // The order is fixed: set up, load, initialise, pass the view model, show, and only then
    // report the layout as ready. The parameters are taken by value because the coroutine may go
    // on after its caller has returned. For an immediate show, which is what `SetupWindowObject`
    // asks for, the waits for a frame are skipped; an animated one waits two frames before the
    // view model and one after the show.
    Task<Handle<WindowBase>> ShowInternal(Handle<WindowBase> instance, InitialParameters initialParameters,
                                          TransitionParameters transitionParameters) {
        // The delay holds back animated shows only.
        transitionParameters.data.delayFrame = 2;
        // Cleared first, so that nobody takes the layout for ready while the steps below still
        // wait; `DoLayoutReady` ends that state.
        instance->LayoutReady = false;
        instance->SetInitialParameters(initialParameters);
        instance->Setup(instance.Get(), nullptr);
        co_await instance->LoadAsync(initialParameters);
        co_await instance->DoInit();
        if (!transitionParameters.data.immediately) {
            co_await NextFrame();
            co_await NextFrame();
        }

        if (auto* passViewModel = dynamic_cast<IPassViewModel*>(instance.Get())) {
            // The provider is optional, and without one the view model is built with a null
            // configuration.
            const ConfigViewModelPtr config =
                _configViewModelWindow ? _configViewModelWindow->Value() : nullptr;
            // Before the show, so that the window has its data when it becomes visible.
            passViewModel->DoPassViewModel(_builderViewModelWidget.Build(MakeContext(), config));
        }
        co_await instance->Show(transitionParameters);
        if (!transitionParameters.data.immediately) co_await NextFrame();
        instance->DoLayoutReady();
        co_return instance;
    }

    Handle<WindowBase> _windowObject;
    IBuilderViewModelWidget& _builderViewModelWidget;
    IProviderConfigViewModel* _configViewModelWindow;
    bool _buildWindow;
};

class InstallerWindowWorld final : public Installer {
public:
    static void Describe(Fields<InstallerWindowWorld>& fields) {
        using Self = InstallerWindowWorld;
        fields("configWindowWorld", &Self::_configWindowWorld);
        fields("createRunnerWorld", &Self::_createRunnerWorld);
        fields("bindEcsSystems", &Self::_bindEcsSystems);
        fields("window", &Self::_window);
        fields("simulateLifecycleFromWindowObject", &Self::_simulateLifecycleFromWindowObject);
        fields("buildWindow", &Self::_buildWindow);
        fields("configViewModelWindow", &Self::_configViewModelWindow);
    }

    void InstallBindings(Container& container) override {
        // A window given in the configuration wins over the search. From here on there must be
        // one, with a work camera, because the next lines use both.
        if (!_window) _window = Object().GetComponentInParent<WindowWidgets>();
        InstallerCamera::Install(container, *_window->workCamera);
        // Binds the same object under three types. `ContainerWindowWorld` asks for the
        // `WindowObject` among them.
        container.BindInstance(*_window).As<WindowWidgets, WindowObject, LayoutWindowType>();
        if (_simulateLifecycleFromWindowObject) BindLifecycleSimulation(container);
        BindEcs(container);
    }

private:
    void BindLifecycleSimulation(Container& container) const {
        // Without a configuration nothing is bound, and the provider that the lifecycle class
        // takes as a pointer is null.
        if (!_configViewModelWindow.IsEmpty()) {
            ExtensionsContainer::BindValueResource<ConfigViewModelWidgetAsset>(container,
                                                                               _configViewModelWindow)
                .OnlyFor<ContainerWindowComponentLifecycle>();
        }
        // The window and the flag are given by hand, and the container supplies the other
        // parameters.
        container.Bind<ContainerWindowComponentLifecycle>().As<IInitializable, IDisposable>().WithArguments(
            Handle<WindowBase>(_window.Get()), _buildWindow);
    }

    void BindEcs(Container& container) const {
        if (_createRunnerWorld)
            container.Bind<ContainerWindowWorld>().As<ContainerWindowWorld, IDisposable>().NonLazy();
        // Separate from the runner: a container can have the systems without letting this window
        // drive the world, or the other way round.
        if (!_bindEcsSystems) return;
        // Comes first, so the entity that stands for the window is there when the systems below
        // start.
        BindSystem<InitializerCoreWindowWorld>(container).WithArguments(_configWindowWorld);
        BindSystem<InitializerWindowSystemResources>(container);
        InstallerSystemsViewValues::Install(container);
        InstallerSystemsInteractables::Install(container);
        // Stays last, so that its pass at the start also takes up the requests for showing and
        // hiding that were published by the initialisers before it.
        InstallerSystemsViewLooks::Install(container);
    }

    ConfigWindowWorld _configWindowWorld;
    bool _createRunnerWorld = true;
    bool _bindEcsSystems = true;
    /// The one on or above its object, unless given.
    Handle<WindowWidgets> _window;
    bool _simulateLifecycleFromWindowObject = false;
    bool _buildWindow = true;
    Resource _configViewModelWindow;
};

/// Offers a window object to the services of its container, as each of the framework's classes that it is.
class InstallerWindowObjectBind final : public Installer {
public:
    static void Describe(Fields<InstallerWindowObjectBind>& fields) {
        fields("windowObject", &InstallerWindowObjectBind::_windowObject).ShortForm().Required();
    }

    void InstallBindings(Container& container) override {
        BindAs<WindowObject, WindowWidgets, ComponentViewWidget, ComponentViewWidgetLayouted,
               ILayoutedWindowObject>(container);
    }

private:
    template <class... Contracts>
    void BindAs(Container& container) const {
        // Called once for each listed type with the result of a cast, which is null where the
        // object is not of that type. An object that is a `WindowObject` and a
        // `ComponentViewWidget` but none of the rest gets two bindings, both to the same instance.
        // The type of the pointer decides what it is bound as, so a further type needs only a
        // place in the list.
        const auto bind = [&container](auto* object) {
            if (object) container.BindInstance(*object);
        };
        (bind(dynamic_cast<Contracts*>(&*_windowObject)), ...);
    }

    Handle<WindowObject> _windowObject;
};

JIGSAW_TYPE(InstallerWindowWorld);
JIGSAW_TYPE(InstallerWindowObjectBind);

}  // namespace

void ConfigIdComponent::Describe(Fields<ConfigIdComponent>& fields) {
    fields("id", &ConfigIdComponent::id).ShortForm();
}

}  // namespace jigsaw::inline ui
