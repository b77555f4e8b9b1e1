/*
 * Gives a window an optional button that leads to the main scene. The initializer shows it if the
 * window's context asks for it, and makes it an entity with a marker.
 * `SystemNavigateBackToScreenMain` turns a press into a `RequestNavigateBackToMain`, and
 * `SystemRequestNavigateBackToScreenMain` consumes that, tells the window's bus and starts the
 * scene change. Code that publishes the request in the same world takes the same path without the
 * button.
 */
#include "features/shell/app_routing/navigate_back_to_main.hpp"

#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/references.hpp"
#include "features/shell/app_routing/command_show_scene_main.hpp"
#include "features/shell/app_routing/optional_button.hpp"
#include "services/audio_localization/localization/key_localization.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/world/view_entities.hpp"

namespace jigsaw::inline features {
namespace {

class ComponentButtonBackToScreenMain final : public WindowComponent {
public:
    static void Describe(Fields<ComponentButtonBackToScreenMain>& fields) {
        fields.Base<WindowComponent>();
        // Required because the initializer dereferences this handle without a test. The labels may
        // be left out: an empty list only means that no caption is set.
        fields("componentButton", &ComponentButtonBackToScreenMain::componentButton).Required();
        fields("componentLabels", &ComponentButtonBackToScreenMain::componentLabels);
    }

    Handle<ButtonComponent> componentButton;
    /// They are given the caption.
    std::vector<Handle<TextComponent>> componentLabels;
};

class InitializerViewButtonBackToScreenMain final : public IEcsInitializer {
public:
    InitializerViewButtonBackToScreenMain(EcsWorld& world, WindowWidgets& window,
                                          ConfigIdComponent configIdButtonBack)
        : _world(world), _window(window), _configId(configIdButtonBack) {}

    void OnAwake() override {
        const auto* view =
            ShowIfContextHas<ComponentContextButtonBackToMain, ComponentButtonBackToScreenMain>(_window,
                                                                                                _configId);
        // Null means that the slot has no such component or that the context lacks the marker.
        // Either way no entity is made, so no press can lead to a request.
        if (!view) return;

        ExtensionsEntityButton::CreateEntityButton(_world, *view->componentButton)
            .Set<MarkerButtonBackToScreenMain>();
        // Each label becomes an entity of its own and gets its own request, so two labels give two
        // requests with the same key. The text is asked for by localization key, not written here.
        // The handles in the list must not be null.
        for (const Handle<TextComponent>& label : view->componentLabels) {
            _world.Publish(
                RequestLabelUpdateByKey{.Entity = ExtensionsEntityLabel::CreateEntityLabel(_world, *label),
                                        .KeyLabel = KeyLocalization::PhrasesQuit});
        }
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configId;
};

class SystemRequestNavigateBackToScreenMain final : public IEcsSystem {
public:
    SystemRequestNavigateBackToScreenMain(EcsWorld& world, WindowWidgets& window,
                                          ICommandShowSceneMain& commandShowSceneMain)
        : _world(world), _window(window), _commandShowSceneMain(commandShowSceneMain) {}

    void OnUpdate(float) override {
        // `SystemRequestOn` publishes at most one request in a frame, however many entities match,
        // so a press normally runs this body once.
        for ([[maybe_unused]] const RequestNavigateBackToMain& request :
             _world.Requests<RequestNavigateBackToMain>().Consume()) {
            // Raised before the command starts, because the command goes on to hide the windows.
            _window.EventBus.Raise(EventScreenNavigateBackMain{});
            // Not awaited: the task lasts until the main scene has loaded, and an update cannot
            // wait for that.
            _commandShowSceneMain.Invoke().Forget();
        }
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ICommandShowSceneMain& _commandShowSceneMain;
};

using SystemNavigateBackToScreenMain =
    SystemRequestOn<RequestNavigateBackToMain, MarkerButtonBackToScreenMain, SignalButtonInvoked>;

class InstallerEcsNavigateBackScreenMain final : public Installer {
public:
    static void Describe(Fields<InstallerEcsNavigateBackScreenMain>& fields) {
        fields("configIdButtonBack", &InstallerEcsNavigateBackScreenMain::_configIdButtonBack);
    }

    void InstallBindings(Container& container) override {
        // Only the initializer needs the slot id; the systems find the button by its marker.
        BindSystem<InitializerViewButtonBackToScreenMain>(container).WithArguments(_configIdButtonBack);
        BindSystems<SystemRequestNavigateBackToScreenMain, SystemNavigateBackToScreenMain>(container);
    }

private:
    ConfigIdComponent _configIdButtonBack;
};

JIGSAW_TYPE(ComponentButtonBackToScreenMain);
JIGSAW_TYPE(InstallerEcsNavigateBackScreenMain);

}  // namespace
}  // namespace jigsaw::inline features
