/*
 * Plays clips through SDL_mixer on a fixed set of channels, applying each group's volume and
 * low-pass filter on the audio thread. WAV files are loaded when first played, while Ogg Vorbis
 * goes to a worker and its voices wait until a frame phase finds the decoding finished. Both kinds
 * end up in one cache of samples by address, where null marks a clip that failed. Voice numbers
 * are handed out in rising order, and the channel table maps them back to channels, so a voice
 * whose channel was reused is simply not found.
 */
#include "engine/audio/sound_card.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <stdexcept>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/task/frame_phase.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr int SampleRate = 44100;
constexpr int Speakers = 2;
// At 44100 frames a second, one buffer of 1024 lasts about 23 ms.
constexpr int BufferFrames = 1024;
constexpr int ChannelCount = 32;

/// A group's volume and a two-pole low-pass filter, on one channel. SDL owns it while the channel plays.
struct ChannelEffect {
    const AudioGroupEffects& group;
    // The filter's memory, two stages for each speaker. It must last from one buffer to the next,
    // or the sound would click at the seams.
    float poles[Speakers][2] = {};

    void Apply(std::span<Sint16> samples) {
        const float cutoff = std::max(group.lowPassCutoff.load(), 0.f);
        // The share of the distance to the input that a stage covers per sample. A cut-off of 1000
        // Hz gives 1 - exp(-0.142), about 0.13; an open filter gives 1, which passes samples
        // through unchanged.
        const float follow =
            cutoff < AudioGroupEffects::OpenCutoff ? 1 - std::exp(-2 * Pi * cutoff / SampleRate) : 1;
        const float volume = Clamp01(group.volume);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Samples of the two speakers alternate, so even indices use one pair of stages and
            // odd ones the other.
            auto& [first, second] = poles[i % Speakers];
            first += (samples[i] - first) * follow;
            second += (first - second) * follow;
            // Both stages stay between values already seen and the volume is at most 1, so the
            // result fits 16 bits.
            samples[i] = static_cast<Sint16>(second * volume);
        }
    }

    static void AttachTo(int channel, const AudioGroupEffects& group) {
        // The second callback deletes the effect when the channel finishes or is halted, so
        // nothing else may free it.
        Mix_RegisterEffect(
            channel,
            [](int, void* stream, int bytes, void* effect) {
                static_cast<ChannelEffect*>(effect)->Apply(
                    {static_cast<Sint16*>(stream), bytes / sizeof(Sint16)});
            },
            [](int, void* effect) { delete static_cast<ChannelEffect*>(effect); }, new ChannelEffect{group});
    }
};

/// Ogg Vorbis, decoded straight into the mixer's format. The mixer's own loader would hold the samples twice
/// over while it converts them. On a worker.
Mix_Chunk* DecodeVorbis(const std::filesystem::path& file, std::string& error) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) {
        error = "not Ogg Vorbis";
        return nullptr;
    }
    const vorbis_info* format = ov_info(&vorbis, -1);
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    // A file in another format, or one whose total is unknown (a negative count), goes to the
    // mixer's own loader, which converts it.
    if (format->rate != SampleRate || format->channels != Speakers || frames <= 0) {
        ov_clear(&vorbis);
        Mix_Chunk* converted = Mix_LoadWAV(file.c_str());
        if (!converted) error = Mix_GetError();
        return converted;
    }
    // One minute is 2,646,000 frames of 4 bytes, or 10,584,000 bytes.
    const auto bytes = static_cast<std::size_t>(frames) * Speakers * sizeof(Sint16);
    auto* samples = static_cast<Uint8*>(SDL_malloc(bytes));
    std::size_t decoded = 0;
    for (int section = 0; decoded < bytes;) {
        const int wanted = static_cast<int>(std::min<std::size_t>(bytes - decoded, 1 << 16));
        const long got = ov_read(&vorbis, reinterpret_cast<char*>(samples) + decoded, wanted,
                                 SDL_BYTEORDER == SDL_BIG_ENDIAN, sizeof(Sint16), /*signed=*/1, &section);
        // Zero is the end of the file and a negative result an error. Either way, a buffer that is
        // not full is treated as damaged below.
        if (got <= 0) break;
        decoded += static_cast<std::size_t>(got);
    }
    ov_clear(&vorbis);
    if (decoded < bytes) {
        SDL_free(samples);
        error = "damaged Ogg Vorbis";
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(bytes));
    // So that freeing the chunk frees its samples.
    chunk->allocated = 1;
    return chunk;
}

int ToMixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    return RoundToInt(volume * MIX_MAX_VOLUME);
}

}  // namespace

SoundCard::SoundCard()
    : _audio(SDL_INIT_AUDIO),
      _channels(ChannelCount),
      // It runs while the game is paused, so that a pause cannot hold back what was asked for before it.
      _startDecoded(OnFramePhase(FramePhase::Background, {this, &SoundCard::StartDecoded})) {
    // With no change of format allowed, SDL converts on its own thread and the effects can rely on ours.
    if (Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, Speakers, BufferFrames, nullptr, 0) != 0) {
        throw std::runtime_error(Mix_GetError());
    }
    Mix_AllocateChannels(ChannelCount);
}

SoundCard::~SoundCard() {
    // A decoder must not be left holding samples, nor reading the mixer's format after it closes.
    _decoder.Drain();
    // Halting also ends the channel effects, which read group settings, before the samples are
    // freed.
    Mix_HaltChannel(-1);
    for (const auto& [address, samples] : _samples) Mix_FreeChunk(samples);
    for (const auto& [address, decoding] : _decoding) {
        // These were decoded but never moved to the cache, so the loop above did not free them.
        if (decoding.decoded->samples) Mix_FreeChunk(decoding.decoded->samples);
    }
    Mix_CloseAudio();
}

SoundCard::Voice SoundCard::Play(const AudioClip& clip, bool loop, float volume,
                                 const AudioGroupEffects& effects) {
    // The number is provisional: the counter advances only on the paths that accept the sound, so
    // a dropped one returns 0 and uses up no number.
    const Waiting voice{_lastVoice + 1, loop, volume, &effects};
    // A clip whose decoding failed is in the cache as null, so it skips this branch and is not
    // decoded again.
    if (clip.IsCompressed() && !_samples.contains(clip.address)) {
        // Decoding minutes of music takes a tenth of a second or more, too long for a frame.
        const auto [entry, isNew] = _decoding.try_emplace(clip.address);
        // Playing a clip again while it is being decoded only adds a waiting voice to the same
        // entry.
        if (isNew) {
            // The worker shares ownership of the result and copies the path, so it touches neither
            // the map nor the clip.
            entry->second.done = _decoder.Run([file = clip.file, decoded = entry->second.decoded] {
                decoded->samples = DecodeVorbis(file, decoded->error);
            });
        }
        entry->second.voices.push_back(voice);
        return ++_lastVoice;
    }
    Mix_Chunk* samples = Samples(clip);
    if (!samples || Mix_GroupAvailable(-1) < 0) return 0;
    Start(samples, voice);
    return ++_lastVoice;
}

void SoundCard::SetVolume(Voice voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, ToMixerVolume(volume));
    // A voice that still waits for its samples has no channel, so the new volume is stored for
    // when it starts.
    if (Waiting* waiting = FindWaiting(voice)) waiting->volume = volume;
}

void SoundCard::Stop(Voice voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
    // Only the waiting voices go. The decoding carries on, and its samples are cached for the next
    // time.
    for (auto& [address, decoding] : _decoding)
        std::erase_if(decoding.voices, [&](const Waiting& waiting) { return waiting.voice == voice; });
}

void SoundCard::SetPaused(bool paused) {
    _paused = paused;
    paused ? Mix_Pause(-1) : Mix_Resume(-1);
}

Mix_Chunk* SoundCard::Samples(const AudioClip& clip) {
    // A failed load leaves null in the entry, so the error is logged once and the file is not
    // tried again.
    const auto [entry, isNew] = _samples.try_emplace(clip.address);
    if (isNew) {
        entry->second = Mix_LoadWAV(clip.file.c_str());
        if (!entry->second) Log::Error(fmt::format("Cannot play {}: {}", clip.address, Mix_GetError()));
    }
    return entry->second;
}

void SoundCard::Start(Mix_Chunk* samples, const Waiting& voice) {
    const int channel = Mix_GroupAvailable(-1);
    // Voices that waited on the decoder can find all channels busy by now, and are then dropped.
    if (channel < 0) return;
    Mix_Volume(channel, ToMixerVolume(voice.volume));
    // Attached before playing, so that the first buffer is already filtered.
    ChannelEffect::AttachTo(channel, *voice.effects);
    Mix_PlayChannel(channel, samples, voice.loop ? -1 : 0);
    // Only the channels that were playing were paused.
    if (_paused) Mix_Pause(channel);
    // Replaces the voice that had the channel before, which from now on no longer finds it. An
    // ended sound keeps its entry until then.
    _channels[channel] = voice.voice;
}

void SoundCard::StartDecoded() {
    for (auto entry = _decoding.begin(); entry != _decoding.end();) {
        auto& [address, decoding] = *entry;
        // The worker may still be writing the result, so it is not read before the task has
        // completed.
        if (!decoding.done.IsCompleted()) {
            ++entry;
            continue;
        }
        Mix_Chunk* samples = decoding.decoded->samples;
        if (!samples) Log::Error(fmt::format("Cannot play {}: {}", address, decoding.decoded->error));
        for (const Waiting& voice : decoding.voices) {
            if (samples) Start(samples, voice);
        }
        // Null is stored too, which keeps a damaged file from being decoded at the next play.
        _samples[address] = samples;
        entry = _decoding.erase(entry);
    }
}

SoundCard::Waiting* SoundCard::FindWaiting(Voice voice) {
    for (auto& [address, decoding] : _decoding) {
        const auto found = std::ranges::find(decoding.voices, voice, &Waiting::voice);
        if (found != decoding.voices.end()) return &*found;
    }
    return nullptr;
}

int SoundCard::ChannelOf(Voice voice) const {
    const auto found = std::ranges::find(_channels, voice);
    // Channels that have not been used hold 0, so voice 0 would match one of them without this
    // test.
    return voice == 0 || found == _channels.end() ? -1 : static_cast<int>(found - _channels.begin());
}

}  // namespace jigsaw::inline engine
