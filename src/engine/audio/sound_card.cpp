#include "engine/audio/sound_card.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr int SampleRate = 44100;
constexpr int Speakers = 2;
constexpr int BufferFrames = 1024;
constexpr int ChannelCount = 32;

/// A group's volume and a two-pole low-pass filter, on one channel. SDL owns it while the channel plays.
struct ChannelEffect {
    const AudioGroupEffects& group;
    float poles[Speakers][2] = {};

    void Apply(std::span<Sint16> samples) {
        const float cutoff = std::max(group.lowPassCutoff.load(), 0.f);
        const float follow =
            cutoff < AudioGroupEffects::OpenCutoff ? 1 - std::exp(-2 * Pi * cutoff / SampleRate) : 1;
        const float volume = Clamp01(group.volume);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            auto& [first, second] = poles[i % Speakers];
            first += (samples[i] - first) * follow;
            second += (first - second) * follow;
            samples[i] = static_cast<Sint16>(second * volume);
        }
    }

    static void AttachTo(int channel, const AudioGroupEffects& group) {
        Mix_RegisterEffect(
            channel,
            [](int, void* stream, int bytes, void* effect) {
                static_cast<ChannelEffect*>(effect)->Apply(
                    {static_cast<Sint16*>(stream), bytes / sizeof(Sint16)});
            },
            [](int, void* effect) { delete static_cast<ChannelEffect*>(effect); }, new ChannelEffect{group});
    }
};

int ToMixerVolume(float volume) {
    return RoundToInt(volume * MIX_MAX_VOLUME);
}

}  // namespace

SoundCard::SoundCard() : _audio(SDL_INIT_AUDIO), _channels(ChannelCount) {
    // With no change of format allowed, SDL converts on its own thread and the effects can rely on ours.
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, Speakers, BufferFrames, nullptr, 0) != 0) {
        throw std::runtime_error(Mix_GetError());
    }
    Mix_AllocateChannels(ChannelCount);
}

SoundCard::~SoundCard() {
    Mix_HaltChannel(-1);
    for (const auto& [address, samples] : _samples) Mix_FreeChunk(samples);
    Mix_CloseAudio();
}

SoundCard::Voice SoundCard::Play(const AudioClip& clip, bool loop, float volume,
                                 const AudioGroupEffects& effects) {
    Mix_Chunk* samples = Samples(clip);
    const int channel = Mix_GroupAvailable(-1);
    if (!samples || channel < 0) return 0;
    Mix_Volume(channel, ToMixerVolume(volume));
    ChannelEffect::AttachTo(channel, effects);
    Mix_PlayChannel(channel, samples, loop ? -1 : 0);
    return _channels[channel] = ++_lastVoice;
}

void SoundCard::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
}

void SoundCard::Stop(Voice voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SoundCard::SetPaused(bool paused) {
    paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

Mix_Chunk* SoundCard::Samples(const AudioClip& clip) {
    const auto [entry, isNew] = _samples.try_emplace(clip.address);
    if (isNew) {
        entry->second = Mix_LoadWAV(clip.file.c_str());
        if (!entry->second) Log::Error(fmt::format("Cannot play {}: {}", clip.address, Mix_GetError()));
    }
    return entry->second;
}

int SoundCard::ChannelOf(Voice voice) const {
    const auto found = std::ranges::find(_channels, voice);
    return voice == 0 || found == _channels.end() ? -1 : static_cast<int>(found - _channels.begin());
}

}  // namespace jigsaw::inline engine
