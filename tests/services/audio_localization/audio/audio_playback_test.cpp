/*
 * Plays configured audio groups through the service and judges them by the sounds the mixer
 * reports as started. The fixture turns each started clip into a letter, so playlists, loops and
 * shuffles become short strings, while fades and stops are read from the pooled audio sources.
 * Time moves only when a test advances it, and the letters gather until they are collected. The
 * last tests leave playback and check the device volume, its host object and the notices that
 * reach it.
 */
#include <set>

#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/scene_tree.hpp"
#include "platform/android_runtime.hpp"
#include "services/audio_localization/audio/device_volume.hpp"
#include "services/audio_localization/audio/player_audio.hpp"
#include "services/audio_localization/audio/service_audio.hpp"
#include "services/audio_localization/audio/strategy_allow_audio.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class AudioPlayback : public StorageTest {
protected:
    AudioPlayback() {
        // The configuration is a resource of the window system's, as in the game.
        WindowSystemResources::SetRunning(true);
        Start([](Container& container) {
            InstallerAudioCore::Install(container, {.configAudio = Resource::Catalog(
                                                        "audio/playlists", Resource::ObjectType::DataAsset)});
        });
        audio = &Resolve<IServiceAudio>();
        _onPlayed = AudioMixer::Instance().OnPlayed.Subscribe([this](const PlayedSound& sound) {
            const std::map<std::string, char> letters{{"sounds/b_ok", 'a'},
                                                      {"sounds/b_close", 'b'},
                                                      {"sounds/b_play", 'c'},
                                                      {"sounds/m_main", 'M'}};
            // at throws on a clip that has no letter, so an unexpected sound cannot pass
            // unnoticed.
            _played += letters.at(sound.clip);
        });
    }

    /// A letter for each sound that has started since the last call, after that many seconds more.
    std::string Heard(double seconds = 0) {
        Seconds(seconds);
        // Taking the letters also clears them, so each call reports just what came since the one
        // before.
        return std::exchange(_played, {});
    }

    std::string HearNext(std::size_t count) {
        // The test is for equality, so sounds have to start one at a time near the end: a frame
        // that jumped past count would never satisfy it. Letters not yet collected are counted
        // too.
        RunUntil([&] { return _played.size() == count; });
        return Heard();
    }

    static AudioSource& Source(const std::string& key) {
        // The source must already be in the pool, so call this after the key has been played.
        return SceneTree::Current().Find("pool_audio/" + key)->RequireComponent<AudioSource>();
    }

    IServiceAudio* audio = nullptr;

private:
    std::string _played;
    // Declared after _played and so destroyed before it, which keeps the handler from appending to
    // a string that is gone.
    Subscription _onPlayed;
};

TEST_F(AudioPlayback, AOneSoundGroupKeepsItsContainerAndItsPlayerHoldsIt) {
    const auto config = Assets::Load<ConfigAudio>("audio/playlists");
    const IGroupAudio* group = config->GetGroupAudio("hidden");
    ASSERT_NE(group, nullptr);
    const std::shared_ptr<IContainerAudio> made = group->GetContainersAudio()[0];
    EXPECT_THAT(group->GetContainersAudio(), ElementsAre(made)) << "made once";

    // The factory goes by the container, so asking again with the same one must give back the same
    // player instead of a second one.
    PlayerAudio& player = Resolve<IFactoryPlayerAudio>().Create(made, nullptr);
    EXPECT_EQ(&player.ContainerAudio(), made.get());
    EXPECT_EQ(&Resolve<IFactoryPlayerAudio>().Create(made, nullptr), &player) << "one player for each key";
}

TEST_F(AudioPlayback, APlaylistRunsThroughItsCountAndKeepsItsPlace) {
    EXPECT_TRUE(audio->PlayAudio("together"));
    EXPECT_EQ(Heard(), "abc");
    // Lets the three sounds run out before the next group uses the same clips.
    Seconds(5);

    for (int play = 0; play < 2; ++play) {
        audio->PlayAudio("all");
        EXPECT_EQ(Heard(), "a");
        EXPECT_EQ(Heard(5), "bc");
    }
    // Each play starts one sound and the group remembers its place, so the fourth play wraps round
    // to a.
    for (const char* next : {"a", "b", "c", "a"}) {
        audio->PlayAudio("one_by_one");
        EXPECT_EQ(Heard(5), next);
    }
    EXPECT_FALSE(audio->PlayAudio("none"));

    audio->PlayAudio("all");
    // Stopping after the first of three sounds keeps the place: nothing follows a in the next five
    // seconds, and the next play goes on with "bc" instead of starting over.
    audio->StopAudio("all");
    EXPECT_FALSE(Source("a").IsPlaying());
    EXPECT_EQ(Heard(5), "a");
    audio->PlayAudio("all");
    EXPECT_EQ(Heard(5), "bc");
}

TEST_F(AudioPlayback, AGuardedLoopIsNotStartedTwice) {
    audio->PlayAudio("guarded");
    // The second call reports success but starts nothing, so a single a is heard and the loop goes
    // on in its order.
    EXPECT_TRUE(audio->PlayAudio("guarded"));
    EXPECT_EQ(Heard(), "a");
    EXPECT_EQ(HearNext(6), "bcabca");
}

TEST_F(AudioPlayback, OnlyTheSessionShuffleRepeatsItsOrder) {
    // A fixed seed makes the orders the same on every run. Without it, six equal rounds in a row
    // would be unlikely but possible, and the first check would then fail by chance.
    EngineRandom() = RandomGenerator(1);
    const auto ordersOf = [&](const std::string& key) {
        std::set<std::string> orders;
        audio->PlayAudio(key);
        for (int round = 0; round < 6; ++round) {
            const std::string order = HearNext(3);
            EXPECT_THAT(order, testing::UnorderedElementsAre('a', 'b', 'c'));
            // A set keeps distinct orders, so its size after six rounds is 1 if the order was
            // drawn once and more if it was drawn again.
            orders.insert(order);
        }
        audio->StopAudio(key);
        return orders.size();
    };
    EXPECT_GT(ordersOf("shuffled"), 1u);
    EXPECT_EQ(ordersOf("shuffled_once"), 1u);
}

TEST_F(AudioPlayback, FadesTurnRoundFromWhereTheyStand) {
    audio->PlayAudio("hidden");
    AudioSource& music = Source("m_main");
    EXPECT_EQ(music.Volume(), 0);
    Seconds(0.3);
    const float reached = music.Volume();
    EXPECT_THAT(reached, testing::AllOf(testing::Gt(0), testing::Lt(1)));

    audio->StopAudio("hidden");
    Seconds(0.2);
    // Below the level reached, not below 1: the fade-out has to begin where the fade-in was broken
    // off, without a jump in volume.
    EXPECT_THAT(music.Volume(), testing::AllOf(testing::Gt(0), testing::Lt(reached)));

    // The fade-out must not go on to stop what was started again.
    audio->PlayAudio("hidden");
    // Nothing has been collected before this point, so the first M is that of the very first play.
    EXPECT_EQ(Heard(70), "MM");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.Volume(), 1);

    audio->StopAudio("hidden");
    Seconds(1.1);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioPlayback, EachGroupAnswersToTheSwitchOfTheFirstBundleThatHasIt) {
    audio->PlayAudio("hidden");
    Resolve<IStrategyAllowAudio>().SetAudioAllowed(KeyStrategyAllowAudio::Music, false);
    EXPECT_EQ(ToJson(Resolve<IStorage<StateAllowAudio>>().Get("StateAudio")), R"({"m":{"music":false}})");
    EXPECT_TRUE(audio->IsAllowedToPlayAudio("all"));
    EXPECT_FALSE(audio->PlayAudio("hidden"));

    // A group whose switch is off can still be stopped. The single M shows that the refused play
    // started no sound.
    audio->StopAudio("hidden");
    EXPECT_EQ(Heard(1.1), "M");
    EXPECT_FALSE(Source("m_main").IsPlaying());
}

TEST_F(AudioPlayback, UnknownKeysAndMissingClipsAreReported) {
    // Stopping and playing the unknown key leave one error between them, while a known group whose
    // clip is missing throws.
    audio->StopAudio("nothing");
    EXPECT_FALSE(audio->PlayAudio("nothing"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Invalid key audio group nothing"));
    EXPECT_THAT([&] { audio->PlayAudio("clipless"); },
                testing::ThrowsMessage<std::runtime_error>("Sound not found by key lost"));
}

TEST_F(AudioPlayback, TheDeviceVolumeGoesByWholeSteps) {
    // The device has 15 steps and a setting is cut down to a whole one: 0.5 * 15 = 7.5 becomes
    // step 7, read back as 7/15. Values outside 0 to 1 end at the nearest limit.
    for (const auto [set, read] : {std::pair(0.5f, 7 / 15.f), {1.2f, 1}, {-0.3f, 0}}) {
        DeviceVolumeHost::Instance()->SetSystemVolume(set);
        EXPECT_FLOAT_EQ(audio->GetVolumeSystem(), read);
    }
    // With a maximum of 0 there is no step to divide by, and the volume must read as 0.
    AndroidStandIn::Current().classes["android.media.AudioManager"].methods["getStreamMaxVolume"] = [](auto) {
        return 0;
    };
    EXPECT_EQ(audio->GetVolumeSystem(), 0);
}

TEST_F(AudioPlayback, TheVolumePluginIsOneKeptObjectUntilALaterOneReplacesIt) {
    DeviceVolumeHost* first = DeviceVolumeHost::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "DeviceVolumeHost");
    EXPECT_EQ(SceneTree::Current().Find("DeviceVolumeHost"), &first->Object());
    EXPECT_TRUE(first->Object().GetComponent<IPlatform>());

    auto& second = SceneObject::Create("volume").AddComponent<DeviceVolumeHost>();
    EXPECT_EQ(DeviceVolumeHost::Instance(), &second);
    EXPECT_EQ(second.Object().Name(), "DeviceVolumeHost");
    // A handle notices when its object is destroyed, which a raw pointer does not. The old host
    // goes away during the next frame, so first must not be used after that.
    const Handle<DeviceVolumeHost> replaced = first;
    Frames();
    EXPECT_FALSE(replaced);
    EXPECT_EQ(DeviceVolumeHost::Instance(), &second);
}

TEST_F(AudioPlayback, ANoticeOfTheDeviceVolumeIsReadAsTheDeviceWritesNumbers) {
    std::vector<float> heard;
    const Subscription subscription = DeviceVolumeHost::Instance()->OnChangeVolume.Subscribe(
        [&](float volume) { heard.push_back(volume); });
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // Under a German locale the comma is the decimal sign, so "0,25" is read as 0.25. Text that is
    // not a number announces nothing. The locale is looked up for each notice, since the change
    // below takes effect at once.
    for (const char* text : {"0,25", "loud", ""}) DeviceVolumeHost::Instance()->OnChangeSystemVolume(text);
    setenv("LC_ALL", "C.UTF-8", 1);
    DeviceVolumeHost::Instance()->OnChangeSystemVolume("0.5");
    EXPECT_THAT(heard, ElementsAre(0.25f, 0.5f));
}

}  // namespace
}  // namespace jigsaw
