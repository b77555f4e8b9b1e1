/*
 * Keeps the window's place in the preferences and works out where and how large a window can be on
 * the displays at hand. Remember writes the place as JSON and Remembered reads it back, giving
 * nothing for text that it cannot use. PlaceOnDisplays and FitInto are plain arithmetic on
 * rectangles and sizes, and touch neither the window nor the preferences.
 */
#include "engine/host/window_place.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/log.hpp"
#include "engine/host/preferences.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr std::string_view Key = "Window";

int Overlap(const RectInt& a, const RectInt& b) {
    // Negative when the two lie apart. Both sides are tested before multiplying, as two negative
    // ones would give a positive area.
    const int width = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const int height = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

/// From the window's centre to the nearest point of the display.
float Gap(const RectInt& window, const RectInt& display) {
    // A centre that lies on the display is clamped to itself, so the gap is then zero.
    const Vector2 centre = Vector2(window.Min()) + Vector2(window.Size()) / 2;
    return Distance(centre, Clamp(centre, Vector2(display.Min()), Vector2(display.Max())));
}

}  // namespace

void WindowPlace::Describe(Fields<WindowPlace>& fields) {
    fields("bounds", &WindowPlace::bounds);
    fields("maximized", &WindowPlace::maximized);
    fields("fullscreen", &WindowPlace::fullscreen);
}

std::optional<WindowPlace> WindowPlace::Remembered() {
    const std::string text = Preferences::GetString(Key);
    if (text.empty()) return std::nullopt;
    try {
        const auto place = FromJson<WindowPlace>(text);
        // JSON can be well formed and still hold an empty rectangle, which no window could be
        // opened with.
        if (!place.bounds.IsEmpty()) return place;
        Log::Error("The window's place in the preferences has no size");
    } catch (const JsonError& error) {
        Log::Error(fmt::format("Cannot read the window's place in the preferences: {}", error.what()));
    }
    return std::nullopt;
}

void WindowPlace::Remember() const {
    Preferences::SetString(Key, ToJson(*this));
}

RectInt PlaceOnDisplays(RectInt window, std::span<const RectInt> displays) {
    if (displays.empty()) return window;
    // More overlap sorts first, so the minimum is the display that holds most of the window. The
    // gap decides only between equal overlaps, above all when each is zero.
    const RectInt& display = *std::ranges::min_element(displays, [&](const RectInt& a, const RectInt& b) {
        const int overlapA = Overlap(window, a);
        const int overlapB = Overlap(window, b);
        return overlapA != overlapB ? overlapA > overlapB : Gap(window, a) < Gap(window, b);
    });
    // Tested before the shrinking below, which could take away the part that overlapped.
    const bool wasOnIt = Overlap(window, display) > 0;
    window.width = std::min(window.width, display.width);
    window.height = std::min(window.height, display.height);
    // One that was on no display now is centred, as a new window would be, with its title bar in view.
    if (!wasOnIt) {
        return {display.x + (display.width - window.width) / 2,
                display.y + (display.height - window.height) / 2, window.width, window.height};
    }
    // The window is no larger than the display by now, so the lower limit cannot exceed the upper.
    // On a display from 0 to 1920, a window 400 wide at 1800 moves to 1520.
    window.x = Clamp(window.x, display.x, display.XMax() - window.width);
    window.y = Clamp(window.y, display.y, display.YMax() - window.height);
    return window;
}

Vector2Int FitInto(Vector2Int size, Vector2Int room) {
    // For 1920 by 1080 in a room of 1280 by 1024, the products compared below are 1966080 and
    // 1382400, so the width fills the room and the height becomes 1080 * 1280 / 1920 = 720. They
    // are taken in 64 bits, as large sizes would overflow an int.
    if (size.x <= room.x && size.y <= room.y) return size;
    using Wide = std::int64_t;
    // The side that runs out of room first fills it; the other is rounded down, so that neither is over.
    if (Wide{size.x} * room.y >= Wide{size.y} * room.x)
        return {room.x, static_cast<int>(Wide{size.y} * room.x / size.x)};
    return {static_cast<int>(Wide{size.x} * room.y / size.y), room.y};
}

}  // namespace jigsaw::inline engine
