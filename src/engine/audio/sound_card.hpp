#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/host/sdl_subsystem.hpp"
#include "engine/task/task.hpp"
#include "engine/task/workers.hpp"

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

    /// `effects` must outlive the sound card. With every channel busy the sound is dropped. A compressed clip
    /// is decoded on a worker the first time, and starts when it is ready.
    Voice Play(const AudioClip& clip, bool loop, float volume, const AudioGroupEffects& effects);
    void SetVolume(Voice voice, float volume);
    void Stop(Voice voice);
    void SetPaused(bool paused);

private:
    struct Waiting {
        Voice voice;
        bool loop;
        float volume;
        const AudioGroupEffects* effects;
    };
    /// Written by the decoder.
    struct Decoded {
        Mix_Chunk* samples = nullptr;
        std::string error;
    };
    /// A clip on its way from the decoder, and the voices that wait for it.
    struct Decoding {
        std::shared_ptr<Decoded> decoded = std::make_shared<Decoded>();
        Task<> done;
        std::vector<Waiting> voices;
    };

    /// Null if it cannot be played.
    Mix_Chunk* Samples(const AudioClip& clip);
    void Start(Mix_Chunk* samples, const Waiting& voice);
    void StartDecoded();
    Waiting* FindWaiting(Voice voice);
    /// Negative once the channel has gone to another voice.
    int ChannelOf(Voice voice) const;

    SdlSubsystem _audio;
    std::map<std::string, Mix_Chunk*> _samples;
    std::map<std::string, Decoding> _decoding;
    std::vector<Voice> _channels;
    Voice _lastVoice = 0;
    bool _paused = false;
    WorkQueue _decoder;
    Subscription _startDecoded;
};

}  // namespace jigsaw::inline engine
