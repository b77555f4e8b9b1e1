/*
 * Decodes the generated sound files into float samples and checks their length, level and edges.
 * Effects are WAV files read through SDL, music loops are Ogg files read through vorbisfile, and
 * both readers keep just the left channel so that the checks work on one plain wave.
 */
#include <SDL_audio.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <vector>

#include "generated_folder.hpp"
#include "sounds/instruments.hpp"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;

const fs::path Folder = GeneratedFolder() / "sounds";

/// The left channel, read by the library that plays it.
Samples ReadWav(const fs::path& file) {
    SDL_AudioSpec format{};
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &bytes, &size)) throw std::runtime_error(SDL_GetError());
    EXPECT_EQ(format.freq, SampleRate);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    EXPECT_EQ(format.channels, 2);

    // A stereo frame of 16-bit samples takes four bytes, so 400 bytes give 100 left samples, found
    // at the even indices. Dividing by 32768 maps them into -1 to just under 1.
    Samples left(size / 4);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = reinterpret_cast<const Sint16*>(bytes)[2 * i] / 32768.0f;
    SDL_FreeWAV(bytes);
    return left;
}

/// The left channel, decoded as a player decodes it.
Samples ReadOgg(const fs::path& file) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) throw std::runtime_error("Not Ogg Vorbis: " + file.string());
    EXPECT_EQ(ov_info(&vorbis, -1)->rate, SampleRate);
    EXPECT_EQ(ov_info(&vorbis, -1)->channels, 2);
    Samples left;
    float** channels = nullptr;
    int section = 0;
    // A call may return fewer frames than asked for, so the loop runs until the count is zero. The
    // decoder owns the channel buffers, so their samples are copied out before the next call.
    for (long count; (count = ov_read_float(&vorbis, &channels, 4096, &section)) > 0;)
        left.insert(left.end(), channels[0], channels[0] + count);
    ov_clear(&vorbis);
    return left;
}

double RmsDecibels(std::span<const float> sound) {
    double energy = 0;
    for (const float sample : sound) energy += sample * sample;
    return 10 * std::log10(energy / static_cast<double>(sound.size()));
}

TEST(Sounds, NotesHaveTheirPitch) {
    EXPECT_DOUBLE_EQ(Pitch("A4"), 440);
    EXPECT_NEAR(Pitch("C4"), 261.63, 0.01);
    EXPECT_NEAR(Pitch("F#5"), 739.99, 0.01);
    EXPECT_THROW(Pitch("H4"), std::invalid_argument);
}

TEST(Sounds, EffectsAreShortAudibleAndFreeOfPops) {
    int count = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(Folder)) {
        const std::string key = file.path().stem();
        if (key.starts_with("m_")) continue;
        SCOPED_TRACE(key);
        ++count;
        const Samples sound = ReadWav(file);
        EXPECT_LT(sound.size(), ToFrames(key == "s_puzzle_match_r" ? 0.15 : 4));
        EXPECT_GT(RmsDecibels(sound), -42);
        EXPECT_LT(std::ranges::max(sound), 0.5f);
        EXPECT_EQ(sound.front(), 0);
        EXPECT_EQ(sound.back(), 0);
    }
    EXPECT_EQ(count, 31);
}

TEST(Sounds, MusicLoopsWithoutAClickOrAGapAndIsCompressed) {
    for (const char* name : {"m_main.ogg", "m_gameplay.ogg"}) {
        SCOPED_TRACE(name);
        const Samples loop = ReadOgg(Folder / name);
        // At most a tenth of its samples' 16-bit stereo bytes.
        EXPECT_LT(fs::file_size(Folder / name), loop.size() * 4 / 10);
        const size_t half = ToFrames(0.05);
        Samples seam(loop.end() - half, loop.end());
        seam.insert(seam.end(), loop.begin(), loop.begin() + half);

        // A click is a kink in the wave of hundreds of 16-bit steps. The coding leaves kinks of about ten at
        // the ends, and thirty within the music.
        for (size_t i = half - 2; i < half + 2; ++i) {
            // This second difference is zero along a straight line, while a jump of 0.01 in a flat
            // wave gives about 328 steps.
            EXPECT_LT(std::abs(seam[i - 1] - 2 * seam[i] + seam[i + 1]) * 32768, 40);
        }
        // The first half of the seam is the loop's tail, so an ending that fades into silence
        // fails here.
        EXPECT_GT(RmsDecibels(std::span(seam).first(half)), RmsDecibels(loop) - 15);
        EXPECT_NEAR(RmsDecibels(loop), -30, 5);
    }
}

}  // namespace
}  // namespace jigsaw
