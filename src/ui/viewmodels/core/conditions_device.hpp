// Conditions on the device, for configuration to name.
#pragma once

#include "app/device/provider_device_dump.hpp"
#include "app/device/target_data.hpp"
#include "events/conditions/condition.hpp"

namespace jigsaw::inline ui {

/// Goes by what the window system lays out for, which does not change during a run.
class ConditionDeviceType : public Condition<> {
public:
    explicit ConditionDeviceType(WindowSystemDeviceType deviceType) : _deviceType(deviceType) {}

    // Asks the target data at each call and keeps no answer.
    bool IsSatisfied() const final { return WindowSystemTargetData().deviceType == _deviceType; }

private:
    WindowSystemDeviceType _deviceType;
};

// Fixes the device type, so that the class can be created without arguments. On a tablet this one
// is false and `ConditionDeviceTypeTablet` is true.
struct ConditionDeviceTypePhone final : ConditionDeviceType {
    ConditionDeviceTypePhone() : ConditionDeviceType(WindowSystemDeviceType::Phone) {}
};

struct ConditionDeviceTypeTablet final : ConditionDeviceType {
    ConditionDeviceTypeTablet() : ConditionDeviceType(WindowSystemDeviceType::Tablet) {}
};

// Compares the platform in the device dump with the one that the derived class hands to the
// constructor.
class ConditionPlatform : public Condition<> {
public:
    ConditionPlatform(RuntimePlatform runtimePlatform, IProviderDeviceDump& providerDeviceDump)
        : _runtimePlatform(runtimePlatform), _providerDeviceDump(providerDeviceDump) {}

    bool IsSatisfied() const final { return _providerDeviceDump.GetDump().platform == _runtimePlatform; }

private:
    RuntimePlatform _runtimePlatform;
    // Held by reference: the provider has to outlive the condition, which asks it for the dump at
    // each call.
    IProviderDeviceDump& _providerDeviceDump;
};

// Only the platform is fixed here; whoever creates the condition still has to supply the provider.
struct ConditionPlatformAndroid final : ConditionPlatform {
    explicit ConditionPlatformAndroid(IProviderDeviceDump& providerDeviceDump)
        : ConditionPlatform(RuntimePlatform::Android, providerDeviceDump) {}
};

struct ConditionPlatformIos final : ConditionPlatform {
    explicit ConditionPlatformIos(IProviderDeviceDump& providerDeviceDump)
        : ConditionPlatform(RuntimePlatform::iOS, providerDeviceDump) {}
};

}  // namespace jigsaw::inline ui
