/*
 * Works out the screen's scales from the interface rectangle and the device's density.
 */
#include "app/device/provider_screen_dpi.hpp"

#include <algorithm>

#include "engine/host/device.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline app {

float ProviderScreenDPIBase::GetPixelScaling() const {
    const Vector2 screen = Screen::Size();
    // Comparing the longer sides keeps width and height from being mixed: 1920 units across 2560
    // pixels give 0.75.
    return std::max(_rectInterface->Width(), _rectInterface->Height()) / std::max(screen.x, screen.y);
}

float ProviderScreenDPIDevice::GetDPI() const {
    return GetDPIScale() * DefaultDPI;
}

float ProviderScreenDPIDevice::GetDPIScale() const {
    return Device::Density();
}

}  // namespace jigsaw::inline app
