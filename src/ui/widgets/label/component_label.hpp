#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/format.hpp"
#include "engine/tween/tween.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/windows/core/window_targets.hpp"

namespace jigsaw::inline ui {

enum class TypeLabelView { ViewString, ViewFloat, ViewInt, ViewDateTime };

/// Shows the label of its tag, in the colour that the graphics have under that tag, if any.
class ComponentLabel : public ComponentTargetWrapper<TextComponent> {
public:
    static void Describe(Fields<ComponentLabel>& fields);

    TypeLabelView typeLabelView = TypeLabelView::ViewString;
    std::string formatString = "{0}";
    /// A float is written by this first, and then goes into `formatString` as a text.
    std::string formatFloat = "0.00";
    /// A number that changes rolls to its new value. The first of each pass shows at once.
    bool animatedUpdate = true;
    float durationAnimationUpdate = 0.3f;

    /// The number last written; none after a clean-up.
    std::optional<int> LastValueInt;
    std::optional<float> LastValueFloat;

    bool IsNumberMode() const { return IsFloatMode() || typeLabelView == TypeLabelView::ViewInt; }
    bool IsFloatMode() const { return typeLabelView == TypeLabelView::ViewFloat; }

    // These write at once, and end a roll.
    void SetText(int value);
    void SetText(float value);
    void SetTextFormat(const FormatArgument& value);

    void UpdateLabel();
    void UpdateColor();

    void CleanupViewModel() override;

protected:
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

private:
    /// Reads its value again when the key is its tag. The colour stays.
    void OnUpdated(const std::string& key);
    template <class Number>
    void RollTo(Number value, std::optional<Number> last);
    void Write(int value);
    void Write(float value);
    void WriteFormatted(const FormatArgument& value);

    Tween _roll;
};

struct ConfigLabelTargetParams {
    static void Describe(Fields<ConfigLabelTargetParams>& fields);

    WindowSystemTargets target;
    float fontSize = 0;
    bool overrideColor = false;
    Color color;
};

/// Gives a text the size, and perhaps the colour, of the first override that fits the device.
class ModuleLabelTargetTune final : public TextComponentModule {
public:
    static void Describe(Fields<ModuleLabelTargetTune>& fields);

    std::vector<ConfigLabelTargetParams> configsOverride;

    void OnInit() override;
};

}  // namespace jigsaw::inline ui
