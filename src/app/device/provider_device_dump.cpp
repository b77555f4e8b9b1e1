/*
 * Takes a snapshot of the device and renders it as text. GetDump asks the screen, the display mode
 * and the two providers anew at each call and caches nothing, so two dumps may differ once the
 * window has changed.
 */
#include "app/device/provider_device_dump.hpp"

#include "engine/core/format.hpp"
#include "engine/reflect/enums.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline app {

ScreenResolution ScreenResolution::From(const DisplayMode& mode) {
    // The cast comes before the division so that a fractional rate survives: 60000 over 1001 gives
    // about 59.94, where whole numbers would give 59.
    return {mode.size.x, mode.size.y, static_cast<double>(mode.refreshNumerator) / mode.refreshDenominator};
}

std::string ScreenResolution::ToString() const {
    return FormatText("[ Width: {0}, Height: {1}, RefreshRate: {2} ]", width, height, refreshRate);
}

std::string ContainerDeviceDump::ToString() const {
    // The platform has no line in this text; a caller who wants it reads the field.
    return FormatText(
        "ScreenWidth: {0},\nScreenHeight: {1},\nDPI: {2},\nDensity: {3},\nPixelScaling: {4},\nDeviceType: "
        "{5},\n"
        "ScreenResolution: {6}",
        screenWidth, screenHeight, dpi, density, pixelScaling, EnumName(deviceType), screenResolution);
}

ContainerDeviceDump ProviderDeviceDump::GetDump() const {
    // The platform is read last, after the resolution.
    ContainerDeviceDump dump;
    dump.screenWidth = Screen::Size().x;
    dump.screenHeight = Screen::Size().y;
    dump.dpi = _screenDpi.GetDPI();
    dump.density = _screenDpi.GetDPIScale();
    dump.pixelScaling = _screenDpi.GetPixelScaling();
    dump.deviceType = _deviceType.GetDeviceType();
    dump.screenResolution = ScreenResolution::From(Device::CurrentResolution());
    dump.platform = _deviceType.GetPlatform();
    return dump;
}

}  // namespace jigsaw::inline app
