/*
 * Translates the engine's kind of device into the window system's device type, with handhelds
 * split into tablets and phones.
 */
#include "app/device/provider_device_type.hpp"

#include <stdexcept>

namespace jigsaw::inline app {

WindowSystemDeviceType ProviderDeviceType::GetDeviceType() const {
    using enum WindowSystemDeviceType;
    switch (Device::Kind()) {
        case DeviceKind::Unknown: return Unknown;
        case DeviceKind::Handheld: return GetHandheldDeviceType();
        case DeviceKind::Console: return Console;
        case DeviceKind::Desktop: return Desktop;
    }
    // Reached only by a value outside the cases above, which have no default to absorb it.
    throw std::out_of_range("No such kind of device");
}

WindowSystemDeviceType ProviderDeviceType::GetHandheldDeviceType() {
    return Device::IsTablet() ? WindowSystemDeviceType::Tablet : WindowSystemDeviceType::Phone;
}

}  // namespace jigsaw::inline app
