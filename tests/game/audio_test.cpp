/*
 * Runs the whole game and checks which effects, music sources and vibration patterns come out of
 * it. Start brings the game to the main scene, Switch changes what may sound, and Music and
 * Vibrate read back the result. Settings and remote values are put in place between stopping the
 * game and the next Start, so that the new run picks them up. The steps of a test build on one
 * another, since a switch set in one step still holds in the next and after a restart.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/core/files.hpp"
#include "engine/input/input.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/scene/scene_tree.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "remote_config/key_remote_config.hpp"
#include "services/audio_localization/audio/key_audio.hpp"
#include "services/audio_localization/audio/service_audio.hpp"
#include "services/audio_localization/audio/strategy_allow_audio.hpp"
#include "services/audio_localization/haptic/service_haptic_devices.hpp"
#include "storage/files/encryptor.hpp"
#include "support/game_test.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Audio : public GameTest {
protected:
    void Start() {
        game.Start();
        game.WaitUntil([] { return SceneTree::Current().ActiveSceneName() == KeyScene::SceneMain; });
    }

    /// Once the fades are over.
    std::vector<std::string> Music() {
        // Advances game time at each call, so a track that is fading out has stopped before it is
        // looked at.
        game.Seconds(1.2);
        std::vector<std::string> playing;
        for (const std::string key : {KeyAudio::m_main, KeyAudio::m_gameplay}) {
            // A source that does not exist counts as silent, so the null check has to come before
            // the component is asked for. If both tracks played, both names would be returned and
            // an expectation of one would fail.
            SceneObject* source = SceneTree::Current().Find("pool_audio/" + key);
            if (source && source->RequireComponent<AudioSource>().IsPlaying()) playing.push_back(key);
        }
        return playing;
    }

    void Switch(const char* key, bool on) { game.Resolve<IStrategyAllowAudio>().SetAudioAllowed(key, on); }

    std::vector<VibrationPattern> Vibrate() {
        std::vector<VibrationPattern> played;
        // The subscription ends with the call, so patterns of earlier calls are not counted again.
        // No frame runs between the request and the return: a pattern has to be played at once to
        // be seen.
        const Subscription listening = game.Resolve<VibratorStandIn>().OnPlayed.Subscribe(
            [&](const VibrationPattern& pattern) { played.push_back(pattern); });
        game.Resolve<IServiceHaptic>().DoHapticLight();
        return played;
    }
};

TEST_F(Audio, EveryClipIsPlayedByItsKey) {
    Start();
    const std::vector<std::string> clips = Assets::List("sounds");
    // Adding or removing a clip means changing this number. It also keeps an empty list from
    // passing the loop with nothing checked.
    ASSERT_EQ(clips.size(), 33u);
    for (const std::string& clip : clips) {
        // The key is what follows the first slash: "sounds/b_common_02" is played as
        // "b_common_02", while the list of played sounds holds the whole path.
        EXPECT_TRUE(game.Resolve<IServiceAudio>().PlayAudio(clip.substr(clip.find('/') + 1)));
        EXPECT_THAT(game.PlayedSounds(), testing::Contains(testing::Field(&PlayedSound::clip, clip)));
    }
}

TEST_F(Audio, TheMusicSwitchLeavesEffectsAloneAndSurvivesARestart) {
    Start();
    EXPECT_THAT(Music(), ElementsAre("m_main"));
    Switch(KeyStrategyAllowAudio::Sound, false);
    EXPECT_THAT(Music(), ElementsAre("m_main"));
    // A forbidden effect is reported by the returned false, not by an exception.
    EXPECT_FALSE(game.Resolve<IServiceAudio>().PlayAudio(KeyAudio::b_ok));

    Switch(KeyStrategyAllowAudio::Sound, true);
    Switch(KeyStrategyAllowAudio::Music, false);
    EXPECT_THAT(Music(), IsEmpty());
    EXPECT_TRUE(game.Resolve<IServiceAudio>().PlayAudio(KeyAudio::b_ok));

    game.Quit();
    Start();
    EXPECT_THAT(Music(), IsEmpty());
    Switch(KeyStrategyAllowAudio::Music, true);
    // The switch alone brings the track back, without a change of scene.
    EXPECT_THAT(Music(), ElementsAre("m_main"));
}

TEST_F(Audio, MusicAndMultitouchFollowTheScene) {
    Start();
    EXPECT_FALSE(Input::IsMultiTouchEnabled());
    game.OpenPuzzle({.pieces = 16});
    EXPECT_TRUE(Input::IsMultiTouchEnabled());
    EXPECT_THAT(Music(), ElementsAre("m_gameplay"));

    // Off and on again inside a puzzle has to resume the gameplay track, not the one of the main
    // scene.
    Switch(KeyStrategyAllowAudio::Music, false);
    EXPECT_THAT(Music(), IsEmpty());
    Switch(KeyStrategyAllowAudio::Music, true);
    EXPECT_THAT(Music(), ElementsAre("m_gameplay"));

    game.Await(game.Resolve<IServiceSceneLoad>().LoadScene(KeyScene::SceneMain));
    EXPECT_THAT(Music(), ElementsAre("m_main"));
}

TEST_F(Audio, VibrationNeedsAVibratorAndThePlayersSwitch) {
    Start();
    EXPECT_FALSE(game.Resolve<IServiceHaptic>().IsHapticAvailable());
    EXPECT_THAT(Vibrate(), IsEmpty());

    game.Quit();
    game.AddSettings("vibrator: {present: true}");
    Start();
    // The first list holds durations and the second amplitudes, as the remote value below shows:
    // its [30] and [255] come out as {{30}, {255}}.
    EXPECT_THAT(Vibrate(), ElementsAre(VibrationPattern{{0, 20, 20}, {0, 40, 40}}));

    game.Quit();
    game.SetRemote(KeyRemoteConfig::VqConfigHapticLight, "{patternDuration: [30], patternAmplitude: [255]}");
    Start();
    EXPECT_THAT(Vibrate(), ElementsAre(VibrationPattern{{30}, {255}}));

    game.Resolve<IServiceHaptic>().SetHapticEnabled(false);
    EXPECT_EQ(ToJson(game.Resolve<IStorage<StateVibration>>().Get("StateVibration")), R"({"e":false})");
    EXPECT_THAT(Vibrate(), IsEmpty());
}

TEST_F(Audio, ADamagedVibrationSwitchCostsNothingElse) {
    Start();
    game.Resolve<IServiceWallet>().SetCurrencyAmount("coins", 777, {});
    // Minimized before the file is read, which must by then hold the 777 coins expected after the
    // kill.
    game.SetMinimized(true);
    const std::filesystem::path file = game.dataFolder / "storage/default/default_1";
    Json saved = Json::Parse(game.Resolve<IEncryptor>().Decrypt(ReadFile(file)).value());
    // An array stands where an object belongs. The file still decrypts and parses, so this one
    // entry is all that is wrong with it.
    saved["StateVibration"] = Json::Array();
    WriteFile(file, game.Resolve<IEncryptor>().Encrypt(saved.Dump()));
    // A kill, since an orderly quit could write the running game's state over the edited file.
    game.Kill();

    Start();
    EXPECT_TRUE(game.Resolve<IServiceHaptic>().IsHapticEnabled());
    EXPECT_THAT(log.TakeErrors(), testing::Contains(testing::StartsWith("The entry StateVibration of ")));
    EXPECT_EQ(game.Resolve<IServiceWallet>().GetCurrencyAmount("coins"), 777);
}

}  // namespace
}  // namespace jigsaw
