#include "app/device/provider_device_dump.hpp"

#include "engine/core/format.hpp"
#include "engine/reflect/enums.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline app {

ScreenResolution ScreenResolution::From(const DisplayMode& mode) {
    return {mode.size.x, mode.size.y, static_cast<double>(mode.refreshNumerator) / mode.refreshDenominator};
}

std::string ScreenResolution::ToString() const {
    return FormatText("[ Width: {0}, Height: {1}, RefreshRate: {2} ]", width, height, refreshRate);
}

std::string ContainerDeviceDump::ToString() const {
    return FormatText(
        "ScreenWidth: {0},\nScreenHeight: {1},\nDPI: {2},\nDensity: {3},\nPixelScaling: {4},\nDeviceType: "
        "{5},\n"
        "ScreenResolution: {6}",
        screenWidth, screenHeight, dpi, density, pixelScaling, EnumName(deviceType), screenResolution);
}

ContainerDeviceDump ProviderDeviceDump::GetDump() const {
    return {.screenWidth = Screen::Size().x,
            .screenHeight = Screen::Size().y,
            .dpi = _screenDpi.GetDPI(),
            .density = _screenDpi.GetDPIScale(),
            .pixelScaling = _screenDpi.GetPixelScaling(),
            .deviceType = _deviceType.GetDeviceType(),
            .platform = _deviceType.GetPlatform(),
            .screenResolution = ScreenResolution::From(Device::CurrentResolution())};
}

}  // namespace jigsaw::inline app
