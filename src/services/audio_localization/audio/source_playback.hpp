// How one source starts and stops.
#pragma once

#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {
class AudioSource;
}

namespace jigsaw::inline services {

class IStrategyPlaybackAudioSource {
public:
    virtual ~IStrategyPlaybackAudioSource() = default;

    virtual void Play(AudioSource& source) const = 0;
    virtual void Stop(AudioSource& source) const = 0;
    virtual bool IsPlaying(AudioSource& source) const = 0;
};

/// A sound that is played again before it has ended is layered over itself.
class StrategyPlaybackAudioSourceOneShot final : public IStrategyPlaybackAudioSource {
public:
    void Play(AudioSource& source) const override;
    void Stop(AudioSource& source) const override;
    bool IsPlaying(AudioSource& source) const override;
};

/// Fades in from the start of the clip, and out from whatever volume was reached.
class StrategyPlaybackAudioSourceFade final : public IStrategyPlaybackAudioSource {
public:
    float durationFadeSec = 1;
    float volumeTo = 1;
    float volumeFrom = 0;

    static void Describe(Fields<StrategyPlaybackAudioSourceFade>& fields);

    void Play(AudioSource& source) const override;
    void Stop(AudioSource& source) const override;
    /// A source that is fading out no longer counts.
    bool IsPlaying(AudioSource& source) const override;
};

}  // namespace jigsaw::inline services
