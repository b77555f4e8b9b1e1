// The parts of the start screen's template that its widgets bind. Each is set in the window's layout, and
// names the widgets that it is made of.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "ui/components/spinner_component.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {
class ButtonComponent;
class CheckboxComponent;
class ComponentList;
class ImageComponent;
class ProgressbarComponent;
class TextComponent;
}  // namespace jigsaw::inline ui

namespace jigsaw::inline features {

/// Beside a start button's label while the pieces of the shown set-up come turned.
class ComponentButtonStartModeRotation final : public WindowComponent {
public:
    static void Describe(Fields<ComponentButtonStartModeRotation>& fields);

    Handle<TextComponent> componentLabel;
};

/// A play or continue button: its label, the spinner that turns while the start waits, and its rotation mark.
class ComponentButtonStartLevel final : public WindowComponent {
public:
    static void Describe(Fields<ComponentButtonStartLevel>& fields);

    /// "{0}" stands for the label's text.
    std::string formatLabel;
    Handle<TextComponent> componentLabelPlay;
    Handle<ButtonComponent> componentButton;
    /// The spinner's arc, which alone hides and turns.
    Handle<ComponentSpinner> componentSpinner;
    Handle<ComponentButtonStartModeRotation> componentRotation;
};

/// The rotation switch and its label. Every one in the window follows the shown set-up.
class ComponentViewModeRotation final : public WindowComponent {
public:
    static void Describe(Fields<ComponentViewModeRotation>& fields);

    Handle<TextComponent> componentLabel;
    Handle<CheckboxComponent> componentCheckbox;
};

/// The button that throws the saved run away, and every label that names it.
class ComponentButtonRestart final : public WindowComponent {
public:
    static void Describe(Fields<ComponentButtonRestart>& fields);

    std::vector<Handle<TextComponent>> componentLabels;
    Handle<ButtonComponent> componentButton;
};

/// The menu of cuttings: its title, and the list that holds an item for each cutting and the splitters
/// between. The window's world fills it, so the window's view model does not reach inside.
class ComponentMenuOptions final : public WindowComponent, public IIgnorePassViewModel {
public:
    static void Describe(Fields<ComponentMenuOptions>& fields);

    Handle<TextComponent> componentLabelChoice;
    /// Its target is filled by code, with its options' splitters and edges.
    Handle<ComponentList> componentListItems;
};

/// One cutting of the menu: the checkbox that chooses it, and every label that shows its count of pieces.
class ComponentItemOptions final : public WindowComponent {
public:
    static void Describe(Fields<ComponentItemOptions>& fields);

    Handle<CheckboxComponent> componentCheckbox;
    std::vector<Handle<TextComponent>> componentsLabelsCountPieces;
    /// Left to its look.
    Handle<ImageComponent> componentBackground;
};

/// How far the saved run of the shown set-up has come, and of how many pieces it is.
class ComponentLevelProgressbar final : public WindowComponent {
public:
    static void Describe(Fields<ComponentLevelProgressbar>& fields);

    Handle<TextComponent> componentLabelCountPieces;
    Handle<TextComponent> componentLabelPercentage;
    Handle<ProgressbarComponent> componentProgressbar;
};

}  // namespace jigsaw::inline features
