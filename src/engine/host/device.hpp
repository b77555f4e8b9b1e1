#pragma once

#include <string>

#include "engine/core/math.hpp"

namespace jigsaw::inline engine {

// The numbers are stored and sent, so they stay.
enum class DeviceKind { Unknown, Handheld, Console, Desktop };
enum class RuntimePlatform { DesktopEditor = 0, iOS = 8, Android = 11 };
enum class DeviceOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};

/// The kinds of device that layouts are chosen by.
enum class WindowSystemDeviceType { Unknown, Phone, Tablet, Console, Desktop };

struct DisplayMode {
    Vector2Int size;
    int refreshNumerator = 60;
    int refreshDenominator = 1;
};

/// The device that the window plays: an Android phone, or a tablet if the window started wide.
struct Device {
    static DeviceKind Kind() { return DeviceKind::Handheld; }
    static RuntimePlatform Platform() { return RuntimePlatform::Android; }
    static constexpr int ApiLevel = 34;

    static bool IsTablet();
    /// Follows the window's shape.
    static DeviceOrientation Orientation();
    /// The window's size, at the rate of the display that it opened on.
    static DisplayMode CurrentResolution();

    /// Pixels to a density-independent pixel. It follows the window, so that a phone's screen always fits in
    /// it.
    static float Density();
    static float DensityFor(Vector2Int screenSize);
    /// The dots per inch at a density of 1.
    static constexpr float BaseDpi = 160;

    static std::string Model();
    /// "Android OS 14 / API-34 (...)", with the real system in the brackets.
    static std::string OperatingSystem();
    static std::string ProcessorType();
    static int SystemMemoryMegabytes();
    /// Empty without a window.
    static std::string GraphicsDeviceName();
    /// Always 0: OpenGL ES does not tell.
    static int GraphicsMemoryMegabytes() { return 0; }
};

/// What the host knows of the device, one to an engine.
struct DeviceState {
    bool isTablet = false;
    int refreshRate = 60;
    std::string graphicsDeviceName;
};

}  // namespace jigsaw::inline engine
