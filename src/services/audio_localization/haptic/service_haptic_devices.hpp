// The haptic service of each kind of device.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/reflect/describe.hpp"
#include "platform/vibrator.hpp"
#include "services/audio_localization/haptic/service_haptic.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline services {

// Holds the player's vibration switch and plays a light pulse on request. The base class answers
// for the switch and the device's support, and a subclass for each kind of device shapes the
// pulse. The switch is read from storage at each question, so a change counts from the next pulse
// on.
struct StateVibration {
    bool enabled = false;

    static void Describe(Fields<StateVibration>& fields);
};

struct ConfigHapticLight {
    // Step lengths in milliseconds. Each belongs to the strength at the same index in
    // `patternAmplitude`.
    std::vector<std::int64_t> patternDuration;
    std::vector<int> patternAmplitude;

    static void Describe(Fields<ConfigHapticLight>& fields);
};

class ServiceHapticBase : public IServiceHaptic {
public:
    bool IsHapticEnabled() override {
        // Vibration is on until the player has set the switch. Has must be asked first, because a
        // default StateVibration says false.
        return !_storage.SmartState().Has() || _storage.SmartState().Get().enabled;
    }
    bool IsHapticAvailable() override { return HapticsSupported(); }
    void SetHapticEnabled(bool value) override;

protected:
    ServiceHapticBase(IStorage<StateVibration>& storage, IVibrator& vibrator)
        : _vibrator(vibrator), _storage(storage) {}

    /// Whether the device can vibrate.
    virtual bool HapticsSupported() { return _vibrator.IsSupported(); }

    IVibrator& _vibrator;

private:
    IStorage<StateVibration>& _storage;
};

class ServiceHapticAndroid final : public ServiceHapticBase {
public:
    ServiceHapticAndroid(IStorage<StateVibration>& storage, IVibrator& vibrator,
                         IProviderShared<ConfigHapticLight>& providerValueConfig)
        : ServiceHapticBase(storage, vibrator), _providerValueConfig(providerValueConfig) {}

    void DoHapticLight() override;

private:
    /// Fixed at the first vibration, so that the game feels the same for the whole run.
    const VibrationPattern& GetConfig();

    IProviderShared<ConfigHapticLight>& _providerValueConfig;
    // Empty until the first vibration that passes the checks. From then on the provider is no
    // longer asked.
    std::optional<VibrationPattern> _config;
};

class ServiceHapticIos final : public ServiceHapticBase {
public:
    ServiceHapticIos(IStorage<StateVibration>& storage, IVibrator& vibrator)
        : ServiceHapticBase(storage, vibrator) {}

    void DoHapticLight() override;
};

}  // namespace jigsaw::inline services
