// Buttons and checkboxes as entities of a window's world. A press shows, on a later tick and for that tick
// only, as a signal on the entity.
#pragma once

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"
#include "engine/entity/filter.hpp"

namespace jigsaw::inline ui {

class ButtonComponent;
class CheckboxComponent;
struct IInteractableButton;

struct MarkerViewInteractable {
    Handle<IInteractableButton> InteractableButton;
};

/// Without it a press is dropped, and a toggle undone.
struct ComponentInteractableActive {};

struct MarkerViewButton {
    Handle<ui::ButtonComponent> ButtonComponent;
};

struct MarkerViewCheckbox {
    Handle<ui::CheckboxComponent> CheckboxComponent;
};

/// The checkbox starts checked, without a signal.
struct ComponentCheckboxDefaultSelected {};

/// Without multitouch only the first press of a frame becomes one.
struct SignalButtonInvoked {};

struct SignalCheckboxInvoked {
    bool Value = false;
};

struct ExtensionsEntityButton {
    /// Only in an initialiser whose installer comes before `InstallerWindowWorld`: a later button stays
    /// silent.
    static EcsEntity CreateEntityButton(EcsWorld& world, ButtonComponent& buttonComponent);
};

struct ExtensionsEntityCheckbox {
    /// One that is made after the initialisers needs a `RequestCheckboxInitialize`.
    static EcsEntity CreateEntityCheckbox(EcsWorld& world, CheckboxComponent& checkboxComponent);
    /// Also for a button: the entity takes presses, and so does the widget.
    static void SetEntityInteractable(EcsEntity entity, IInteractableButton& interactableButton);
};

struct ExtensionsEntityInteractable {
    /// Freezes or frees the buttons and checkboxes of the filter, or, without one, all of the world's.
    static void SetInteractablesActive(EcsWorld& world, bool state, const EcsFilter* filter = nullptr);
};

struct RequestCheckboxInitialize {
    EcsEntity Entity;
};

/// Stops listening to the checkbox, and destroys the entity.
struct RequestCheckboxRemove {
    EcsEntity Entity;
};

struct RequestCheckboxState {
    EcsEntity Entity;
    bool State = false;
    /// A signal follows, even if the state was the same.
    bool Call = true;
    bool CheckGroup = true;
};

struct InstallerSystemsInteractables : FeatureInstaller<InstallerSystemsInteractables> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ui
