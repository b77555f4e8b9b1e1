/*
 * Keeps one volume plugin for the run and reaches Android's music volume through the Java
 * `AudioManager`. `Instance` finds or creates the plugin, `OnAwake` registers it and `OnDestroy`
 * takes it off the register, all through the shared `DeviceVolumeHosts`. `Initialize` attaches the
 * platform component and has to run before any volume call, since those go straight through
 * `_platform`. Volumes are shares from 0 to 1 outside and whole stream steps on the device.
 */
#include "services/audio_localization/audio/device_volume.hpp"

#include "app/device/android_native_bridge.hpp"
#include "engine/core/culture.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/math.hpp"
#include "engine/core/number_format.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_tree.hpp"

namespace jigsaw::inline services {
namespace {

/// What the plugin's class knows of the run.
struct DeviceVolumeHosts {
    Handle<DeviceVolumeHost> instance;
    /// Set for good once the registered plugin is destroyed.
    bool isDestroyed = false;
};

DeviceVolumeHosts& Hosts() {
    return EngineLocal<DeviceVolumeHosts>();
}

class DeviceVolumeAndroid final : public Component, public IPlatform {
public:
    float GetSystemVolume() override {
        const int loudest = LoudestIndex();
        // Guards the division below against a zero maximum.
        if (loudest <= 0) return 0;
        // Both sides are cast first, since whole-number division would give 0 below the maximum:
        // step 6 of 15 gives 0.4.
        return static_cast<float>(AudioManager().Call<int>("getStreamVolume", {MusicStream()})) /
               static_cast<float>(loudest);
    }

    void SetSystemVolume(float volume) override {
        constexpr int NoPanelOrSound = 0;
        // The cast drops the fraction: 0.5 with 15 steps is 7.5, sets step 7, and reads back as
        // about 0.47. Clamping keeps the step between 0 and the loudest.
        const int index = static_cast<int>(Clamp01(volume) * static_cast<float>(LoudestIndex()));
        AudioManager().Call("setStreamVolume", {MusicStream(), index, NoPanelOrSound});
    }

private:
    static AndroidNativeBridgeObject AudioManager() {
        const auto service =
            AndroidNativeBridgeClass("android.content.Context").GetStatic<std::string>("AUDIO_SERVICE");
        return AndroidNativeBridge::HostActivity::GetApplicationContext().CallObject("getSystemService",
                                                                                     {service});
    }

    static int MusicStream() {
        return AndroidNativeBridgeClass("android.media.AudioManager").GetStatic<int>("STREAM_MUSIC");
    }

    static int LoudestIndex() { return AudioManager().Call<int>("getStreamMaxVolume", {MusicStream()}); }
};

}  // namespace

DeviceVolumeHost* DeviceVolumeHost::Instance() {
    DeviceVolumeHosts& hosts = Hosts();
    // Once a registered plugin has been destroyed, this returns whatever is registered, perhaps
    // null, and neither searches nor creates, so a late call cannot bring up a new one.
    if (hosts.isDestroyed || hosts.instance) return hosts.instance.Get();
    for (const SceneObject* root : SceneTree::Current().Roots()) {
        if (auto* found = root->GetComponentInChildren<DeviceVolumeHost>(Search::All)) {
            hosts.instance = found;
            return found;
        }
    }
    // Waking, it becomes the instance.
    auto& created = SceneObject::Create("").AddComponent<DeviceVolumeHost>();
    hosts.instance = &created;
    // Does nothing if waking has already initialized it.
    created.Initialize();
    return &created;
}

void DeviceVolumeHost::OnAwake() {
    DeviceVolumeHosts& hosts = Hosts();
    // The newest plugin replaces the registered one. `isDestroyed` is set here because the old
    // plugin's `OnDestroy` returns early once it is off the register.
    if (const Handle<DeviceVolumeHost> other = hosts.instance; other && other.Get() != this) {
        hosts.instance = nullptr;
        hosts.isDestroyed = true;
        // Its own destruction step then finds it no longer registered.
        other->Destroy();
    }
    hosts.instance = this;
    Object().KeepAcrossScenes();
    Initialize();
}

void DeviceVolumeHost::OnDestroy() {
    DeviceVolumeHosts& hosts = Hosts();
    // Without this test, a replaced plugin would wipe out its successor's registration.
    if (hosts.instance.Get() != this) return;
    hosts.instance = nullptr;
    hosts.isDestroyed = true;
}

void DeviceVolumeHost::Initialize() {
    // Both `Instance` and `OnAwake` come here; the flag keeps a second call from attaching another
    // platform component.
    if (std::exchange(_isInitialized, true)) return;
    Object().SetName(std::string(ObjectName));
    _platform = &Object().AddComponent<DeviceVolumeAndroid>();
}

void DeviceVolumeHost::OnChangeSystemVolume(std::string_view value) {
    // The platform side writes the number as the device does.
    if (const auto volume = TryParseNumber(value, Culture::Device().Numbers()))
        OnChangeVolume(static_cast<float>(*volume));
}

float ControllerDeviceVolume::Volume() const {
    if (!_plugin) throw NullError("The device's volume is no longer known");
    return _plugin->GetSystemVolume();
}

}  // namespace jigsaw::inline services
