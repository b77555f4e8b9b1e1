// The start screen's frame: the command that opens it, its window's show as the world sees it, and the
// level. The widgets find their components by local tag, and meet through the entities of
// `start_screen_world.hpp`.

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/missing_entity.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/shell/app_routing/navigate_back.hpp"
#include "features/shell/app_routing/navigate_back_to_main.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/loading/placement_event_key.hpp"
#include "features/start/context_level.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "features/start/screen/start_screen_lookup.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "ui/components/text_component.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

using start_screen_detail::FirstWith;

// Packs what the screen needs into a context before it asks for the window. Some components carry
// data, such as the level and the placement; the page title and the back buttons are switched on
// by the mere presence of theirs.
class CommandShowScreenStartPuzzle final : public Owner, public ICommandShowScreenStartPuzzle {
public:
    CommandShowScreenStartPuzzle(IServiceNavigation& serviceNavigation,
                                 IProviderConfigViewModelAsync& configViewModelWidget)
        : _serviceNavigation(serviceNavigation), _configViewModelWidget(configViewModelWidget) {}

    Task<> Invoke(ModelLevel modelLevel, OptionsScreenStartPuzzle options,
                  PlacementStartPuzzle placement) override {
        const ContextPtr context = MakeContext();
        context->AddComponent(ComponentContextModelLevel{{}, std::move(modelLevel)});
        // Copied, not moved, because the button flags are read from `options` below.
        context->AddComponent(ComponentContextOptionsScreenStartPuzzle{{}, options});
        if (options.buttonBack) {
            context->AddComponent(ComponentContextLabelPageTitle{});
            context->AddComponent(ComponentContextButtonBack{});
        }
        if (options.buttonBackToMain) context->AddComponent(ComponentContextButtonBackToMain{});
        // Taken out first, since the next line moves `placement` away and the event key needs the
        // same string.
        const std::string key = placement.placement;
        context->AddComponent(ComponentContextPlacementStartPuzzle{{}, std::move(placement)});
        context->AddComponent(ComponentContextPlacementEventKey{{}, key});

        const ConfigViewModelPtr config = co_await _configViewModelWidget.Value();
        co_await _serviceNavigation.ShowWindow(KeyWindow::WindowScreenStartPuzzle, context, config);
    }

private:
    IServiceNavigation& _serviceNavigation;
    IProviderConfigViewModelAsync& _configViewModelWidget;
};

// The window's show, as the world sees it.

class InitializerWindowLoaded final : public IEcsInitializer {
public:
    InitializerWindowLoaded(EcsWorld& world, WindowWidgets& window) : _world(world), _window(window) {}

    // Without window events nothing is registered, and the world hears of neither show nor hide
    // from here.
    void OnAwake() override {
        WindowSystemEvents* events = WindowSystem::GetEvents();
        if (!events) return;
        events->Register(_window, WindowEvent::OnShowEnd, _onShown);
        events->Register(_window, WindowEvent::OnHideBegin, _onHide);
    }

    void Dispose() override {
        WindowSystemEvents* events = WindowSystem::GetEvents();
        if (!events) return;
        // Unregisters the same two members that `OnAwake` registered.
        events->UnRegister(_window, WindowEvent::OnShowEnd, _onShown);
        events->UnRegister(_window, WindowEvent::OnHideBegin, _onHide);
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    // Both callbacks capture `this`, so they must be unregistered before the object goes;
    // `Dispose` does that.
    Callback<> _onShown{[this] { _world.Raise(EventWindowShown{}); }};
    Callback<> _onHide{[this] { _world.Raise(EventWindowHide{}); }};
};

// Turns the momentary show and hide events into a lasting marker on the window's core entity. The
// texture loading relies on it: `SystemApplyLoadedImages` takes up the results of awaited loads
// only while the marker is there.
class SystemWindowShowState final : public IEcsSystem {
public:
    explicit SystemWindowShowState(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        const EcsEntity core = FirstWith<MarkerWindowWorld>(_world);
        if (!core) return;
        // Show is handled before hide, so if both come in one update the window ends up as not
        // shown. `GetOrAdd` lets a repeated show pass without effect.
        if (!_world.Published<EventWindowShown>().IsEmpty()) core.GetOrAdd<MarkerWindowShown>();
        if (!_world.Published<EventWindowHide>().IsEmpty()) core.Remove<MarkerWindowShown>();
    }

private:
    EcsWorld& _world;
};

struct InstallerWindowFlow final : Installer {
    static void Describe(Fields<InstallerWindowFlow>&) {}
    void InstallBindings(Container& container) override {
        BindSystems<InitializerWindowLoaded, SystemWindowShowState>(container);
    }
};

// The level.

class InitializerLevelFromWindow final : public IEcsInitializer {
public:
    InitializerLevelFromWindow(EcsWorld& world, WindowWidgets& window) : _world(world), _window(window) {}

    void OnAwake() override {
        ModelLevel level;
        // Without a view model the level stays default-constructed, and is still sent on as a
        // selection below.
        if (_window.ViewModel())
            level = _window.ViewModel()->Context()->GetComponent<ComponentContextModelLevel>().ModelLevel;
        // The entity has to exist before the request is handled, because `SystemSelectLevel` drops
        // a request that finds none.
        _world.CreateEntity(MarkerLevelSelected{});
        _world.Publish(RequestSelectLevel{level});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
};

// For a world that starts without a level: it creates the entity but sends no request, so no
// `SignalLevelChanged` is raised until something publishes a `RequestSelectLevel`.
class InitializerLevelEmpty final : public IEcsInitializer {
public:
    explicit InitializerLevelEmpty(EcsWorld& world) : _world(world) {}
    void OnAwake() override { _world.CreateEntity(MarkerLevelSelected{}); }

private:
    EcsWorld& _world;
};

class SystemSelectLevel final : public IEcsSystem {
public:
    explicit SystemSelectLevel(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        // Requests are taken in order and the last one wins: A and then B in one update leave B
        // selected, with a single signal.
        for (RequestSelectLevel& request : _world.Consume<RequestSelectLevel>()) {
            const EcsEntity level = FirstWith<MarkerLevelSelected>(_world);
            // The request has already been consumed, so without a level entity it is reported and
            // lost, not tried again later.
            if (!level) {
                ReportMissingEntity("entityLevel");
                continue;
            }
            level.Get<MarkerLevelSelected>().ModelLevel = request.ModelLevel;
            // Raised for any request, even one that names the level already selected, so listeners
            // can't take it as proof of a different level.
            level.GetOrAdd<SignalLevelChanged>();
        }
    }

private:
    EcsWorld& _world;
};

struct InstallerLevel final : Installer {
    static void Describe(Fields<InstallerLevel>& fields) {
        fields("useInitializerEmpty", &InstallerLevel::useInitializerEmpty);
    }
    void InstallBindings(Container& container) override {
        // Exactly one of the two initializers is bound. Both create a `MarkerLevelSelected`
        // entity, and with two of them the selection would reach just the one that `FirstWith`
        // finds.
        if (useInitializerEmpty) {
            BindSystem<InitializerLevelEmpty>(container);
        } else {
            BindSystem<InitializerLevelFromWindow>(container);
        }
        // The cleanup comes before the system that raises the signal, so a change stays visible to
        // the systems that run after it and is gone before the next selection.
        BindSystems<SystemCleanup<SignalLevelChanged>, SystemSelectLevel>(container);
    }
    bool useInitializerEmpty = false;
};

class InitializerViewLabelPage final : public IEcsInitializer {
public:
    InitializerViewLabelPage(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdPageLabel)
        : _world(world), _window(window), _configId(configIdPageLabel) {}

    void OnAwake() override {
        TextComponent* label = _window.GetLayoutComponent<TextComponent>(_configId.id);
        // A layout may have no such label; then there is nothing to title.
        if (!label) return;
        // The component is added together with the back button's when `buttonBack` is set, so a
        // screen opened without that option hides its label.
        const bool titled = _window.ViewModel() &&
                            _window.ViewModel()->Context()->HasComponent<ComponentContextLabelPageTitle>();
        label->hiddenByDefault = !titled;
        // `OnAwake` can't await, so the task is let go with `Forget`.
        label->ShowHide(titled, {.data = {.immediately = true}}).Forget();
        // The label's entity is created only for a titled page; a hidden label gets neither entity
        // nor text.
        if (titled)
            _world.Publish(RequestLabelUpdateByKey{ExtensionsEntityLabel::CreateEntityLabel(_world, *label),
                                                   "Puzzle.AssemblePuzzle", ""});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configId;
};

struct InstallerScreenStartPuzzleWindowLabels final : Installer {
    static void Describe(Fields<InstallerScreenStartPuzzleWindowLabels>& fields) {
        fields("configIdPageLabel", &InstallerScreenStartPuzzleWindowLabels::configIdPageLabel);
    }
    void InstallBindings(Container& container) override {
        // The label's id is handed over as an argument because it comes from this installer's own
        // field, while the world and the window are resolved by the container.
        BindSystem<InitializerViewLabelPage>(container).WithArguments(configIdPageLabel);
    }
    ConfigIdComponent configIdPageLabel;
};

JIGSAW_TYPE(InstallerWindowFlow);
JIGSAW_TYPE(InstallerLevel);
JIGSAW_TYPE(InstallerScreenStartPuzzleWindowLabels);

}  // namespace

void InstallerCommandShowScreenStartPuzzle::InstallBindings(Container& container) {
    // Limited to this command, since other commands ask for the same provider interface with
    // configs of their own.
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/start_puzzle/screen"))
        .OnlyFor<CommandShowScreenStartPuzzle>();
    container.Bind<CommandShowScreenStartPuzzle>().As<ICommandShowScreenStartPuzzle>();
}

}  // namespace jigsaw::inline features
