/*
 * Turns a press of the back button or the device's back signal into a step back in the navigation.
 * Both signals become a `RequestNavigateBack` in the window's world, and `SystemNavigateBack`
 * consumes it, checks the window's state and the forbidden transitions, and starts the navigation.
 * Those transitions come from a configuration keyed by widget id and are asked through
 * `IServiceAvailableNavigateBack`, which `InstallerNavigateBack` binds. The installer named in a
 * window's template adds the systems and the initializer of the optional button.
 */
#include "features/shell/app_routing/navigate_back.hpp"

#include <algorithm>

#include "ecs/device/device_input.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/core/errors.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/shell/app_routing/optional_button.hpp"
#include "features/shell/key_window.hpp"
#include "ui/components/button_component.hpp"
#include "ui/navigation/service_navigation.hpp"

namespace jigsaw::inline features {
namespace {

// The navigation knows its lock by this text when it decides which windows to hide.
static_assert(std::string_view(KeyWindow::WindowScreenLock) == KeyWindowPredefined::WindowScreenLock);

class ServiceAvailableNavigateBack final : public IServiceAvailableNavigateBack {
public:
    explicit ServiceAvailableNavigateBack(std::shared_ptr<const IConfigNavigationBack> config)
        : _config(std::move(config)) {}

    bool IsAvailableNavigateBack(const std::string& from, const std::string& to) const override {
        const std::vector<std::string>* forbidden = _config->GetBlackListTransitionTypes(from);
        // A window without an entry may go back anywhere. With an entry from A to [B, C], going
        // from A to B is refused and from A to D is allowed.
        return !forbidden || std::ranges::count(*forbidden, to) == 0;
    }

private:
    std::shared_ptr<const IConfigNavigationBack> _config;
};

class InitializerViewButtonBack final : public IEcsInitializer {
public:
    InitializerViewButtonBack(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdButtonBack)
        : _world(world), _window(window), _configId(configIdButtonBack) {}

    void OnAwake() override {
        // The entity and its marker exist only if the button is shown. Without them
        // `SystemNavigateBackOnButton` finds no match, while the device's back signal still works,
        // since its query does not need the marker.
        if (auto* button = ShowIfContextHas<ComponentContextButtonBack, ButtonComponent>(_window, _configId))
            ExtensionsEntityButton::CreateEntityButton(_world, *button).Set<MarkerButtonBack>();
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configId;
};

class SystemNavigateBack final : public IEcsSystem {
public:
    SystemNavigateBack(EcsWorld& world, WindowWidgets& window, IServiceNavigation& serviceNavigation,
                       IServiceAvailableNavigateBack& serviceAvailable)
        : _world(world),
          _window(window),
          _serviceNavigation(serviceNavigation),
          _serviceAvailable(serviceAvailable) {}

    void OnUpdate(float) override {
        // A request made while the window is still coming in waits for it: a screen that finds at once that
        // it has nothing to show must still be able to leave.
        if (_window.GetState() < ObjectState::Shown) return;
        // Returning above leaves early requests unconsumed, which is how they wait. From here on a
        // request that cannot be met is dropped and not tried again in a later frame.
        for ([[maybe_unused]] const RequestNavigateBack& request :
             _world.Requests<RequestNavigateBack>().Consume()) {
            // After the test above, any state other than `Shown` is a later one, so a window that
            // has moved on ignores the request. The state is read for each request: if the first
            // step back changes it, a second request of the same frame is dropped.
            if (!CanNavigateBack() || _window.GetState() != ObjectState::Shown) continue;
            _window.EventBus.Raise(EventScreenNavigateBack{});
            // Switched off before the navigation starts, so that the player cannot press other
            // buttons of this world while the window is being left.
            ExtensionsEntityInteractable::SetInteractablesActive(_world, false);
            _serviceNavigation.NavigateBack().Forget();
        }
    }

private:
    // Compares the focused window with the previous one, and does not look at `_window`. The
    // answer is no if either is missing or if the previous window is not a `WindowWidgets`.
    bool CanNavigateBack() const {
        const auto* previous = dynamic_cast<const WindowWidgets*>(_serviceNavigation.GetWindowPrevious());
        const WindowWidgets* focused = _serviceNavigation.GetWindowFocused();
        return previous && focused &&
               _serviceAvailable.IsAvailableNavigateBack(IdOf(*focused), IdOf(*previous));
    }

    static std::string IdOf(const WindowWidgets& window) {
        return window.ViewModel() ? window.ViewModel()->WidgetId() : "";
    }

    EcsWorld& _world;
    WindowWidgets& _window;
    IServiceNavigation& _serviceNavigation;
    IServiceAvailableNavigateBack& _serviceAvailable;
};

using SystemNavigateBackOnButton =
    SystemRequestOn<RequestNavigateBack, MarkerButtonBack, SignalButtonInvoked>;
using SystemNavigateBackOnDeviceBackButton = SystemRequestOn<RequestNavigateBack, SignalDeviceBackButton>;

class InstallerEcsNavigateBack final : public Installer {
public:
    static void Describe(Fields<InstallerEcsNavigateBack>& fields) {
        fields("configIdButtonBack", &InstallerEcsNavigateBack::_configIdButtonBack);
    }

    void InstallBindings(Container& container) override {
        BindSystem<InitializerViewButtonBack>(container).WithArguments(_configIdButtonBack);
        BindSystems<SystemNavigateBack, SystemNavigateBackOnButton, SystemNavigateBackOnDeviceBackButton>(
            container);
    }

private:
    ConfigIdComponent _configIdButtonBack;
};

JIGSAW_TYPE(InstallerEcsNavigateBack);

}  // namespace

JIGSAW_TYPE(ConfigNavigationBack);

void Transition::Describe(Fields<Transition>& fields) {
    fields("from", &Transition::from);
    fields("toList", &Transition::toList);
}

void ConfigNavigationBack::Describe(Fields<ConfigNavigationBack>& fields) {
    fields("blackListTransitionWindows", &ConfigNavigationBack::blackListTransitionWindows);
}

const std::vector<std::string>* ConfigNavigationBack::GetBlackListTransitionTypes(
    const std::string& from) const {
    // An engaged but empty map means that the list was read and forbids nothing, so an empty
    // configuration is not read again at each call.
    if (!_byFrom) {
        _byFrom.emplace();
        // `emplace` keeps the first entry of a key. With A to [B] followed by A to [C], only B is
        // forbidden from A, so all targets of one window belong in a single entry.
        for (const Transition& transition : blackListTransitionWindows)
            _byFrom->emplace(transition.from, transition.toList);
    }
    const auto found = _byFrom->find(from);
    // The pointer leads into the map, which stays unchanged once built; it must not outlive this
    // configuration.
    return found == _byFrom->end() ? nullptr : &found->second;
}

void InstallerNavigateBack::InstallBindings(Container& container) {
    // `ServiceAvailableNavigateBack` uses its configuration without a null test, so a missing one
    // has to stop the installation here.
    if (!configNavigationBack) throw NullError("Going back needs its configuration");
    container.Bind<ServiceAvailableNavigateBack>()
        .As<IServiceAvailableNavigateBack>()
        .WithArguments(configNavigationBack)
        .NonLazy();
}

}  // namespace jigsaw::inline features
