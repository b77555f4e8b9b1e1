// A dialog follows the finger, and closes when it is let go far enough away. Its window needs a world with
// the input and transformable systems; common/window_dialog has all of it.
#include <algorithm>

#include "ecs/input/drag.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/scene_object.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/window_world.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigSwipeZones {
    static void Describe(Fields<ConfigSwipeZones>& fields) {
        fields("swipeDirections", &ConfigSwipeZones::swipeDirections);
        fields("radiusDeadZone", &ConfigSwipeZones::radiusDeadZone);
        fields("resetDuration", &ConfigSwipeZones::resetDuration);
        fields("thresholdClosing", &ConfigSwipeZones::thresholdClosing);
        fields("moveSpeed", &ConfigSwipeZones::moveSpeed);
    }

    /// Of the four unit vectors, those along which it may move.
    std::vector<Vector2> swipeDirections;
    /// In pixels.
    float radiusDeadZone = 0;
    /// Of the glide back, in seconds.
    float resetDuration = 0;
    /// The share of its diagonal beyond which it closes.
    float thresholdClosing = 0;
    /// The share of its lag behind the finger that it makes up in a second.
    float moveSpeed = 0;
};

// All on the zone's input target.

struct ComponentDialogCanvasGroup {
    Handle<CanvasGroup> canvasGroup;

    void SetInteractable(bool value) const {
        if (canvasGroup) canvasGroup->interactable = value;
    }
};

struct ComponentDialogSwipeEnabled {};
struct ComponentMarkerClosing {};

struct ComponentSwipableDialog {
    Vector2 startWorldPosition;
    /// The pointer's screen delta that the last pass applied.
    Vector2 lastDeltaPositionScreen;
    Vector2 targetWorldPosition;
};

EcsEntity ContentOf(const EcsEntity& zone) {
    return zone.Get<ComponentInputTargetContent>().EntityContent;
}

const RectTransform& RectOf(const EcsEntity& zone) {
    return *ContentOf(zone).Get<ComponentRectNode>().rectNode;
}

void RevertPosition(EcsWorld& world, const EcsEntity& zone, const ConfigSwipeZones& config) {
    const Vector2 start = zone.Get<ComponentSwipableDialog>().startWorldPosition;
    if (RectOf(zone).WorldPosition() == start) return;
    world.Publish(RequestAnimatePositionWorld{
        .Entity = ContentOf(zone), .PositionWorldTo = start, .Duration = config.resetDuration});
}

class InitializerSwipeZoneDialog final : public IEcsInitializer {
public:
    InitializerSwipeZoneDialog(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdZoneSwipe)
        : _world(world), _window(window), _configId(configIdZoneSwipe) {}

    void OnAwake() override {
        WindowLayoutElement* element = _window.GetLayoutElement(_configId.id);
        if (!element)
            return RirEreruv::Exception("Couldn't update system, no WindowLayoutElement at " +
                                        std::to_string(_configId.id));

        ExtensionsInput::CreateEntityInputTarget(_world, 0, element->Transform(), element->Transform(), true)
            .Set(ComponentDialogCanvasGroup{element->Object().GetComponent<CanvasGroup>()});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configId;
};

class SystemSwipeStartDialog final : public IEcsSystem {
public:
    SystemSwipeStartDialog(EcsWorld& world, ConfigSwipeZones config)
        : _radiusDeadZone(config.radiusDeadZone),
          _gliding(world.Filter().With<MarkerTransformable, ComponentAnimationPosition>()),
          _dragged(
              world.Filter()
                  .With<ComponentDialogCanvasGroup, ComponentPointerDragging, ComponentInputTargetActive>()
                  .Without<ComponentDialogSwipeEnabled, ComponentMarkerClosing>()) {}

    void OnUpdate(float) override {
        if (!_gliding.IsEmpty()) return;
        for (const EcsEntity zone : _dragged) {
            const auto& drag = zone.Get<ComponentPointerDragging>();
            if (Distance(drag.positionDragScreenStart, drag.positionDragScreen) <= _radiusDeadZone) continue;
            zone.Set<ComponentDialogSwipeEnabled>();
            SetupDialog(zone);
        }
    }

private:
    /// The buttons do not react while the dialog follows the finger.
    static void SetupDialog(const EcsEntity& zone) {
        const Vector2 position = RectOf(zone).WorldPosition();
        zone.Set(ComponentSwipableDialog{.startWorldPosition = position, .targetWorldPosition = position});
        zone.Get<ComponentDialogCanvasGroup>().SetInteractable(false);
    }

    float _radiusDeadZone;
    EcsFilter _gliding;
    EcsFilter _dragged;
};

class SystemSwipeDialog final : public IEcsSystem {
public:
    SystemSwipeDialog(EcsWorld& world, ConfigSwipeZones config)
        : _world(world),
          _config(std::move(config)),
          _swiped(world.Filter().With<ComponentDialogSwipeEnabled, ComponentPointerHeld>()) {}

    void OnUpdate(float deltaTime) override {
        for (const EcsEntity zone : _swiped) {
            auto& [start, lastDelta, target] = zone.Get<ComponentSwipableDialog>();
            const auto& held = zone.Get<ComponentPointerHeld>();
            // Each pass adds the pointer's delta, which is this frame's own movement: equal steps of a steady
            // drag are each a step of their own.
            target = ClampPosition(target + held.deltaPositionWorld, start);
            lastDelta = held.deltaPositionScreen;

            const Vector2 position = RectOf(zone).WorldPosition();
            if (position == target) break;
            const float share = std::clamp(_config.moveSpeed * deltaTime, 0.f, 1.f);
            _world.Publish(RequestUpdatePositionWorld{ContentOf(zone), Lerp(position, target, share)});
        }
    }

private:
    Vector2 ClampPosition(Vector2 position, Vector2 start) const {
        if (!Allows({position.x > start.x ? 1.f : -1.f, 0})) position.x = start.x;
        if (!Allows({0, position.y > start.y ? 1.f : -1.f})) position.y = start.y;
        return position;
    }

    bool Allows(Vector2 direction) const {
        return std::ranges::count(_config.swipeDirections, direction) > 0;
    }

    EcsWorld& _world;
    ConfigSwipeZones _config;
    EcsFilter _swiped;
};

class SystemSwipeCloseDialog final : public IEcsSystem {
public:
    SystemSwipeCloseDialog(EcsWorld& world, WindowWidgets& window, IServiceNavigation& serviceNavigation,
                           std::string keyExit)
        : _window(window),
          _serviceNavigation(serviceNavigation),
          _keyExit(std::move(keyExit)),
          _gliding(world.Filter().With<ComponentAnimationPosition>()),
          _closing(world.Filter().With<ComponentMarkerClosing>()) {}

    /// Once: a repeat would only ask again. A dialog whose actions have none under the exit key stays open
    /// where the swipe left it, and still answers its buttons.
    void OnUpdate(float) override {
        if (_hasClosed || _closing.IsEmpty() || !_gliding.IsEmpty()) return;
        _hasClosed = true;
        CloseWindow();
    }

private:
    /// Through the exit key when the view model has actions, so that an awaited dialog ends with it.
    void CloseWindow() {
        const ViewModelPtr viewModel = _window.ViewModel();
        const auto actions = viewModel ? viewModel->GetComponent<ComponentViewModelAction>() : nullptr;
        const Task<> closing = actions ? actions->InvokeAction(_keyExit, &_window, viewModel)
                                       : _serviceNavigation.HideWindowAsync(&_window);
        closing.Forget();
    }

    WindowWidgets& _window;
    IServiceNavigation& _serviceNavigation;
    std::string _keyExit;
    EcsFilter _gliding;
    EcsFilter _closing;
    bool _hasClosed = false;
};

class SystemSwipeEndDialog final : public IEcsSystem {
public:
    SystemSwipeEndDialog(EcsWorld& world, ConfigSwipeZones config)
        : _world(world),
          _config(std::move(config)),
          _released(world.Filter().With<ComponentDialogSwipeEnabled, SignalPointerDragEnd>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity zone : _released) {
            zone.Remove<ComponentDialogSwipeEnabled>();
            zone.Get<ComponentDialogCanvasGroup>().SetInteractable(true);

            const RectTransform& rect = RectOf(zone);
            if (rect.AnchoredPosition().Magnitude() > rect.Size().Magnitude() * _config.thresholdClosing) {
                zone.Set<ComponentMarkerClosing>();
            } else {
                RevertPosition(_world, zone, _config);
            }
        }
    }

private:
    EcsWorld& _world;
    ConfigSwipeZones _config;
    EcsFilter _released;
};

class InstallerSwipeHideDialog final : public Installer {
public:
    static void Describe(Fields<InstallerSwipeHideDialog>& fields) {
        fields("configIdZoneSwipe", &InstallerSwipeHideDialog::_configIdZoneSwipe).Required();
        fields("configSwipeZones", &InstallerSwipeHideDialog::_configSwipeZones).Required();
        fields("keyExit", &InstallerSwipeHideDialog::_keyExit);
    }

    void InstallBindings(Container& container) override {
        BindSystem<InitializerSwipeZoneDialog>(container).WithArguments(_configIdZoneSwipe);
        BindSystem<SystemSwipeStartDialog>(container).WithArguments(_configSwipeZones);
        BindSystem<SystemSwipeDialog>(container).WithArguments(_configSwipeZones);
        BindSystem<SystemSwipeCloseDialog>(container).WithArguments(_keyExit);
        BindSystem<SystemSwipeEndDialog>(container).WithArguments(_configSwipeZones);
    }

private:
    /// A layout element that rests on its anchor.
    ConfigIdComponent _configIdZoneSwipe;
    ConfigSwipeZones _configSwipeZones;
    std::string _keyExit;
};

JIGSAW_TYPE(InstallerSwipeHideDialog);

}  // namespace
}  // namespace jigsaw::inline features
