/*
 * Checks that each call to play goes through the scenes of the asset in order, playing the track
 * of the active scene and stopping the others. The fakes record the audio calls, let the test
 * choose the active scene and count the reads of the asset.
 */
#include <gmock/gmock.h>

#include "features/audio/service_scene_music.hpp"
#include "services/audio_localization/audio/service_audio.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Plays and stops go into one list, so their order against each other can be checked.
struct AudioCalls final : IServiceAudio {
    bool IsAllowedToPlayAudio(const std::string&) override { return true; }
    bool PlayAudio(const std::string& key) override {
        calls.push_back("play " + key);
        return true;
    }
    void StopAudio(const std::string& key) override { calls.push_back("stop " + key); }
    float GetVolumeSystem() override { return 1; }

    // Empties the list, so each check sees only the calls since the last one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

struct Scenes final : IServiceSceneLoad {
    std::string GetKeySceneActive() const override { return active; }
    Task<> LoadScene(std::string) override { return {}; }
    Task<> LoadScene(ViewModelScene) override { return {}; }

    std::string active = "SceneMain";
};

// Counts the reads, which shows when the service stops asking for the asset.
struct Asset final : IProviderShared<ContainerConfigSceneMusic> {
    std::shared_ptr<ContainerConfigSceneMusic> Value() override {
        ++reads;
        return config;
    }

    std::shared_ptr<ContainerConfigSceneMusic> config = std::make_shared<ContainerConfigSceneMusic>();
    int reads = 0;
};

TEST(SceneMusic, PlaysAndStopsInTheAssetsOrderWithTheLaterEntryOfAScene) {
    Asset asset;
    AudioCalls audio;
    Scenes scenes;
    ServiceSceneMusic music(asset, audio, scenes);
    music.PlayAudio();
    music.StopAudio();
    EXPECT_THAT(audio.Take(), IsEmpty());
    EXPECT_EQ(asset.reads, 2) << "an empty asset is read again";

    // The main scene's second entry replaces its first in place; the last entry shares a key with it.
    asset.config->configs = {{"SceneMain", "m_main"},
                             {"SceneGame", "m_gameplay"},
                             {"SceneMain", "m_calm"},
                             {"SceneShop", "m_main"}};
    // "SceneMain" keeps its first position but takes "m_calm" from its later entry, so the order
    // is m_calm, m_gameplay, m_main. The last comes from the shop scene alone, as the replaced
    // entry no longer counts.
    music.PlayAudio();
    EXPECT_THAT(audio.Take(), ElementsAre("play m_calm", "stop m_gameplay", "stop m_main"));

    // Emptying the asset changes nothing now: the service works from what it took at the third
    // read.
    asset.config->configs.clear();
    scenes.active = "SceneGame";
    music.PlayAudio();
    EXPECT_THAT(audio.Take(), ElementsAre("stop m_calm", "play m_gameplay", "stop m_main"));
    // Scene names are compared with their case, so this one matches no entry and every track is
    // stopped.
    scenes.active = "scenegame";
    music.PlayAudio();
    EXPECT_THAT(audio.Take(), ElementsAre("stop m_calm", "stop m_gameplay", "stop m_main"));
    EXPECT_EQ(asset.reads, 3) << "a filled asset is read once";
}

}  // namespace
}  // namespace jigsaw
