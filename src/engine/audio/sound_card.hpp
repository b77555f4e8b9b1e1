#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/host/sdl_subsystem.hpp"

struct Mix_Chunk;

namespace jigsaw::inline engine {

class AudioClip;

/// What the mixer does to the sources of one group. The sound card's thread reads it.
struct AudioGroupEffects {
    /// At and above this cut-off, in hertz, nothing is filtered.
    static constexpr float OpenCutoff = 22000;

    std::atomic<float> volume = 1;
    std::atomic<float> lowPassCutoff = OpenCutoff;
};

/// Makes the sounds audible. Nothing in the game depends on whether there is one.
class SoundCard {
public:
    /// Names one playing of a clip; 0 names none. It may be used after the sound has ended.
    using Voice = std::uint64_t;

    /// Throws std::runtime_error when there is none.
    SoundCard();
    SoundCard(const SoundCard&) = delete;
    ~SoundCard();

    /// `effects` must outlive the sound card. With every channel busy the sound is dropped.
    Voice Play(const AudioClip& clip, bool loop, float volume, const AudioGroupEffects& effects);
    void SetVolume(Voice voice, float volume);
    void Stop(Voice voice);
    void SetPaused(bool paused);

private:
    Mix_Chunk* Samples(const AudioClip& clip);
    /// Negative once the channel has gone to another voice.
    int ChannelOf(Voice voice) const;

    SdlSubsystem _audio;
    std::map<std::string, Mix_Chunk*> _samples;
    std::vector<Voice> _channels;
    Voice _lastVoice = 0;
};

}  // namespace jigsaw::inline engine
