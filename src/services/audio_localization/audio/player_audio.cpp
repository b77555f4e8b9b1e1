#include "services/audio_localization/audio/player_audio.hpp"

#include <stdexcept>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline services {

PlayerAudio::PlayerAudio(AudioSource& source,
                         std::shared_ptr<const IStrategyPlaybackAudioSource> strategyPlayback)
    : _source(&source), _strategyPlayback(std::move(strategyPlayback)) {}

bool PlayerAudio::IsPlaying() const {
    return _source && _strategyPlayback->IsPlaying(*_source);
}

void PlayerAudio::Play(Callback<> callbackPlayEnd) {
    // At shutdown the pool goes with the scene, while a closing window may still ask for its sound.
    if (!_source) return;
    _callbackPlayEnd = std::move(callbackPlayEnd);
    _strategyPlayback->Play(*_source);
    _tweenCallback = DelayedCall(this, _source->clip->Length(), {this, &PlayerAudio::OnPlayEnd});
}

void PlayerAudio::Stop() {
    _callbackPlayEnd = {};
    _tweenCallback.Kill();
    if (_source && _source->IsPlaying()) _strategyPlayback->Stop(*_source);
}

void PlayerAudio::OnPlayEnd() {
    // A copy, since a playlist plays or stops this player from inside the call.
    const Callback<> callback = _callbackPlayEnd;
    callback();
}

PlayerAudio& FactoryPlayerAudio::Create(
    const ContainerAudio& containerAudio,
    const std::shared_ptr<const IStrategyPlaybackAudioSource>& playbackSource) {
    if (const auto found = _mapPlayers.find(containerAudio.key); found != _mapPlayers.end())
        return found->second;
    return _mapPlayers.try_emplace(containerAudio.key, CreateSource(containerAudio), playbackSource)
        .first->second;
}

AudioSource& FactoryPlayerAudio::CreateSource(const ContainerAudio& containerAudio) {
    if (!containerAudio.clip) throw std::runtime_error("Sound not found by key " + containerAudio.key);
    if (!_pool) {
        _pool = &SceneObject::Create("pool_audio");
        _pool->KeepAcrossScenes();
    }

    auto& source = SceneObject::Create(containerAudio.key, &*_pool).AddComponent<AudioSource>();
    source.clip = containerAudio.clip;
    source.loop = containerAudio.loop;
    source.group = containerAudio.mixerGroup;
    source.SetVolume(containerAudio.volume);
    return source;
}

}  // namespace jigsaw::inline services
