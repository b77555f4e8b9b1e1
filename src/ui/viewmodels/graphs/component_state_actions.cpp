// Graph actions that show or hide a component, or play the states of its animation modules.
#include "app/support/rect_layout.hpp"
#include "engine/core/type_name.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "ui/components/modules/list_modules.hpp"
#include "ui/viewmodels/graphs/action_on_window_component.hpp"

namespace jigsaw::inline ui {
namespace {

// Turns a missing module into an error that names the component's path in the scene and the type
// of the module, so the actions below can use the reference without a check of their own.
template <class Module>
Module& ModuleOf(const WindowComponent& component) {
    if (Module* module = component.GetModule<Module>()) return *module;
    throw NullError(ExtensionsRectLayout::GetScenePath(component.Object()) + " has no " +
                    std::string(TypeName<Module>()));
}

/// Ends at once for a state that the module does not know.
class ActionComponentAnimateState final : public ActionOnWindowComponent {
public:
    static void Describe(Fields<ActionComponentAnimateState>& fields) {
        fields.Base<ActionOnWindowComponent>();
        fields("stateId", &ActionComponentAnimateState::_stateId);
        fields("animationTarget", &ActionComponentAnimateState::_animationTarget);
    }

private:
    // No coroutine, as it only returns the task of `played`. An error from `ModuleOf` thus leaves
    // straight from the call, not through the task.
    Task<bool> Invoke() override {
        const TaskSource<bool> played;
        // Holds `played` by value, because the module may call it long after this method has
        // returned.
        const auto end = [played] { played.TrySetResult(true); };
        auto& module = ModuleOf<AnimationsComponentModule>(*GetWindowComponent());
        // When `Play` answers false, the end is reported here; otherwise the graph would wait for
        // a callback that does not come.
        if (!module.Play(_stateId, _animationTarget, {}, end)) end();
        return played.GetTask();
    }

    int _stateId = 0;
    AnimationTarget _animationTarget = AnimationTarget::Show;
};

// Hands the whole list of states to the module in one call, and a single callback ends the action.
// No result of `Play` is looked at here, so the action's end rests on that callback alone.
class ActionComponentAnimateStateList final : public ActionOnWindowComponent {
public:
    static void Describe(Fields<ActionComponentAnimateStateList>& fields) {
        fields.Base<ActionOnWindowComponent>();
        fields("stateIds", &ActionComponentAnimateStateList::_stateIds);
        fields("animationTarget", &ActionComponentAnimateStateList::_animationTarget);
    }

private:
    Task<bool> Invoke() override {
        const TaskSource<bool> played;
        ModuleOf<ListElementsAnimationsModule>(*GetWindowComponent())
            .Play(_stateIds, _animationTarget, [played] { played.TrySetResult(true); });
        return played.GetTask();
    }

    std::vector<int> _stateIds;
    AnimationTarget _animationTarget = AnimationTarget::Show;
};

// One body for the single module and the list module, which both offer `SetResetState`. Nothing is
// awaited, so the graph goes on at once.
template <class Module>
class ActionResetStateOf final : public ActionOnWindowComponent {
public:
    static void Describe(Fields<ActionResetStateOf>& fields) {
        fields.template Base<ActionOnWindowComponent>();
        fields("stateId", &ActionResetStateOf::_stateId);
    }

private:
    Task<bool> Invoke() override {
        ModuleOf<Module>(*GetWindowComponent()).SetResetState(_stateId);
        co_return true;
    }

    int _stateId = 0;
};

using ActionComponentResetState = ActionResetStateOf<AnimationsComponentModule>;
using ActionComponentResetStateList = ActionResetStateOf<ListElementsAnimationsModule>;

/// Ends with the transition, also when something overtakes that.
class ActionComponentShowHide final : public ActionOnWindowComponent {
public:
    static void Describe(Fields<ActionComponentShowHide>& fields) {
        fields.Base<ActionOnWindowComponent>();
        fields("valueState", &ActionComponentShowHide::_valueState);
        fields("immediately", &ActionComponentShowHide::_immediately);
    }

private:
    Task<bool> Invoke() override {
        // A handle, not a plain pointer, since the component may be destroyed during the wait; the
        // condition below then finds it empty and ends.
        const Handle<WindowComponent> target = GetWindowComponent();
        // Its task is let go, since the end is judged by the component's state. If a hide
        // overtakes a show, the state turns from `Showing` to `Hiding`, and the wait for the show
        // is over.
        target->ShowHide(_valueState, {.data = {.immediately = _immediately}}).Forget();
        const ObjectState underWay = _valueState ? ObjectState::Showing : ObjectState::Hiding;
        // Capturing by reference holds here, as the locals live in the coroutine's frame until the
        // wait ends.
        co_await WaitUntil([&] { return !target || target->GetState() != underWay; });
        co_return true;
    }

    bool _valueState = true;
    bool _immediately = false;
};

JIGSAW_TYPE(ActionComponentAnimateState);
JIGSAW_TYPE(ActionComponentAnimateStateList);
JIGSAW_TYPE(ActionComponentResetState);
JIGSAW_TYPE(ActionComponentResetStateList);
JIGSAW_TYPE(ActionComponentShowHide);

}  // namespace
}  // namespace jigsaw::inline ui
