#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/color.hpp"
#include "ui/components/component_module.hpp"
#include "ui/components/time_format.hpp"

namespace jigsaw::inline engine {
class Text;
}

namespace jigsaw::inline ui {

namespace text_detail {
/// The fifteen forms that join, by whether each part is an integer.
constexpr bool IsJoinForm(std::initializer_list<bool> integers) {
    constexpr std::string_view Forms[] = {"ss",   "si",   "is",   "ssi",  "sis",  "isi",  "iss", "sss",
                                          "ssss", "isss", "isis", "siss", "sisi", "ssis", "sssi"};
    char form[4] = {};
    std::size_t size = 0;
    for (const bool integer : integers) {
        if (size == 4) return false;
        form[size++] = integer ? 'i' : 's';
    }
    return std::ranges::find(Forms, std::string_view(form, size)) != std::end(Forms);
}
}  // namespace text_detail

/// Shows a text, a number or a duration. Setting what it already shows does nothing.
class TextComponent : public WindowComponent {
public:
    static void Describe(Fields<TextComponent>& fields);

    /// The one on its own object, unless given.
    Handle<Text> graphics;
    /// Line feeds become spaces.
    bool ignoreEndOfLine = false;
    TimeResultStrings timeResultStrings;

    std::string GetText() const;
    virtual void SetText(std::string text);

    /// Joins two to four texts and integers: `SetText(done, "/", total)`. Each form, by the kinds of its
    /// parts, remembers the parts it was given last and does nothing when given them again, even when another
    /// setter has written since.
    template <class... Parts>
        requires(text_detail::IsJoinForm({std::is_convertible_v<Parts, int>...}))
    void SetText(const Parts&... parts) {
        SetJoined({AsPart(parts)...});
    }

    /// With a `timeShortestVariant`, leading units of zero are left out down to that form.
    void SetValue(double value, SourceValue sourceValue = SourceValue::Digits,
                  TimeResult timeValueResult = TimeResult::None,
                  TimeResult timeShortestVariant = TimeResult::None);
    void SetTimeResultString(TimeValue piece, const FormatTimeString& text);

    Color GetColor() const;
    void SetColor(Color color);

    /// For modules: writes to the graphic, remembers nothing and tells nobody.
    void SetText_INTERNAL(std::string text);
    /// Makes the next setter write whatever it is given.
    void ResetInstance();

protected:
    void ValidateEditor() override;
    void OnDeInitInternal() override;

private:
    struct ValueData {
        double value;
        SourceValue sourceValue;
        TimeResult timeValueResult;
        TimeResult timeShortestVariant;

        bool operator==(const ValueData& other) const;
    };

    using JoinPart = std::variant<std::string, int>;

    static JoinPart AsPart(std::string text) { return text; }
    static JoinPart AsPart(int number) { return number; }
    void SetJoined(std::vector<JoinPart> parts);

    // At most one is set.
    std::optional<std::string> _lastText;
    std::optional<ValueData> _lastValue;
    /// The last parts of each form that was used, which a de-initialisation keeps.
    std::vector<std::vector<JoinPart>> _lastJoins;
    std::string _joined;
};

/// The base of the modules made for a text, which it keeps in `textComponent`: empty when its component is
/// none.
class TextComponentModule : public ComponentModuleOf<TextComponentModule, TextComponent> {
public:
    Handle<TextComponent> textComponent;
    static constexpr auto Component = &TextComponentModule::textComponent;

    /// After the value is shown. `strFormat` is that of a duration.
    virtual void OnSetValue(double /*prevValue*/, double /*value*/, SourceValue /*sourceValue*/,
                            const std::string& /*strFormat*/) {}
    /// Before the text is shown.
    virtual void OnSetText(const std::string& /*previous*/, const std::string& /*text*/) {}
};

}  // namespace jigsaw::inline ui
