#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/tween/tween.hpp"
#include "services/audio_localization/audio/config_audio.hpp"
#include "services/audio_localization/audio/source_playback.hpp"

namespace jigsaw::inline services {

/// Plays one container on a source of its own.
class PlayerAudio final : public Owner {
public:
    PlayerAudio(std::shared_ptr<const IContainerAudio> containerAudio, engine::AudioSource& source,
                std::shared_ptr<const IStrategyPlaybackAudioSource> strategyPlayback);

    /// The container that it was made for. Held here, so that it stays while a reloaded configuration
    /// replaces its own.
    const IContainerAudio& ContainerAudio() const { return *_containerAudio; }

    bool IsPlaying() const;

    /// Calls back after the clip's length in unscaled time, also when the source loops. When plays overlap,
    /// each calls the callback that was given last.
    void Play(Callback<> callbackPlayEnd = {});

    /// Nothing is called back after this.
    void Stop();

private:
    void OnPlayEnd();

    std::shared_ptr<const IContainerAudio> _containerAudio;
    /// Its own copy of the configured source.
    Handle<engine::AudioSource> AudioSource;
    std::shared_ptr<const IStrategyPlaybackAudioSource> _strategyPlayback;
    Tween _tweenCallback;
    Callback<> _callbackPlayEnd;
};

/// Makes the sources that players play on.
class IFactoryAudioSource {
public:
    virtual ~IFactoryAudioSource() = default;
    /// A copy of the configured source, named as it is.
    virtual AudioSource& CreatePlayer(const ConfigAudioSource& audioSource) = 0;
};

/// Places every source below the one pool object that it is given. Its container gives each copy's components
/// their dependencies.
class FactoryAudioSource final : public IFactoryAudioSource {
public:
    FactoryAudioSource(Container& container, RectTransform& poolTransform)
        : _container(container), _poolTransform(&poolTransform) {}

    AudioSource& CreatePlayer(const ConfigAudioSource& audioSource) override;

private:
    Container& _container;
    Handle<RectTransform> _poolTransform;
};

class IProviderAudioSource {
public:
    virtual ~IProviderAudioSource() = default;
    /// Throws std::runtime_error for a container without a clip.
    virtual AudioSource& GetOrCreate(const IContainerAudio& containerAudio) = 0;
};

/// One source for each container key, for the whole run.
class ProviderAudioSource final : public IProviderAudioSource {
public:
    explicit ProviderAudioSource(IFactoryAudioSource& factoryAudioSource)
        : _factoryAudioSource(factoryAudioSource) {}

    AudioSource& GetOrCreate(const IContainerAudio& containerAudio) override;

private:
    AudioSource& CreatePlayer(const std::string& keyAudio, const IContainerAudio& containerAudio);

    IFactoryAudioSource& _factoryAudioSource;
    std::map<std::string, Handle<AudioSource>> _cache;
};

class IFactoryPlayerAudio {
public:
    virtual ~IFactoryPlayerAudio() = default;
    /// A player keeps the strategy that it was first made with. Throws std::runtime_error for a container
    /// without a clip.
    virtual PlayerAudio& Create(
        const std::shared_ptr<IContainerAudio>& containerAudio,
        const std::shared_ptr<const IStrategyPlaybackAudioSource>& playbackSource) = 0;
};

/// Keeps one player for each container key, for the whole run.
class FactoryPlayerAudio final : public IFactoryPlayerAudio {
public:
    explicit FactoryPlayerAudio(IProviderAudioSource& providerAudioSource)
        : _providerAudioSource(providerAudioSource) {}

    PlayerAudio& Create(const std::shared_ptr<IContainerAudio>& containerAudio,
                        const std::shared_ptr<const IStrategyPlaybackAudioSource>& playbackSource) override;

private:
    std::map<std::string, PlayerAudio> _mapPlayers;
    IProviderAudioSource& _providerAudioSource;
};

}  // namespace jigsaw::inline services
