/*
 * Turns presses and toggles of widgets into signals on the entities that stand for them. A
 * widget's callback does not set the signal itself: it raises an event, and a system of the world
 * reads the events and tags the entity. `ComponentInteractableActive` is the gate that both kinds
 * share; the callbacks test it, and `SetInteractable` switches it together with the widget.
 * Requests go the other way, from features to the checkbox widgets, to start or stop listening or
 * to set a state.
 */
#include "ui/viewmodels/world/interactable_entities.hpp"

#include "ecs/world/bind_systems.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"

namespace jigsaw::inline ui {
namespace {

struct EventButtonInvoke {
    EcsEntity Entity;
};

struct EventCheckboxInvoke {
    EcsEntity Entity;
    bool Value = false;
};

// Null when the entity has no checkbox marker or its widget is gone, so callers test the result
// instead of the entity.
CheckboxComponent* CheckboxOf(EcsEntity entity) {
    return entity.GetOrDefault<MarkerViewCheckbox>().CheckboxComponent.Get();
}

// Widget and tag must change together: the widget shows whether it takes input, while the
// callbacks go by the tag alone. The tag is switched even when no widget is found.
void SetInteractable(EcsEntity entity, bool state) {
    if (const auto widget = entity.GetOrDefault<MarkerViewInteractable>().InteractableButton)
        widget->SetInteractable(state);
    entity.Toggle<ComponentInteractableActive>(state);
}

/// Listens to the buttons that exist when the world starts, until it ends.
class InitializerButtons final : public IEcsInitializer {
public:
    explicit InitializerButtons(EcsWorld& world)
        : _world(world), _filterButtons(world.Filter().With<MarkerViewButton>()) {}

    void OnAwake() override {
        for (const EcsEntity entity : _filterButtons) {
            if (const auto button = entity.Get<MarkerViewButton>().ButtonComponent)
                button->AddCallback(EntityStruct{entity}, Listener());
        }
    }

    void Dispose() override {
        for (const EcsEntity entity : _filterButtons) {
            if (const auto button = entity.Get<MarkerViewButton>().ButtonComponent)
                button->RemoveCallback(EntityStruct{entity}, Listener());
        }
    }

private:
    // Adding and removing both build the callback here, so the two name the same object and
    // method.
    Callback<EntityStruct> Listener() { return {this, &InitializerButtons::OnInvokeButton}; }

    void OnInvokeButton(EntityStruct entityButtonStruct) {
        const EcsEntity entity = entityButtonStruct.Entity;
        if (entity.Has<ComponentInteractableActive>()) _world.Raise(EventButtonInvoke{entity});
    }

    EcsWorld& _world;
    EcsFilter _filterButtons;
};

class SystemButtonSignalInvoked final : public IEcsSystem {
public:
    explicit SystemButtonSignalInvoked(EcsWorld& world)
        : _world(world),
          _filterMultitouchEnabled(world.Filter().With<MarkerWindowWorld, ComponentWindowWorldMultitouch>()) {
    }

    void OnUpdate(float) override {
        // With three presses waiting, a multitouch world tags all three entities, and any other
        // world leaves the loop after the first.
        for (const auto& press : _world.Published<EventButtonInvoke>()) {
            // The entity may have been destroyed between the press and this tick.
            if (press.Entity) press.Entity.Set<SignalButtonInvoked>();
            if (_filterMultitouchEnabled.IsEmpty()) break;
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _filterMultitouchEnabled;
};

class SystemSetCallbackCheckboxes final : public IEcsSystem {
public:
    explicit SystemSetCallbackCheckboxes(EcsWorld& world)
        : _world(world), _filterCheckboxes(world.Filter().With<MarkerViewCheckbox>()) {}

    void OnAwake() override {
        for (const EcsEntity entity : _filterCheckboxes) InitializeCheckbox(entity);
    }

    void OnUpdate(float) override {
        // Removals go first, so an entity with both requests in one tick is gone before the second
        // loop, which then finds no checkbox and does nothing.
        ApplyRemovals();
        for (const auto& request : _world.Consume<RequestCheckboxInitialize>())
            InitializeCheckbox(request.Entity);
    }

    /// The other checkboxes keep their callbacks, which fall silent with this system.
    void Dispose() override { ApplyRemovals(); }

private:
    void ApplyRemovals() {
        for (const auto& request : _world.Consume<RequestCheckboxRemove>()) {
            // Must come before the destruction: the widget is found through the entity's marker,
            // and the widget itself lives on with the callback if it is not removed here.
            StopListening(request.Entity);
            if (request.Entity) request.Entity.Destroy();
        }
    }

    void InitializeCheckbox(EcsEntity entity) {
        CheckboxComponent* checkbox = CheckboxOf(entity);
        if (!checkbox) return;
        checkbox->AddCallback(EntityStruct{entity}, Listener());
        if (entity.Has<ComponentCheckboxDefaultSelected>())
            checkbox->SetCheckedState(true, false, false, false, true);
    }

    void StopListening(EcsEntity entity) {
        if (CheckboxComponent* checkbox = CheckboxOf(entity))
            checkbox->RemoveCallback(EntityStruct{entity}, Listener());
    }

    Callback<EntityStruct, bool> Listener() { return {this, &SystemSetCallbackCheckboxes::OnInvokeCheckbox}; }

    // The widget has already changed when this runs, so a toggle that is not accepted has to be
    // turned back. If a frozen checkbox goes from unchecked to checked, `value` is true and the
    // state is set to false again.
    void OnInvokeCheckbox(EntityStruct entityStruct, bool value) {
        const EcsEntity entity = entityStruct.Entity;
        if (entity.Has<ComponentInteractableActive>()) {
            _world.Raise(EventCheckboxInvoke{entity, value});
        } else if (CheckboxComponent* checkbox = CheckboxOf(entity)) {
            // The false for the call matters: a turn back that called the listener would land here
            // again with the opposite value, and be turned back in its turn without end.
            checkbox->SetCheckedState(!value, false, false, true, true);
        }
    }

    EcsWorld& _world;
    EcsFilter _filterCheckboxes;
};

class SystemCheckboxSignalInvoked final : public IEcsSystem {
public:
    explicit SystemCheckboxSignalInvoked(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        // Unlike presses, toggles are not limited by multitouch: each one in the tick reaches its
        // entity.
        for (const auto& toggle : _world.Published<EventCheckboxInvoke>()) {
            if (toggle.Entity) toggle.Entity.Set(SignalCheckboxInvoked{toggle.Value});
        }
    }

private:
    EcsWorld& _world;
};

class SystemCheckboxState final : public IEcsSystem {
public:
    explicit SystemCheckboxState(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& request : _world.Consume<RequestCheckboxState>()) {
            if (CheckboxComponent* checkbox = CheckboxOf(request.Entity)) {
                // With `Call` set, the change goes through `OnInvokeCheckbox` like a toggle by
                // hand, and so is undone while the entity lacks `ComponentInteractableActive`.
                // With `Call` false it stays, even on a frozen checkbox.
                checkbox->SetCheckedState(request.State, request.Call, request.CheckGroup, true);
            }
        }
    }

private:
    EcsWorld& _world;
};

}  // namespace

EcsEntity ExtensionsEntityButton::CreateEntityButton(EcsWorld& world, ButtonComponent& buttonComponent) {
    const EcsEntity entity = world.CreateEntity();
    // The helper is shared with checkboxes, so `SetInteractablesActive` reaches both kinds through
    // one marker.
    ExtensionsEntityCheckbox::SetEntityInteractable(entity, buttonComponent);
    entity.Set(MarkerViewButton{&buttonComponent});
    ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(entity, buttonComponent);
    return entity;
}

EcsEntity ExtensionsEntityCheckbox::CreateEntityCheckbox(EcsWorld& world,
                                                         CheckboxComponent& checkboxComponent) {
    const EcsEntity entity = world.CreateEntity();
    SetEntityInteractable(entity, checkboxComponent);
    entity.Set(MarkerViewCheckbox{&checkboxComponent});
    ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(entity, checkboxComponent);
    return entity;
}

void ExtensionsEntityCheckbox::SetEntityInteractable(EcsEntity entity,
                                                     IInteractableButton& interactableButton) {
    entity.Set(MarkerViewInteractable{&interactableButton});
    // Needs the marker from the line above: without it the tag would be set, but the widget would
    // not be found and would keep its old state.
    SetInteractable(entity, true);
}

void ExtensionsEntityInteractable::SetInteractablesActive(EcsWorld& world, bool state,
                                                          const EcsFilter* filter) {
    // The default filter asks for the marker and not for the active tag, so the switching in the
    // loop does not change which entities belong to it.
    const EcsFilter entities = filter ? *filter : world.Filter().With<MarkerViewInteractable>();
    for (const EcsEntity entity : entities) {
        if (entity) SetInteractable(entity, state);
    }
}

void InstallerSystemsInteractables::InstallBindings(Container& container) {
    // The order counts. Each cleanup stands ahead of the system that sets the same signal, so the
    // last tick's signal goes before a new one comes; the other way round, a new signal would be
    // wiped at once. Listening is set up before `SystemCheckboxState`, so a new checkbox can get
    // its initialisation and a state in the same tick and still have the call heard.
    BindSystems<InitializerButtons, SystemCleanup<SignalButtonInvoked>, SystemButtonSignalInvoked,
                SystemSetCallbackCheckboxes, SystemCleanup<SignalCheckboxInvoked>,
                SystemCheckboxSignalInvoked, SystemCheckboxState>(container);
}

}  // namespace jigsaw::inline ui
