#pragma once

#include <span>
#include <vector>

#include "engine/controls/button.hpp"

namespace jigsaw::inline ui {

struct ConfigButtonTransition {
    static void Describe(Fields<ConfigButtonTransition>& fields);

    std::vector<Handle<Graphic>> targets;
    ColorBlock block;
    /// Each target is drawn in exactly the block's colour, instead of its own colour tinted by that.
    bool divideColor = false;
};

/// Tints groups of graphics by a button's state. The configurations must outlive it.
class ButtonHandlerStateTransition {
public:
    explicit ButtonHandlerStateTransition(std::span<const ConfigButtonTransition> configs)
        : _configs(configs) {}

    void PostDoStateTransition(SelectionState state, bool instant) const;
    /// Every target has its own colour again, at once.
    void Reset() const;

private:
    std::span<const ConfigButtonTransition> _configs;
};

/// A button whose state also colours further graphics, such as its label and its icon.
class ButtonTransitionWrapper final : public Button {
public:
    static void Describe(Fields<ButtonTransitionWrapper>& fields);

    std::vector<ConfigButtonTransition> configsButtonTransition;

    ButtonHandlerStateTransition HandlerStateTransition() const {
        return ButtonHandlerStateTransition(configsButtonTransition);
    }

private:
    void DoStateTransition(SelectionState state, bool instant) override;
};

}  // namespace jigsaw::inline ui
