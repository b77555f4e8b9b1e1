/*
 * Checks the switches that allow or forbid kinds of audio, together with the storage behind them
 * and the event that announces a change. The fixture binds the stored state and the strategy in
 * one container, so a value set through the strategy can be read back as JSON or after a restart.
 */
#include "services/audio_localization/audio/strategy_allow_audio.hpp"

#include <gmock/gmock.h>

#include "engine/reflect/serialize.hpp"
#include "storage/states/bind_storage.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

class AudioSwitches : public StorageTest {
protected:
    AudioSwitches() {
        Start([](Container& container) {
            ExtensionsStorageState::BindStorageStateToDefaultStorage<StateAllowAudio>(
                container, KeyStateAllowAudio::KeySmartState);
            container.Bind<StrategyAllowAudio>().As<IStrategyAllowAudio>();
        });
    }

    std::string Stored() { return ToJson(Resolve<IStorage<StateAllowAudio>>().Get("StateAudio")); }
};

TEST_F(AudioSwitches, AreOnUntilSetAndEverySettingIsStoredAndAnnouncedEvenWithoutAChange) {
    auto& switches = Resolve<IStrategyAllowAudio>();
    std::vector<std::pair<std::string, bool>> announced;
    const auto listening = Resolve<IEventBus>().Register<EventAudioAllowChanged>(
        [&](const EventAudioAllowChanged& event) { announced.emplace_back(event.KeyStrategy, event.Value); });
    // A key that was never set counts as allowed, even an unknown one, and asking must not create
    // a stored state.
    for (const char* key : {KeyStrategyAllowAudio::Sound, KeyStrategyAllowAudio::Music, "other"})
        EXPECT_TRUE(switches.IsAllowed(key)) << key;
    EXPECT_FALSE(Resolve<IStorage<StateAllowAudio>>().SmartState().Has());

    switches.SetAudioAllowed(KeyStrategyAllowAudio::Music, false);
    switches.SetAudioAllowed(KeyStrategyAllowAudio::Music, false);
    EXPECT_EQ(Stored(), R"({"m":{"music":false}})");
    EXPECT_TRUE(switches.IsAllowed(KeyStrategyAllowAudio::Sound));
    // Setting the same value twice gives two announcements, so listeners must cope with repeats.
    EXPECT_THAT(announced,
                testing::ElementsAre(testing::Pair("music", false), testing::Pair("music", false)));

    Restart();
    // Resolved anew, so that the answer comes from what was stored and not from the strategy used
    // above.
    EXPECT_FALSE(Resolve<IStrategyAllowAudio>().IsAllowed(KeyStrategyAllowAudio::Music));
}

}  // namespace
}  // namespace jigsaw
