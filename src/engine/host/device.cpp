/*
 * Answers questions about the device by mixing three sources: the engine's `DeviceState`, the
 * current `Screen` and the real system below. What depends on the window is computed at each call,
 * so it follows a resize without being stored here.
 */
#include "engine/host/device.hpp"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>

#include "engine/core/engine_local.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline engine {
namespace {

/// In density-independent pixels.
constexpr Vector2 PhoneScreen{360, 640};

utsname System() {
    // Zeroed first, so that the fields read as empty strings if `uname` fails.
    utsname system{};
    uname(&system);
    return system;
}

}  // namespace

bool Device::IsTablet() {
    return EngineLocal<DeviceState>().isTablet;
}

DeviceOrientation Device::Orientation() {
    // A square window counts as portrait.
    return Screen::Width() > Screen::Height() ? DeviceOrientation::LandscapeLeft
                                              : DeviceOrientation::Portrait;
}

DisplayMode Device::CurrentResolution() {
    return {{Screen::Width(), Screen::Height()}, EngineLocal<DeviceState>().refreshRate};
}

float Device::Density() {
    // Undoes the multiplication in `Host::Resize`: 540x960 is set as 240 dpi, which gives 1.5
    // here.
    return Screen::Dpi() / BaseDpi;
}

float Device::DensityFor(Vector2Int screenSize) {
    const Vector2 ratio = Vector2(screenSize) / PhoneScreen;
    // The tighter side decides: 960x540 gives 2.67 and 0.84, so the density is 0.84.
    return std::min(ratio.x, ratio.y);
}

std::string Device::Model() {
    return fmt::format("{} desktop", System().sysname);
}

std::string Device::OperatingSystem() {
    const utsname system = System();
    return fmt::format("Android OS 14 / API-{} (stand-in on {} {})", ApiLevel, system.sysname,
                       system.release);
}

std::string Device::ProcessorType() {
    return fmt::format("{}, {} cores", System().machine, SDL_GetCPUCount());
}

int Device::SystemMemoryMegabytes() {
    return SDL_GetSystemRAM();
}

std::string Device::GraphicsDeviceName() {
    return EngineLocal<DeviceState>().graphicsDeviceName;
}

}  // namespace jigsaw::inline engine
