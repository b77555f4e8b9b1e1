// Graph actions that move, scale or resize a component. An `endValue` that is a rectangle is read at the
// start.
#include "engine/core/errors.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/tween/rect_tweens.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/graphs/action_on_window_component.hpp"

namespace jigsaw::inline ui {
namespace {

using OtherRect = Handle<RectTransform>;

/// Its tween ends with its run. Without a target it fails.
class ActionComponentTween : public ActionOnWindowComponent {
public:
    static void Describe(Fields<ActionComponentTween>& fields) {
        fields.Base<ActionOnWindowComponent>();
        fields("duration", &ActionComponentTween::_duration);
        fields("ease", &ActionComponentTween::_ease);
    }

protected:
    /// Of the kinds that take one.
    float _delay = 0;

    /// A guarded kind logs a failure of its tween and still answers true.
    virtual bool Guarded() const { return false; }

private:
    // Builds the tween to the end value; `Run` adds the ease and the delay afterwards. What an
    // implementation reads from the target is therefore its state before the delay.
    virtual Tween Start(RectTransform& target, float seconds) = 0;

    // Final, so that the kinds differ only through `Start` and `Guarded`. Unguarded, an exception
    // from the tween goes on to whoever awaits the action.
    Task<bool> Invoke() final {
        if (!Guarded()) co_return co_await Run();
        try {
            co_return co_await Run();
        } catch (const OperationCanceled&) {
            // A cancelled run is no failure of the tween. Without this clause the one below would
            // log it and the action would answer true.
            throw;
        } catch (...) {
            RirEreruv::Exception(std::current_exception());
        }
        // Reached only after a logged exception. A missing target does not come here: `Run`
        // answers false for it, and that is returned even by a guarded kind.
        co_return true;
    }

    Task<bool> Run() {
        const Handle<RectTransform> target = GetTargetRect();
        if (!target) {
            RirEreruv::Exception("transform is null");
            co_return false;
        }
        // Kept in a member, not a local, so that `OnStop` can reach the tween while this coroutine
        // waits for it.
        _tween = Start(*target, _duration).SetEase(_ease).SetDelay(_delay);
        co_await _tween;
        co_return true;
    }

    void OnStop() final { _tween.Kill(); }

    float _duration = 0;
    Ease _ease = Ease::Linear;
    Tween _tween;
};

// Offers the delay as a field. A kind built directly on `ActionComponentTween` has no such field
// and keeps the delay of 0.
class ActionComponentTweenDelayed : public ActionComponentTween {
public:
    static void Describe(Fields<ActionComponentTweenDelayed>& fields) {
        fields.Base<ActionComponentTween>();
        // The member is declared in the base, so its address has the type `float
        // ActionComponentTween::*` even when named through this class. The cast turns it into a
        // pointer to a member of the class that is described.
        fields("delay",
               static_cast<float ActionComponentTweenDelayed::*>(&ActionComponentTweenDelayed::_delay));
    }
};

// Adds no field; it only changes how a failing tween ends the action.
class ActionComponentTweenGuarded : public ActionComponentTweenDelayed {
public:
    static void Describe(Fields<ActionComponentTweenGuarded>& fields) {
        fields.Base<ActionComponentTweenDelayed>();
    }

private:
    bool Guarded() const final { return true; }
};

// Makes an action of a tween function. The function is a template argument, so two actions with
// the same kind of value are still distinct types. `Kind` decides whether there is a delay and a
// guard.
template <class Value, Tween (*TweenTo)(RectTransform&, Value, float),
          class Kind = ActionComponentTweenDelayed>
class ActionComponentTweenTo final : public Kind {
public:
    static void Describe(Fields<ActionComponentTweenTo>& fields) {
        fields.template Base<Kind>();
        fields("endValue", &ActionComponentTweenTo::_endValue).Required();
    }

private:
    Tween Start(RectTransform& target, float seconds) override { return TweenTo(target, _endValue, seconds); }

    Value _endValue;
};

// Moves on from wherever the target is: from (10, 0) a `_delta` of (5, 0) leads to (15, 0), and a
// second run from there to (20, 0). `Get` and `TweenTo` must use the same space, both world or
// both local, or the sum means nothing.
template <Vector2 (RectTransform::*Get)() const, Tween (*TweenTo)(RectTransform&, Vector2, float)>
class ActionComponentTweenBy final : public ActionComponentTweenDelayed {
public:
    static void Describe(Fields<ActionComponentTweenBy>& fields) {
        fields.template Base<ActionComponentTweenDelayed>();
        fields("delta", &ActionComponentTweenBy::_delta).Required();
    }

private:
    Tween Start(RectTransform& target, float seconds) override {
        // The end is fixed here, before the delay, so a shift of the target during the delay is
        // not added to it.
        return TweenTo(target, (target.*Get)() + _delta, seconds);
    }

    Vector2 _delta;
};

// The counterpart without a tween: it writes the value and ends in the same step, so it needs no
// `OnStop`.
template <class Value, void (*Set)(RectTransform&, Value)>
class ActionComponentSet final : public ActionOnWindowComponent {
public:
    static void Describe(Fields<ActionComponentSet>& fields) {
        fields.template Base<ActionOnWindowComponent>();
        fields("endValue", &ActionComponentSet::_endValue).Required();
    }

private:
    Task<bool> Invoke() override {
        Set(*GetTargetRect(), _endValue);
        co_return true;
    }

    Value _endValue;
};

Tween TweenToPlaceOf(RectTransform& target, OtherRect other, float seconds) {
    return TweenWorldPosition(target, other->WorldPosition(), seconds);
}

// Reaches the other's size through the scale: a target of 100 by 50 and an `other` of 200 by 100
// give a scale of (2, 2). The target's width and height must not be zero, as they are the
// divisors.
Tween TweenToSizeOf(RectTransform& target, OtherRect other, float seconds) {
    return TweenScale(target, {other->Width() / target.Width(), other->Height() / target.Height()}, seconds);
}

// Gives the member function the free form that `ActionComponentSet` takes as its template
// argument.
void SetPivot(RectTransform& target, Vector2 pivot) {
    target.SetPivot(pivot);
}

void SetScale(RectTransform& target, Vector2 scale) {
    target.SetLocalScale(scale);
}

// Goes through world positions, so the two rectangles may have different parents.
void SetPlaceOf(RectTransform& target, OtherRect other) {
    target.SetWorldPosition(other->WorldPosition());
}

// Writes the size itself, where `TweenToSizeOf` changes the scale.
void SetSizeOf(RectTransform& target, OtherRect other) {
    target.SetSize(other->Size());
}

using ActionComponentDoMove = ActionComponentTweenTo<OtherRect, TweenToPlaceOf>;
using ActionComponentDoMoveDelta = ActionComponentTweenBy<&RectTransform::WorldPosition, TweenWorldPosition>;
using ActionComponentDoMoveLocal = ActionComponentTweenTo<Vector2, TweenLocalPosition>;
using ActionComponentDoMoveLocalDelta =
    ActionComponentTweenBy<&RectTransform::LocalPosition, TweenLocalPosition>;
/// It starts at once.
using ActionComponentDoPivot = ActionComponentTweenTo<Vector2, TweenPivot, ActionComponentTween>;
using ActionComponentDoScale = ActionComponentTweenTo<Vector2, TweenScale, ActionComponentTweenGuarded>;
using ActionComponentDoSize = ActionComponentTweenTo<OtherRect, TweenToSizeOf>;
using ActionComponentSetPivot = ActionComponentSet<Vector2, SetPivot>;
using ActionComponentSetPosition = ActionComponentSet<OtherRect, SetPlaceOf>;
using ActionComponentSetScale = ActionComponentSet<Vector2, SetScale>;
using ActionComponentSetSize = ActionComponentSet<OtherRect, SetSizeOf>;

JIGSAW_TYPE(ActionComponentDoMove);
JIGSAW_TYPE(ActionComponentDoMoveDelta);
JIGSAW_TYPE(ActionComponentDoMoveLocal);
JIGSAW_TYPE(ActionComponentDoMoveLocalDelta);
JIGSAW_TYPE(ActionComponentDoPivot);
JIGSAW_TYPE(ActionComponentDoScale);
JIGSAW_TYPE(ActionComponentDoSize);
JIGSAW_TYPE(ActionComponentSetPivot);
JIGSAW_TYPE(ActionComponentSetPosition);
JIGSAW_TYPE(ActionComponentSetScale);
JIGSAW_TYPE(ActionComponentSetSize);

}  // namespace
}  // namespace jigsaw::inline ui
