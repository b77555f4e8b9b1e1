/*
 * Checks audio sources in two ways: by the engine's record of what was played, and by the samples
 * that SDL writes into a file. Both kinds of test play a generated WAV clip of half a second,
 * loaded through the assets like any other. The first kind counts engine time, while the second
 * waits in real time for the output to grow and measures its peak.
 */
#include <cstdlib>
#include <thread>

#include "engine/audio/audio_source.hpp"
#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::Gt;
using testing::Lt;

constexpr std::uint32_t SampleRate = 44100;
// Also the unit of Loudness, so a clip played at full volume measures 1.
constexpr std::int16_t Amplitude = 16000;

/// A mono WAV file of a square wave at 11 kHz.
std::string Whistle(float seconds) {
    std::string file;
    // Appends the bytes of each value as they lie in memory, so the type of an argument decides
    // the width of its field. WAV fields are little-endian, which this matches on a little-endian
    // machine.
    const auto put = [&](auto... values) {
        (file.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    };
    // Half a second gives 22050 samples, or 44100 bytes at two bytes each.
    const auto count = static_cast<std::uint32_t>(seconds * SampleRate);
    using Short = std::uint16_t;
    file += "RIFF";
    // The size that follows RIFF leaves out the first 8 bytes of the file: 36 for the rest of the
    // header, plus the samples.
    put(36 + 2 * count);
    file += "WAVEfmt ";
    put(16, Short{1}, Short{1}, SampleRate, 2 * SampleRate, Short{2}, Short{16});
    file += "data";
    put(2 * count);
    // Two samples up and two down make a period of 4, and 44100 / 4 is 11025 Hz.
    for (std::uint32_t i = 0; i < count; ++i)
        put(static_cast<std::int16_t>(i % 4 < 2 ? Amplitude : -Amplitude));
    return file;
}

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        // The file has to exist before it is loaded by its name, which has neither folder nor
        // extension.
        WriteFile(DataFolder() / "assets/whistle.wav", Whistle(0.5f));
        Assets::AddRoot(DataFolder() / "assets");
        source.clip = Assets::Load<AudioClip>("whistle");
    }

    AudioSource& source = SceneObject::Create("speaker").AddComponent<AudioSource>();
};

TEST_F(AudioTest, OneShotsOverlapAndLastTheirClipsLengthOfUnpausedTime) {
    // Scaled time would end the clips ten times sooner, so this shows that they run on unscaled
    // time.
    Time::SetScale(10);
    source.SetVolume(0.5f);
    source.PlayOneShot(*source.clip);
    engine.Seconds(0.3);
    source.PlayOneShot(*source.clip, 0.5f);
    engine.SetMinimized(true);
    engine.Seconds(5);
    engine.SetMinimized(false);
    // Without the 5 seconds spent minimized, 0.7 have passed. The first shot ended at 0.5, and the
    // second, begun at 0.3, lasts until 0.8.
    engine.Seconds(0.4);
    EXPECT_TRUE(source.IsPlaying());
    engine.Seconds(0.1);
    EXPECT_FALSE(source.IsPlaying());
    // The volume of a shot is multiplied by that of its source: 0.5 x 1 and 0.5 x 0.5.
    EXPECT_THAT(engine.PlayedSounds(),
                ElementsAre(FieldsAre("whistle", 0.5f, false), FieldsAre("whistle", 0.25f, false)));
}

TEST_F(AudioTest, ALoopPlaysUntilItIsReplacedStoppedOrSwitchedOff) {
    // Switching the object off comes last, because nothing switches it on again.
    const std::function<void()> endings[] = {[&] { source.loop = false, source.Play(); },
                                             [&] { source.Stop(); },
                                             [&] { source.Object().SetActive(false); }};
    for (const auto& end : endings) {
        source.loop = true;
        source.Play();
        // Four times the length of the clip, so only a loop is still playing.
        engine.Seconds(2);
        EXPECT_TRUE(source.IsPlaying());
        end();
        engine.Seconds(0.6);
        EXPECT_FALSE(source.IsPlaying());
    }
}

/// Has SDL play into a file.
class SoundCardTest : public AudioTest {
protected:
    SoundCardTest() {
        // The variables hold for the whole process and have to be set before the sound card is
        // opened. Afterwards the driver is set back, so that a later opening does not write into a
        // file.
        setenv("SDL_AUDIODRIVER", "disk", /*overwrite=*/1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), /*overwrite=*/1);
        AudioMixer::Instance().OpenSoundCard();
        setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
    }

    /// The peak of the output, as a share of the clip's, once a change has had time to arrive.
    float Loudness() const {
        // In bytes. The measured part is the last 256 bytes of the stretch waited for, which is
        // 128 samples.
        constexpr std::size_t Settled = 6 * 4096, Measured = 256;
        const std::size_t wanted = std::filesystem::file_size(output) + Settled;
        // Waits for the file to grow, so it relies on the output being written even while it is
        // silent.
        while (std::filesystem::file_size(output) < wanted)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));

        const std::string bytes = ReadFile(output).substr(wanted - Measured, Measured);
        // Only views the bytes, so the string above has to stay alive until the peak is found.
        const std::span samples(reinterpret_cast<const std::int16_t*>(bytes.data()), Measured / 2);
        return static_cast<float>(std::ranges::max(samples)) / Amplitude;
    }

    const std::filesystem::path output = DataFolder() / "output.raw";
};

TEST_F(SoundCardTest, VolumesTheFilterAndPausesReachWhatIsPlaying) {
    source.loop = true;
    source.group = "music";
    source.Play();
    EXPECT_NEAR(Loudness(), 1, 0.01);

    source.SetVolume(0.5f);
    AudioMixer::Instance().SetFloat("music.volume", 0.5f);
    // The volumes of the source and its group multiply: 0.5 x 0.5.
    EXPECT_NEAR(Loudness(), 0.25, 0.01);

    engine.SetMinimized(true);
    EXPECT_EQ(Loudness(), 0);
    engine.SetMinimized(false);
    EXPECT_NEAR(Loudness(), 0.25, 0.01);

    // The clip's 11 kHz lies far above 500 Hz, so hardly anything of it is left.
    AudioMixer::Instance().SetFloat("music.lowpass", 500);
    EXPECT_LT(Loudness(), 0.01);
}

TEST_F(SoundCardTest, CompressedMusicIsDecodedAsideAndOnlyWhatIsStillWantedStarts) {
    Assets::AddRoot(ShareFolder() / "generated");
    const auto first = Assets::Load<AudioClip>("sounds/m_gameplay");
    const auto second = Assets::Load<AudioClip>("sounds/m_main");
    EXPECT_NEAR(second->Length(), 50.53, 0.01);
    source.loop = true;

    // Withdrawn while it decodes. The decoder takes the clips in turn, so it is ready before the second.
    source.clip = first;
    source.Play();
    source.Stop();
    source.clip = second;
    source.Play();
    // No engine frame has run since Play, so nothing has started, however far the decoder has
    // come.
    EXPECT_EQ(Loudness(), 0);
    for (int frame = 0; frame < 100 && Loudness() == 0; ++frame) engine.Frames();
    // Its peak is 15 dB below full scale, where samples read in a wrong order would be noise.
    EXPECT_THAT(Loudness(), AllOf(Gt(0), Lt(0.37f)));

    source.Stop();
    engine.Frames();
    EXPECT_EQ(Loudness(), 0);
}

}  // namespace
}  // namespace jigsaw
