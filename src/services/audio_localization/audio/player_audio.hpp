#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/tween/tween.hpp"
#include "services/audio_localization/audio/config_audio.hpp"
#include "services/audio_localization/audio/source_playback.hpp"

namespace jigsaw::inline engine {
class SceneObject;
}

namespace jigsaw::inline services {

/// Plays one container on a source of its own.
class PlayerAudio final : public Owner {
public:
    PlayerAudio(AudioSource& source, std::shared_ptr<const IStrategyPlaybackAudioSource> strategyPlayback);

    bool IsPlaying() const;

    /// Calls back after the clip's length in unscaled time, also when the source loops. When plays overlap,
    /// each calls the callback that was given last.
    void Play(Callback<> callbackPlayEnd = {});

    /// Nothing is called back after this.
    void Stop();

private:
    void OnPlayEnd();

    Handle<AudioSource> _source;
    std::shared_ptr<const IStrategyPlaybackAudioSource> _strategyPlayback;
    Tween _tweenCallback;
    Callback<> _callbackPlayEnd;
};

/// Keeps one player for each container key, with the sources below "pool_audio", for the whole run.
class FactoryPlayerAudio {
public:
    /// A player keeps the strategy that it was first made with. Throws std::runtime_error for a container
    /// without a clip.
    PlayerAudio& Create(const ContainerAudio& containerAudio,
                        const std::shared_ptr<const IStrategyPlaybackAudioSource>& playbackSource);

private:
    AudioSource& CreateSource(const ContainerAudio& containerAudio);

    Handle<SceneObject> _pool;
    std::map<std::string, PlayerAudio> _mapPlayers;
};

}  // namespace jigsaw::inline services
