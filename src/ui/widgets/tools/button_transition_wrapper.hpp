#pragma once

#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/controls/button.hpp"

namespace jigsaw::inline ui {

enum class TypeButtonStateTransition { None, Normal, Highlighted, Pressed, Selected, Disabled };

struct ExtensionColorBlock {
    /// Opaque black for `None`.
    static Color GetColor(const ColorBlock& block, TypeButtonStateTransition type);
};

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
        : _configs(configs), _graphicsToReset(GetGraphicsToReset(configs)) {}

    void PostDoStateTransition(TypeButtonStateTransition state, bool instant) const;
    /// Every target has its own colour again, at once.
    void Reset() const;

    static void ApplyColorTintToTargets(std::span<const Handle<Graphic>> targets, Color color, float duration,
                                        bool divideColor);
    /// Channel `index` of `colorA`, from 0 for red to 3 for alpha, over that of `colorB`. No tint brings out
    /// a channel that is zero, so that one is left alone: the answer is 1.
    static float DivideColor(Color colorA, Color colorB, int index);

private:
    /// Every target of every configuration, in their order.
    static std::vector<Handle<Graphic>> GetGraphicsToReset(std::span<const ConfigButtonTransition> configs);

    std::span<const ConfigButtonTransition> _configs;
    std::vector<Handle<Graphic>> _graphicsToReset;
};

/// A button whose state also colours further graphics, such as its label and its icon.
class ButtonTransitionWrapper final : public Button {
public:
    static void Describe(Fields<ButtonTransitionWrapper>& fields);

    static const std::map<SelectionState, TypeButtonStateTransition> Converter;

    /// Read once; later changes to it are not seen.
    std::vector<ConfigButtonTransition> configsButtonTransition;

    /// Made from the configurations at the first call.
    ButtonHandlerStateTransition& HandlerStateTransition();

private:
    void DoStateTransition(SelectionState state, bool instant) override;

    std::optional<ButtonHandlerStateTransition> _handlerStateTransition;
};

}  // namespace jigsaw::inline ui
