/*
 * Holds the window system's target record, first filled from the platform and the screen, with a
 * phone as its type.
 */
#include "app/device/target_data.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline app {
namespace {

struct CurrentTarget {
    TargetData data{Device::Platform(), Screen::Size(), WindowSystemDeviceType::Phone};
};

}  // namespace

TargetData& WindowSystemTargetData() {
    return EngineLocal<CurrentTarget>().data;
}

}  // namespace jigsaw::inline app
