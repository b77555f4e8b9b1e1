/*
 * Turns two touches into a double touch and a spread, and a drag into a swipe that pans content.
 * SystemGestureDoubleTouch keeps the finger pair on the target, SystemGestureSpread reads that
 * pair in the same update, and SystemSwipe works from the pointer's drag signals instead.
 * SystemSwipeContentPosition turns a held swipe into a request for a new content position, kept
 * over the border by CorrectionToBorder. Lasting state sits in the Held components on the target,
 * while signals announce start, continuation and end, so the systems depend on the order in which
 * they are bound.
 */
#include "ecs/input/gestures.hpp"

#include "app/support/rect_layout.hpp"
#include "app/view/view_camera.hpp"
#include "ecs/input/drag.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/input/zoom.hpp"
#include "ecs/transformable/animation.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/input/input.hpp"

namespace jigsaw::inline ecs {
namespace {

EcsFilter ActiveGestureTargets(EcsWorld& world) {
    return world.Filter().With<MarkerInputTargetGesture, ComponentInputTargetActive>();
}

// Keeps the pair's own initial distance, since `now` may carry a different one: a pair begun at 2
// and followed to fingers 3 apart holds initial 2 and current 3.
void Follow(FingerPair& pair, const FingerPair& now) {
    pair = {pair.initialDistance, now.positionWorldA, now.positionWorldB, now.distanceWorld};
}

// Marks its target with ComponentInputProcessing, which the pointer's press uses too. A double
// touch thus keeps other targets from being hit, and a press holds back a double touch.
class SystemGestureDoubleTouch final : public IEcsSystem {
public:
    SystemGestureDoubleTouch(EcsWorld& world, IViewCamera& viewCamera)
        : _viewCamera(viewCamera),
          _inProcess(world.Filter().With<MarkerInputTarget, ComponentInputProcessing>()),
          _moving(world.Filter().With<MarkerInputTarget, ComponentAnimationPosition>()),
          _turning(world.Filter().With<MarkerInputTarget, ComponentAnimationRotation>()),
          _free(ActiveGestureTargets(world).Without<ComponentDoubleTouchHeld>()),
          _held(ActiveGestureTargets(world).With<ComponentDoubleTouchHeld>()) {}

    void OnUpdate(float) override {
        // A third finger ends the gesture just as lifting one does. Going back to two fingers
        // begins a new gesture with a new initial distance.
        if (Input::TouchCount() != 2) {
            for (const EcsEntity target : _held) End(target);
            return;
        }

        const Vector2 a = _viewCamera.ScreenToWorldPoint(Input::Touches()[0].position);
        const Vector2 b = _viewCamera.ScreenToWorldPoint(Input::Touches()[1].position);
        const FingerPair fingers{Distance(a, b), a, b, Distance(a, b)};
        // When a second finger joins a press, the pressed target is still in process here, because
        // the pointer's systems run later and cancel the press on seeing two touches. The double
        // touch then starts in the next update at the earliest. An input target that is being
        // moved or turned by an animation holds it back too.
        if (_inProcess.IsEmpty() && _moving.IsEmpty() && _turning.IsEmpty()) {
            for (const EcsEntity target : _free) StartIfInside(target, fingers);
        }
        for (const EcsEntity target : _held) {
            target.Set<SignalGestureDoubleTouchHeld>();
            Follow(target.Get<ComponentDoubleTouchHeld>(), fingers);
        }
    }

private:
    // The fingers must both lie in the viewport only at the start; leaving it later does not end
    // the gesture.
    static void StartIfInside(const EcsEntity& target, const FingerPair& fingers) {
        const RectTransform* viewport = RectNodeOf(target.Get<ComponentInputTargetViewport>().EntityViewport);
        if (!viewport) return;
        const Rect area = ExtensionsRectLayout::GetWorldRect(*viewport);
        if (!area.Contains(fingers.positionWorldA) || !area.Contains(fingers.positionWorldB)) return;
        target.Set<SignalGestureDoubleTouchStart>();
        target.Set<ComponentInputProcessing>();
        target.Set(ComponentDoubleTouchHeld{fingers});
    }

    // Frees the target for presses. The end signal is read by SystemGestureSpread later in the
    // update, which closes a spread that was going on.
    static void End(const EcsEntity& target) {
        target.Remove<ComponentInputProcessing>();
        target.Remove<ComponentDoubleTouchHeld>();
        target.Set<SignalGestureDoubleTouchEnd>();
    }

    IViewCamera& _viewCamera;
    EcsFilter _inProcess;
    EcsFilter _moving;
    EcsFilter _turning;
    EcsFilter _free;
    EcsFilter _held;
};

// A spread is a stage within a double touch: once begun, it lasts until the double touch ends,
// even if the fingers return to their first distance.
class SystemGestureSpread final : public IEcsSystem {
public:
    SystemGestureSpread(EcsWorld& world, ConfigGestureInputSpread config)
        : _configGestureInputSpread(config),
          _touched(
              ActiveGestureTargets(world).With<ComponentDoubleTouchHeld, SignalGestureDoubleTouchHeld>()),
          _ending(world.Filter()
                      .With<MarkerInputTargetGesture, SignalGestureDoubleTouchEnd, ComponentSpreadHeld>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity target : _touched) {
            const FingerPair& fingers = target.Get<ComponentDoubleTouchHeld>();
            if (auto* spread = target.TryGet<ComponentSpreadHeld>()) {
                target.Set<SignalGestureSpreadHeld>();
                Follow(*spread, fingers);
            } else if (IsSpread(fingers)) {
                target.Set<SignalGestureSpreadStart>();
                // The base moves to the distance at which the threshold was passed, so a zoom
                // starts at a factor of 1 without a jump. Fingers put down 2 apart that start a
                // spread at 2.2 and reach 2.42 give 1.1, not 1.21.
                target.Set(ComponentSpreadHeld{fingers}).initialDistance = fingers.distanceWorld;
            }
        }
        for (const EcsEntity target : _ending) {
            target.Set<SignalGestureSpreadEnd>();
            target.Remove<ComponentSpreadHeld>();
        }
    }

private:
    // Works in both directions. With an initial distance of 2 and a share of 0.06 the change must
    // exceed 0.12, so 2.2 and 1.8 start a spread and 2.1 does not.
    bool IsSpread(const FingerPair& fingers) const {
        return std::abs(fingers.distanceWorld - fingers.initialDistance) >
               fingers.initialDistance * _configGestureInputSpread.minPercentDistance;
    }

    ConfigGestureInputSpread _configGestureInputSpread;
    EcsFilter _touched;
    EcsFilter _ending;
};

class SystemSwipe final : public IEcsSystem {
public:
    SystemSwipe(EcsWorld& world, ConfigGestureInputSwipe config)
        : _configGestureInputSwipe(config),
          _dragged(world.Filter().With<MarkerInputTargetGestureSwipe, SignalPointerDragging>()),
          _ending(world.Filter()
                      .With<MarkerInputTargetGestureSwipe, SignalPointerDragEnd, ComponentSwipeHeld>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity target : _dragged) {
            // Being active matters only for the start. A swipe under way goes on signalling on a
            // target that is switched off, while SystemSwipeContentPosition stops panning it
            // through its own filter.
            if (target.Has<ComponentSwipeHeld>()) {
                target.Set<SignalGestureSwipeHeld>();
            } else if (target.Has<ComponentInputTargetActive>() && HasLeftDeadZone(target)) {
                target.Set<SignalGestureSwipeStart>();
                target.Set<ComponentSwipeHeld>();
            }
        }
        for (const EcsEntity target : _ending) {
            target.Remove<ComponentSwipeHeld>();
            target.Set<SignalGestureSwipeEnd>();
        }
    }

private:
    // The pointer may have been released since the drag signal was set, so a missing
    // ComponentPointerHeld counts as still inside. A move by (0.06, 0.08) is 0.1 long and leaves a
    // zone of 0.06.
    bool HasLeftDeadZone(const EcsEntity& target) const {
        const auto* held = target.TryGet<ComponentPointerHeld>();
        return held && Distance(held->positionWorld, held->positionWorldStart) >=
                           _configGestureInputSwipe.swipeRadiusDeadZone;
    }

    ConfigGestureInputSwipe _configGestureInputSwipe;
    EcsFilter _dragged;
    EcsFilter _ending;
};

class SystemSwipeContentPosition final : public IEcsSystem {
public:
    explicit SystemSwipeContentPosition(EcsWorld& world)
        : _world(world),
          _swiped(world.Filter()
                      .With<MarkerInputTargetGestureSwipe, ComponentInputTargetActive, ComponentSwipeHeld,
                            SignalGestureSwipeHeld>()),
          _ended(world.Filter().With<SignalGestureSwipeEnd>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity target : _swiped) {
            const EcsEntity& entityContent = target.Get<ComponentInputTargetContent>().EntityContent;
            const RectTransform* content = RectNodeOf(entityContent);
            if (!content) continue;
            const Vector2 delta = target.GetOrDefault<ComponentPointerHeld>().deltaPositionWorld;
            // The correction is taken for the rectangle after the move, so one request carries
            // both. With a border from 0 to 10 and content from -1 to 12, a delta of 2 gives 1 to
            // 14, and the correction of -1 leaves 0 to 13.
            const Vector2 position =
                entityContent.GetOrDefault<ComponentPositionWorld>().positionWorld + delta +
                CorrectionToBorder(target, ExtensionsRectLayout::GetWorldRect(*content).Moved(delta));
            _world.Publish(RequestUpdatePositionWorld{entityContent, position});
        }
        // A rebuild may run before its frame's move is applied, so the last move needs one more.
        if (!_swiped.IsEmpty() || !_ended.IsEmpty()) _world.Publish<RequestRebuildAllTransformables>();
    }

private:
    EcsWorld& _world;
    EcsFilter _swiped;
    EcsFilter _ended;
};

}  // namespace

// The first term pulls back a content edge that has come inside the border's minimum, the second
// one inside its maximum. While the content is at least as large as the border, at most one of
// them is non-zero on an axis.
Vector2 CorrectionToBorder(const EcsEntity& target, const Rect& content) {
    const RectTransform* rect =
        RectNodeOf(target.GetOrDefault<ComponentGestureContentBorder>().EntityContentBorder);
    if (!rect) return {};
    const Rect border = ExtensionsRectLayout::GetWorldRect(*rect);
    return Min(border.Min() - content.Min(), Vector2::Zero) +
           Max(border.Max() - content.Max(), Vector2::Zero);
}

// The double touch must come before the spread, and the swipe before the content position, as the
// second of each pair reads the first one's signals. Cleanups precede the system that raises their
// signals, so a signal stays readable for the systems after it.
void InstallerSystemsInputGestures::InstallBindings(Container& container) {
    BindSystems<SystemCleanup<SignalGestureDoubleTouchStart>, SystemCleanup<SignalGestureDoubleTouchHeld>,
                SystemCleanup<SignalGestureDoubleTouchEnd>>(container);
    BindSystem<SystemGestureDoubleTouch>(container);
    BindSystems<SystemCleanup<SignalGestureSpreadStart>, SystemCleanup<SignalGestureSpreadHeld>,
                SystemCleanup<SignalGestureSpreadEnd>>(container);
    BindSystem<SystemGestureSpread>(container).WithArguments(ConfigGestureInputSpread{});
    BindSystems<SystemCleanup<SignalGestureSwipeStart>, SystemCleanup<SignalGestureSwipeHeld>,
                SystemCleanup<SignalGestureSwipeEnd>>(container);
    BindSystem<SystemSwipe>(container).WithArguments(ConfigGestureInputSwipe{});
    BindSystem<SystemSwipeContentPosition>(container);
    BindSystemsZoom(container);
}

}  // namespace jigsaw::inline ecs
