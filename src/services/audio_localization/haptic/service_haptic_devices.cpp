/*
 * Plays the light vibration of each kind of device and binds what it needs: the saved switch, the
 * remote pattern and the vibrator. Both kinds ask the switch first. Android then checks for
 * support and plays a pattern of timed steps, while iOS plays a single transient pulse.
 */
#include "services/audio_localization/haptic/service_haptic_devices.hpp"

#include "remote_config/bind_remote_value.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline services {

using RemoteConfigHapticLight = RemoteConfigValueSerializableJson<std::shared_ptr<ConfigHapticLight>>;
JIGSAW_TYPE(RemoteConfigHapticLight);

void StateVibration::Describe(Fields<StateVibration>& fields) {
    fields("e", &StateVibration::enabled);
}

void ConfigHapticLight::Describe(Fields<ConfigHapticLight>& fields) {
    // A light touch: a few steps of no more than a second each, at a strength the vibrator knows.
    constexpr std::size_t MostSteps = 32;
    fields("patternDuration", &ConfigHapticLight::patternDuration).Within(0, 1000).AtMost(MostSteps);
    fields("patternAmplitude", &ConfigHapticLight::patternAmplitude).Within(0, 255).AtMost(MostSteps);
}

void ServiceHapticBase::SetHapticEnabled(bool value) {
    // Saved before the event is raised, so a listener that asks IsHapticEnabled gets the new
    // value.
    _storage.SmartState().Set({.enabled = value});
    OnStateChanged();
}

void ServiceHapticAndroid::DoHapticLight() {
    if (IsHapticEnabled() && HapticsSupported()) Guarded([this] { _vibrator.Play(GetConfig()); });
}

const VibrationPattern& ServiceHapticAndroid::GetConfig() {
    // If the remote configuration has no value at the first vibration, the built-in pattern is
    // kept for the run, even when a value arrives later. That pattern is an empty step of 0 ms at
    // strength 0, then two steps of 20 ms at strength 40, which makes 40 ms in all.
    if (!_config) {
        const auto config = _providerValueConfig.Value();
        _config = config ? VibrationPattern{config->patternDuration, config->patternAmplitude}
                         : VibrationPattern{{0, 20, 20}, {0, 40, 40}};
    }
    return *_config;
}

void ServiceHapticIos::DoHapticLight() {
    if (IsHapticEnabled())
        Guarded([this] { _vibrator.PlayTransient(/*intensity=*/0.5f, /*sharpness=*/0.25f); });
}

void InstallerVibration::InstallBindings(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteConfigHapticLight>(container,
                                                                  KeyRemoteConfig::VqConfigHapticLight);
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateVibration>(container, "StateVibration");
    container.Bind<VibratorStandIn>().As<IVibrator, VibratorStandIn>();
    BindServiceAndroid(container);
}

void InstallerVibration::BindServiceAndroid(Container& container) {
    container.Bind<ServiceHapticAndroid>().As<IServiceHaptic>();
}

}  // namespace jigsaw::inline services
