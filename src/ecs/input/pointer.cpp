/*
 * Turns samples of the pointer into press, hold, release and click data on the input target that
 * was hit. A source raises EventMouseHeldInput, and the down, up and held systems read the same
 * scheduled samples in turn. The press creates ComponentPointerHeld, movement updates it, and a
 * release or cancel removes it together with ComponentInputProcessing, the mark that the gestures
 * share. Requests let code press a target or switch targets on and off.
 */
#include "ecs/input/pointer.hpp"

#include <fmt/format.h>

#include <utility>

#include "app/view/view_camera.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline ecs {
namespace {

// A sample with no flag set is dropped. A resting finger thus schedules nothing, and
// SystemInputPointerHeld takes the empty list as its cue to zero the deltas.
void Schedule(EcsWorld& world, const EventMouseHeldInput& sample) {
    if (sample.mouseUp || sample.mouseDown || sample.mouseHeld) world.Raise(sample);
}

class SystemInputEventMouseFromTouch final : public IEcsSystem {
public:
    explicit SystemInputEventMouseFromTouch(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        if (Input::TouchCount() == 0) return;
        // Only the first touch acts as the pointer. A second one is not sampled, but its presence
        // cancels the press in SystemInputPointerUp.
        const Touch& touch = Input::Touches().front();
        Schedule(_world, {.mouseUp = touch.IsOver(),
                          .mouseDown = touch.phase == TouchPhase::Began,
                          .mouseHeld = touch.phase == TouchPhase::Moved,
                          .positionScreenMouse = touch.position});
    }

private:
    EcsWorld& _world;
};

class SystemInputActive final : public IEcsSystem {
public:
    explicit SystemInputActive(EcsWorld& world)
        : _world(world), _targets(world.Filter().With<MarkerInputTarget>()) {}

    void OnUpdate(float) override {
        for (const auto& [value, except] : _world.Consume<RequestInputTargetsSetActive>()) {
            for (const EcsEntity target : _targets) {
                // The excepted target is left as it is, not set to the opposite value, so one that
                // was off stays off when the others are switched off too.
                if (target != except) target.Toggle<ComponentInputTargetActive>(value);
            }
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _targets;
};

// There are two ways to a press: a mouse-down sample passes the hit test and the check for a
// target in process, while a request goes straight to Press.
class SystemInputPointerDown final : public IEcsSystem {
public:
    SystemInputPointerDown(EcsWorld& world, IViewCamera& viewCamera)
        : _world(world),
          _viewCamera(viewCamera),
          _candidates(world.Filter().With<MarkerInputTarget, ComponentInputTargetActive>()),
          _inProcess(world.Filter().With<MarkerInputTarget, ComponentInputProcessing>()) {}

    void OnUpdate(float) override {
        // The samples are read and not consumed, because the up and held systems need the same
        // ones later in the update.
        for (const EventMouseHeldInput sample : _world.Scheduled<EventMouseHeldInput>()) {
            if (!sample.mouseDown) continue;
            const EcsEntity target = TargetAt(_viewCamera.ScreenToWorldPoint(sample.positionScreenMouse));
            // While a target is in process, a new press counts only if it lands on that same
            // target, whose hold then starts afresh. A miss yields an empty entity, which can pass
            // this test and is dropped by Press.
            if (_inProcess.IsEmpty() || target.Has<ComponentInputProcessing>()) {
                Press(target, sample.positionScreenMouse);
            }
        }
        // Requests follow the samples, so a request for the same target replaces the press just
        // made. If no touch and no mouse button is down, SystemInputPointerUp sees such a press as
        // cancelled.
        for (const auto& [position, target] : _world.Consume<RequestInputPointerDown>())
            Press(target, position);
    }

private:
    EcsEntity TargetAt(Vector2 positionWorld) const {
        EcsEntity best;
        // Pairs compare by layer first and by sibling index only on a tie, so {2, 0} beats {1, 7}.
        // Starting from {-1, -1} still lets {-1, 0} win, but nothing on layer -2.
        std::pair bestRank{-1, -1};
        for (const EcsEntity target : _candidates) {
            const RectTransform* viewport =
                RectNodeOf(target.Get<ComponentInputTargetViewport>().EntityViewport);
            if (!viewport || !viewport->ContainsWorldPoint(positionWorld)) continue;

            const EcsEntity& entityContent = target.Get<ComponentInputTargetContent>().EntityContent;
            const RectTransform* content = RectNodeOf(entityContent);
            if (!content || !content->ContainsWorldPoint(positionWorld)) continue;
            if (!entityContent.Has<ComponentObjectActive>()) continue;

            // Not `ComponentSiblingIndex`, which goes stale when a sibling moves: what is on top must win.
            const std::pair rank{target.Get<ComponentPointerLayer>().layer,
                                 viewport->Object().SiblingIndex()};
            // On equal ranks the target found first is kept.
            if (rank <= bestRank) continue;
            best = target;
            bestRank = rank;
        }
        return best;
    }

    // Replaces the whole ComponentPointerHeld, so start and current positions coincide and the
    // deltas are zero, even on a target that was held already.
    void Press(const EcsEntity& target, Vector2 positionScreen) const {
        if (!target) return;
        const Vector2 positionWorld = _viewCamera.ScreenToWorldPoint(positionScreen);
        target.Set(SignalPointerDown{positionScreen});
        target.Set<ComponentInputProcessing>();
        target.Set(ComponentPointerHeld{.positionScreen = positionScreen,
                                        .positionScreenStart = positionScreen,
                                        .positionWorld = positionWorld,
                                        .positionWorldStart = positionWorld});
    }

    EcsWorld& _world;
    IViewCamera& _viewCamera;
    EcsFilter _candidates;
    EcsFilter _inProcess;
};

// Ends the hold of each held target alike, without asking which one a sample belongs to, as there
// is a single pointer.
class SystemInputPointerUp final : public IEcsSystem {
public:
    explicit SystemInputPointerUp(EcsWorld& world)
        : _world(world), _held(world.Filter().With<MarkerInputTarget, ComponentPointerHeld>()) {}

    void OnUpdate(float) override {
        const bool isReleased =
            std::ranges::any_of(_world.Scheduled<EventMouseHeldInput>(), &EventMouseHeldInput::mouseUp);
        // Two fingers cancel the press, which frees its target for the two-finger gestures. The
        // second case covers a pointer that is gone without a release sample, which would
        // otherwise leave the target in process and block presses on others.
        const bool isCancelled =
            Input::TouchCount() >= 2 || (Input::TouchCount() == 0 && !Input::IsMouseHeld());
        if (!isReleased && !isCancelled) return;

        for (const EcsEntity target : _held) {
            const ComponentPointerHeld& held = target.Get<ComponentPointerHeld>();
            // Movement is handled after this system, so the last position is that of an earlier
            // update and not the release sample's. Pressed at (100, 200) and last moved to (130,
            // 190), the signal holds (-30, 10).
            target.Set(SignalPointerUp{held.positionScreenStart - held.positionScreen});
            // Tested apart from the cancel, so a release that coincides with one still clicks.
            if (isReleased) target.Set<SignalPointerClick>();
            // `held` refers to this component, so it must not be used from here on.
            target.Remove<ComponentPointerHeld>();
            target.Remove<ComponentInputProcessing>();
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _held;
};

class SystemInputPointerHeld final : public IEcsSystem {
public:
    SystemInputPointerHeld(EcsWorld& world, IViewCamera& viewCamera)
        : _world(world),
          _viewCamera(viewCamera),
          _held(world.Filter().With<MarkerInputTarget, ComponentPointerHeld>()) {}

    void OnUpdate(float) override {
        const auto& samples = _world.Scheduled<EventMouseHeldInput>();
        for (const EcsEntity target : _held) {
            ComponentPointerHeld& held = target.Get<ComponentPointerHeld>();
            // Without this a resting finger would keep its last delta, and readers would take it
            // for fresh movement.
            if (samples.IsEmpty()) held.deltaPositionScreen = held.deltaPositionWorld = {};
            for (const EventMouseHeldInput sample : samples) {
                if (sample.mouseHeld) Move(held, sample.positionScreenMouse);
            }
        }
    }

private:
    // std::exchange stores the new position and yields the old one: from (100, 50) to (104, 47)
    // the delta is (4, -3). The start positions stay untouched, since the swipe's dead zone and
    // the release signal are measured from them.
    void Move(ComponentPointerHeld& held, Vector2 positionScreen) const {
        const Vector2 positionWorld = _viewCamera.ScreenToWorldPoint(positionScreen);
        held.deltaPositionScreen = positionScreen - std::exchange(held.positionScreen, positionScreen);
        held.deltaPositionWorld = positionWorld - std::exchange(held.positionWorld, positionWorld);
    }

    EcsWorld& _world;
    IViewCamera& _viewCamera;
    EcsFilter _held;
};

}  // namespace

std::string EventMouseHeldInput::ToString() const {
    return fmt::format("MouseUp: {}, MouseDown: {}, MouseHeld: {}, PositionScreenMouse: ({:.2f}, {:.2f})",
                       mouseUp, mouseDown, mouseHeld, positionScreenMouse.x, positionScreenMouse.y);
}

// The active component comes last: together with the marker it makes the entity a candidate for
// the hit test, which reads viewport, content and layer without checking that they exist. Drags
// are allowed from the start as well.
void ExtensionsInput::SetEntityInputTarget(const EcsEntity& entity, int layer,
                                           const EcsEntity& entityViewport, const EcsEntity& entityContent) {
    entity.Set<MarkerInputTarget>();
    entity.Set<ComponentInputTargetActiveDrag>();
    entity.Set(ComponentInputTargetViewport{entityViewport ? entityViewport : entity});
    entity.Set(ComponentInputTargetContent{entityContent ? entityContent : entity});
    entity.Set(ComponentPointerLayer{layer});
    entity.Set<ComponentInputTargetActive>();
}

void ExtensionsInput::SetEntityInputTarget(EcsWorld& world, const EcsEntity& entity, int layer,
                                           RectTransform& rectNodeViewport, RectTransform& rectNodeContent,
                                           std::optional<bool> setActive) {
    const EcsEntity viewport =
        ExtensionsTransformable::CreateEntityTransformable(world, rectNodeViewport, setActive);
    const EcsEntity content =
        ExtensionsTransformable::CreateEntityTransformable(world, rectNodeContent, setActive);
    SetEntityInputTarget(entity, layer, viewport, content);
}

EcsEntity ExtensionsInput::CreateEntityInputTarget(EcsWorld& world, int layer,
                                                   RectTransform& rectNodeViewport,
                                                   RectTransform& rectNodeContent,
                                                   std::optional<bool> setActive) {
    const EcsEntity entity = world.CreateEntity();
    SetEntityInputTarget(world, entity, layer, rectNodeViewport, rectNodeContent, setActive);
    return entity;
}

// Unlike a resting finger, a button held still gives a sample in each frame. The deltas then
// become zero by subtracting equal positions.
void SystemInputEventMouse::OnUpdate(float) {
    Schedule(_world, {.mouseUp = Input::WasMouseReleased(),
                      .mouseDown = Input::WasMousePressed(),
                      .mouseHeld = Input::IsMouseHeld(),
                      .positionScreenMouse = Input::MousePosition()});
}

// Switching targets comes before the press, so a target just switched off is no longer hit. The
// release comes before movement, so a hold that ends is not moved once more. Each cleanup precedes
// the system that sets its signal, which leaves the signal readable for later systems and for
// those that run earlier in the next update.
void InstallerSystemsInput::InstallBindings(Container& container) {
    BindSystems<SystemInputEventMouseFromTouch, SystemInputActive>(container);
    BindSystems<SystemCleanup<SignalPointerDown>, SystemInputPointerDown>(container);
    BindSystems<SystemCleanup<SignalPointerClick>, SystemCleanup<SignalPointerUp>, SystemInputPointerUp>(
        container);
    BindSystem<SystemInputPointerHeld>(container);
    BindSystemsDrag(container);
}

}  // namespace jigsaw::inline ecs
