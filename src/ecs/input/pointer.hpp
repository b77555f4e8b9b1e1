// The first touch, as data on the entity that it pressed. Screen positions are pixels. See docs/input.md.
#pragma once

#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"
#include "engine/entity/system.hpp"

namespace jigsaw::inline engine {
class Container;
class RectTransform;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline ecs {

struct MarkerInputTarget {};

/// Of the targets under the pointer the highest layer is pressed, and within a layer the later sibling. Below
/// -1 a target is never hit.
struct ComponentPointerLayer {
    int layer = 0;
};

// Two transformables. Both must contain the point, and the content must be shown.
struct ComponentInputTargetViewport {
    EcsEntity EntityViewport;
};

struct ComponentInputTargetContent {
    EcsEntity EntityContent;
};

/// Takes presses, drags and gestures.
struct ComponentInputTargetActive {};
/// Moving the pointer may start a drag.
struct ComponentInputTargetActiveDrag {};
/// Holds the pointer or two fingers. Meanwhile no other target is pressed.
struct ComponentInputProcessing {};

struct ComponentPointerHeld {
    Vector2 deltaPositionScreen;
    Vector2 positionScreen;
    Vector2 positionScreenStart;
    Vector2 deltaPositionWorld;
    Vector2 positionWorld;
    Vector2 positionWorldStart;
};

struct SignalPointerDown {
    Vector2 PositionScreen;
};

/// Released or cancelled.
struct SignalPointerUp {
    Vector2 DeltaFromStart;  ///< The start minus the last position.
};

/// Released, also after a drag: a plain tap is a click without `SignalPointerDragEnd`.
struct SignalPointerClick {};

/// One sample of the pointer. It is read as scheduled, in its own frame.
struct EventMouseHeldInput {
    bool mouseUp = false;
    bool mouseDown = false;
    bool mouseHeld = false;
    Vector2 positionScreenMouse;

    std::string ToString() const;
};

/// Presses without a hit test, whether the target is active or not.
struct RequestInputPointerDown {
    Vector2 PositionScreenMouse;
    EcsEntity Entity;
};

/// Switches every target of the world. A press that is held goes on.
struct RequestInputTargetsSetActive {
    bool Value = false;
    EcsEntity EntityExcept;
};

class IViewInputTarget {
public:
    virtual ~IViewInputTarget() = default;
    virtual int SiblingIndex() const = 0;
};

/// Makes entities pointer input targets.
struct ExtensionsInput {
    /// A new target is active. Without a viewport or a content entity it is its own.
    static void SetEntityInputTarget(const EcsEntity& entity, int layer, const EcsEntity& entityViewport = {},
                                     const EcsEntity& entityContent = {});

    // These make a transformable of each rectangle. It is not hit before it has been shown, as by
    // `setActive`.
    static void SetEntityInputTarget(EcsWorld& world, const EcsEntity& entity, int layer,
                                     RectTransform& rectNodeViewport, RectTransform& rectNodeContent,
                                     std::optional<bool> setActive = {});
    static EcsEntity CreateEntityInputTarget(EcsWorld& world, int layer, RectTransform& rectNodeViewport,
                                             RectTransform& rectNodeContent,
                                             std::optional<bool> setActive = {});
};

/// Samples the left mouse button. The installer binds the touch source instead, since the mouse is a touch
/// too.
class SystemInputEventMouse final : public IEcsSystem {
public:
    explicit SystemInputEventMouse(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override;

private:
    EcsWorld& _world;
};

/// The pointer's systems, then the drag's. They need an `IViewCamera`.
struct InstallerSystemsInput : FeatureInstaller<InstallerSystemsInput> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ecs
