#include "services/audio_localization/audio/device_volume.hpp"

#include "app/device/android_native_bridge.hpp"
#include "engine/core/culture.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/math.hpp"
#include "engine/core/number_format.hpp"

namespace jigsaw::inline services {
namespace {

class DeviceVolumeAndroid final : public DeviceVolumeHost::IPlatform {
public:
    float GetSystemVolume() override {
        const int loudest = LoudestIndex();
        if (loudest <= 0) return 0;
        return static_cast<float>(AudioManager().Call<int>("getStreamVolume", {MusicStream()})) /
               static_cast<float>(loudest);
    }

    void SetSystemVolume(float volume) override {
        constexpr int NoPanelOrSound = 0;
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

DeviceVolumeHost& DeviceVolumeHost::Instance() {
    return EngineLocal<DeviceVolumeHost>();
}

DeviceVolumeHost::DeviceVolumeHost() : _platform(std::make_unique<DeviceVolumeAndroid>()) {}

void DeviceVolumeHost::OnChangeSystemVolume(std::string_view value) {
    // The platform side writes the number as the device does.
    if (const auto volume = TryParseNumber(value, Culture::Device().Numbers()))
        OnChangeVolume(static_cast<float>(*volume));
}

}  // namespace jigsaw::inline services
