/*
 * Provides colours in two forms, floats for arithmetic and bytes for storage, with conversions
 * between them and to and from hex text. The float form is not limited by its operators, so sums
 * may leave 0..1; narrowing to bytes brings them back into range. Hex text passes through the byte
 * form in both directions, so a float colour written out and read back is rounded to steps of
 * 1/255.
 */
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace jigsaw::inline engine {

/// sRGB in 0..1, with alpha that is not premultiplied.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow below it.
    static const Color White, Black, Gray, Red, Green, Blue, Yellow, Clear;

    /// From 0xRRGGBB.
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1) {
        // The shift binds tighter than the mask. 0xFF8000 gives r = 1, g = 128 / 255 and b = 0.
        return {(rgb >> 16 & 0xFF) / 255.f, (rgb >> 8 & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color Premultiplied() const { return {r * a, g * a, b * a, a}; }

    constexpr Color operator+(Color c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    constexpr Color operator-(Color c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    constexpr Color operator*(Color c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color& operator*=(Color c) { return *this = *this * c; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::Red{1, 0, 0, 1};
inline constexpr Color Color::Green{0, 1, 0, 1};
inline constexpr Color Color::Blue{0, 0, 1, 1};
inline constexpr Color Color::Yellow{1, 1, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

// The constraint admits exactly `Color`, so a `Color32` does not slip in through its implicit
// conversion.
template <std::same_as<Color> C>
constexpr C LerpUnclamped(C from, C to, float t) {
    return from + (to - from) * t;
}

template <std::same_as<Color> C>
constexpr C Lerp(C from, C to, float t) {
    // A `t` of 1.5 gives `to`, and one of -1 gives `from`.
    return LerpUnclamped(from, to, Clamp01(t));
}

/// A colour as it lies in a picture or a vertex: four bytes.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    static constexpr Color32 From(Color color) {
        constexpr auto byte = [](float channel) {
            // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 128. NaN fails the
            // comparison and gives 0.
            return static_cast<std::uint8_t>(channel > 0 ? std::min(channel, 1.f) * 255 + 0.5f : 0);
        };
        return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
    }

    constexpr operator Color() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    constexpr bool operator==(const Color32&) const = default;
};

/// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA". The '#' may be left out.
inline std::optional<Color> TryParseHexColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const std::size_t digits = text.size() < 6 ? 1 : 2;
    // Alpha is preset to opaque for the forms that leave it out.
    std::uint8_t channels[] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * digits < text.size(); ++i) {
        const char* first = text.data() + i * digits;
        // The whole group must be read: "1G" stops after one digit and is refused. Two hex digits
        // reach 0xFF at most, so a channel cannot overflow.
        if (std::from_chars(first, first + digits, channels[i], 16).ptr != first + digits)
            return std::nullopt;
        // Doubles the digit: 0xA becomes 0xAA.
        if (digits == 1) channels[i] *= 0x11;
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

/// "#RRGGBBAA".
inline std::string ToHex(Color color) {
    const Color32 bytes = Color32::From(color);
    std::string text = "#";
    for (const std::uint8_t channel : {bytes.r, bytes.g, bytes.b, bytes.a}) {
        // The high half comes first, so 200 is written as "C8".
        text += "0123456789ABCDEF"[channel >> 4];
        text += "0123456789ABCDEF"[channel & 0xF];
    }
    return text;
}

}  // namespace jigsaw::inline engine
