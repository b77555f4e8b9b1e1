/*
 * Checks the light vibration and its on/off switch against a vibrator that records the patterns it
 * is given. The service takes its pattern from a provider the tests can refill at any time, and
 * keeps the switch in storage.
 */
#include <gmock/gmock.h>

#include "engine/reflect/serialize.hpp"
#include "services/audio_localization/haptic/service_haptic_devices.hpp"
#include "storage/states/bind_storage.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

struct Vibrator final : IVibrator {
    bool IsSupported() const override { return true; }
    void Play(const VibrationPattern& pattern) override { played.push_back(pattern); }
    // Left empty, so a vibration played this way would not show up in played.
    void PlayTransient(float, float) override {}

    std::vector<VibrationPattern> played;
};

struct RemotePattern final : IProviderShared<ConfigHapticLight> {
    std::shared_ptr<ConfigHapticLight> Value() override { return value; }

    std::shared_ptr<ConfigHapticLight> value;
};

class Haptics : public StorageTest {
protected:
    Haptics() {
        // The members below have their initial values before this body runs, so the container is
        // given real objects, shared with the test.
        Start([this](Container& container) {
            ExtensionsStorageState::BindStorageStateToDefaultStorage<StateVibration>(container,
                                                                                     "StateVibration");
            container.BindInstance(vibrator).As<IVibrator>();
            container.BindInstance(remote).As<IProviderShared<ConfigHapticLight>>();
            container.Bind<ServiceHapticAndroid>().As<IServiceHaptic>();
        });
    }

    void Remote(ConfigHapticLight pattern) { remote->value = std::make_shared<ConfigHapticLight>(pattern); }

    std::shared_ptr<Vibrator> vibrator = std::make_shared<Vibrator>();
    std::shared_ptr<RemotePattern> remote = std::make_shared<RemotePattern>();
};

TEST_F(Haptics, TheFirstVibrationFixesThePatternForTheWholeRun) {
    auto& haptic = Resolve<IServiceHaptic>();
    Remote({{0, 30}, {0, 255}});
    haptic.DoHapticLight();
    // The provider is not asked again after the first vibration, so this new pattern must have no
    // effect.
    Remote({{5}, {5}});
    haptic.DoHapticLight();
    const VibrationPattern first{{0, 30}, {0, 255}};
    EXPECT_THAT(vibrator->played, ElementsAre(first, first));
}

TEST_F(Haptics, AnEmptyRemoteListIsPassedOnAsItIs) {
    // The two lists differ in length, and the service neither evens them out nor falls back on
    // another pattern.
    Remote({{0, 30}, {}});
    Resolve<IServiceHaptic>().DoHapticLight();
    EXPECT_THAT(vibrator->played, ElementsAre(VibrationPattern{{0, 30}, {}}));
}

TEST_F(Haptics, SettingTheSwitchToItsValueStillWritesItAndTellsTheListeners) {
    auto& haptic = Resolve<IServiceHaptic>();
    int told = 0;
    const Subscription listening = haptic.OnStateChanged.Subscribe([&told] { ++told; });
    EXPECT_TRUE(haptic.IsHapticEnabled());
    EXPECT_FALSE(Resolve<IStorage<StateVibration>>().SmartState().Has());

    // The switch already reads true by default with nothing stored, yet this call writes the state
    // and notifies once.
    haptic.SetHapticEnabled(true);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ToJson(Resolve<IStorage<StateVibration>>().Get("StateVibration")), R"({"e":true})");
    haptic.SetHapticEnabled(false);
    haptic.DoHapticLight();
    // The count of two comes from the two settings; the vibration asked for while switched off
    // tells no one and plays nothing.
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(vibrator->played.empty());
}

}  // namespace
}  // namespace jigsaw
