#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "ui/components/component_module.hpp"
#include "ui/components/time_format.hpp"

namespace jigsaw::inline engine {
class Text;
}

namespace jigsaw::inline ui {

namespace text_detail {
struct NoPart {
    bool operator==(const NoPart&) const = default;
};

/// The parts that one joining form was given last.
template <class S1, class S2, class S3 = NoPart, class S4 = NoPart>
struct JoinParts {
    S1 s1{};
    S2 s2{};
    S3 s3{};
    S4 s4{};

    bool operator==(const JoinParts&) const = default;
};
}  // namespace text_detail

/// Shows a text, a number or a duration. Setting what it already shows does nothing.
class TextComponent : public WindowComponent {
public:
    static void Describe(Fields<TextComponent>& fields);

    /// Room kept for each integer when the joined text is first sized.
    static constexpr int DEFAULT_INTEGER_NUMBER_LENGTH = 2;

    /// Line feeds become spaces.
    bool ignoreEndOfLine = false;
    /// The one on its own object, unless given.
    Handle<Text> graphics;
    TimeResultStrings timeResultStrings;

    std::string GetText() const;
    virtual void SetText(std::string text);

    /// Joins two to four texts and integers: `SetText(done, "/", total)`. Each form, by the kinds of its
    /// parts, remembers the parts it was given last and does nothing when given them again, even when another
    /// setter has written since.
    void SetText(std::string_view s1, std::string_view s2) { Join(lastText2ss, s1, s2); }
    void SetText(std::string_view s1, int s2) { Join(lastText2si, s1, s2); }
    void SetText(int s1, std::string_view s2) { Join(lastText2is, s1, s2); }
    void SetText(std::string_view s1, std::string_view s2, int s3) { Join(lastText3ssi, s1, s2, s3); }
    void SetText(std::string_view s1, int s2, std::string_view s3) { Join(lastText3sis, s1, s2, s3); }
    void SetText(int s1, std::string_view s2, int s3) { Join(lastText3isi, s1, s2, s3); }
    void SetText(int s1, std::string_view s2, std::string_view s3) { Join(lastText3iss, s1, s2, s3); }
    void SetText(std::string_view s1, std::string_view s2, std::string_view s3) {
        Join(lastText3sss, s1, s2, s3);
    }
    void SetText(std::string_view s1, std::string_view s2, std::string_view s3, std::string_view s4) {
        Join(lastText4ssss, s1, s2, s3, s4);
    }
    void SetText(int s1, std::string_view s2, std::string_view s3, std::string_view s4) {
        Join(lastText4isss, s1, s2, s3, s4);
    }
    void SetText(int s1, std::string_view s2, int s3, std::string_view s4) {
        Join(lastText4isis, s1, s2, s3, s4);
    }
    void SetText(std::string_view s1, int s2, std::string_view s3, std::string_view s4) {
        Join(lastText4siss, s1, s2, s3, s4);
    }
    void SetText(std::string_view s1, int s2, std::string_view s3, int s4) {
        Join(lastText4sisi, s1, s2, s3, s4);
    }
    void SetText(std::string_view s1, std::string_view s2, int s3, std::string_view s4) {
        Join(lastText4ssis, s1, s2, s3, s4);
    }
    void SetText(std::string_view s1, std::string_view s2, std::string_view s3, int s4) {
        Join(lastText4sssi, s1, s2, s3, s4);
    }

    /// With a `timeShortestVariant`, leading units of zero are left out down to that form.
    void SetValue(double value, SourceValue sourceValue = SourceValue::Digits,
                  TimeResult timeValueResult = TimeResult::None,
                  TimeResult timeShortestVariant = TimeResult::None);
    /// Replaces the milliseconds, seconds, minutes, hours or days piece; the closing minutes stay.
    void SetTimeResultString(TimeValue timeValue, const FormatTimeString& str);
    /// The pattern of `result` joined from `pieces`; empty for `None`.
    static std::string GetFormatTimeString(const TimeResultStrings& pieces, TimeResult result);
    /// The pattern of the shortest form that holds `duration`, from `shortest` towards `requested`.
    std::string GetShortestString(TimeSpan duration, TimeResult shortest, TimeResult requested) const;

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
    /// Two are equal when every field is, a value that is not a number being equal to itself.
    struct ValueData {
        double value = 0;
        SourceValue sourceValue = SourceValue::Digits;
        TimeResult timeValueResult = TimeResult::None;
        TimeResult timeShortestVariant = TimeResult::None;
        bool isCreated = false;

        bool operator==(const ValueData& other) const;
        /// Leaves `isCreated` out.
        std::size_t Hash() const;
    };

    template <class Memory, class... Parts>
    void Join(std::optional<Memory>& memory, const Parts&... parts) {
        const Memory given{Stored(parts)...};
        if (memory == given) return;
        memory = given;
        if (!sb) {
            sb.emplace();
            sb->reserve((ReservedLength(parts) + ...));
        }
        sb->clear();
        (Append(parts), ...);
        SetText(*sb);
    }
    static std::string Stored(std::string_view text) { return std::string(text); }
    static int Stored(int number) { return number; }
    static std::size_t ReservedLength(std::string_view text) { return text.size(); }
    static std::size_t ReservedLength(int) { return DEFAULT_INTEGER_NUMBER_LENGTH; }
    void Append(std::string_view text) { *sb += text; }
    void Append(int number) { *sb += std::to_string(number); }

    template <class... Kinds>
    using JoinMemory = std::optional<text_detail::JoinParts<Kinds...>>;
    using S = std::string;
    using I = int;

    std::optional<std::string> sb;
    // The last parts of each joining form, which a de-initialisation keeps.
    JoinMemory<S, S> lastText2ss;
    JoinMemory<S, I> lastText2si;
    JoinMemory<I, S> lastText2is;
    JoinMemory<S, S, I> lastText3ssi;
    JoinMemory<S, I, S> lastText3sis;
    JoinMemory<I, S, I> lastText3isi;
    JoinMemory<I, S, S> lastText3iss;
    JoinMemory<S, S, S> lastText3sss;
    JoinMemory<S, S, S, S> lastText4ssss;
    JoinMemory<I, S, S, S> lastText4isss;
    JoinMemory<I, S, I, S> lastText4isis;
    JoinMemory<S, I, S, S> lastText4siss;
    JoinMemory<S, I, S, I> lastText4sisi;
    JoinMemory<S, S, I, S> lastText4ssis;
    JoinMemory<S, S, S, I> lastText4sssi;
    // At most one of the two is set.
    ValueData lastValueData;
    std::optional<std::string> lastText;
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
