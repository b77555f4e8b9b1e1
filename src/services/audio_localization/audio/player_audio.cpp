/*
 * Turns configured sources into live ones and plays them, with one player for each source name.
 * `FactoryPlayerAudio` looks up the player and, when there is none, gets a source from
 * `ProviderAudioSource`, which has `FactoryAudioSource` build its scene object on first request.
 * The player starts and stops that source through its playback strategy and times the end itself
 * with a delayed call.
 */
#include "services/audio_localization/audio/player_audio.hpp"

#include <stdexcept>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline services {

PlayerAudio::PlayerAudio(std::shared_ptr<const IContainerAudio> containerAudio, engine::AudioSource& source,
                         std::shared_ptr<const IStrategyPlaybackAudioSource> strategyPlayback)
    : _containerAudio(std::move(containerAudio)),
      AudioSource(&source),
      _strategyPlayback(std::move(strategyPlayback)) {}

bool PlayerAudio::IsPlaying() const {
    return _strategyPlayback->IsPlaying(*AudioSource);
}

void PlayerAudio::Play(Callback<> callbackPlayEnd) {
    // The callback of an earlier play is dropped without being called.
    _callbackPlayEnd = std::move(callbackPlayEnd);
    _strategyPlayback->Play(*AudioSource);
    // The end is reckoned from the clip's length, so a looping source also reports it after one
    // pass.
    _tweenCallback = DelayedCall(this, AudioSource->clip->Length(), {this, &PlayerAudio::OnPlayEnd});
}

void PlayerAudio::Stop() {
    // A stopped sound reports no end: both the callback and the pending call go.
    _callbackPlayEnd = {};
    _tweenCallback.Kill();
    if (AudioSource->IsPlaying()) _strategyPlayback->Stop(*AudioSource);
}

void PlayerAudio::OnPlayEnd() {
    // A copy, since a playlist plays or stops this player from inside the call.
    const Callback<> callback = _callbackPlayEnd;
    callback();
}

AudioSource& FactoryAudioSource::CreatePlayer(const ConfigAudioSource& audioSource) {
    SceneObject& copy = SceneObject::Create(audioSource.name);
    auto& source = copy.AddComponent<AudioSource>();
    // The settings are copied once, so later changes to the configuration do not reach a live
    // source.
    source.clip = audioSource.clip;
    source.loop = audioSource.loop;
    source.group = audioSource.mixerGroup;
    source.SetVolume(audioSource.volume);
    InjectTree(_container, copy);
    copy.SetParent(&_poolTransform->Object(), Keep::World);
    return source;
}

AudioSource& ProviderAudioSource::GetOrCreate(const IContainerAudio& containerAudio) {
    if (const auto found = _cache.find(containerAudio.Key()); found != _cache.end()) return *found->second;
    AudioSource& created = CreatePlayer(containerAudio.Key(), containerAudio);
    // Stored only after creation succeeds, so a sound that throws for want of a clip is tried
    // afresh next time.
    _cache[containerAudio.Key()] = &created;
    return created;
}

AudioSource& ProviderAudioSource::CreatePlayer(const std::string& keyAudio,
                                               const IContainerAudio& containerAudio) {
    // Checked here because `PlayerAudio::Play` reads the clip's length without a test.
    if (!containerAudio.AudioSource().clip) throw std::runtime_error("Sound not found by key " + keyAudio);
    return _factoryAudioSource.CreatePlayer(containerAudio.AudioSource());
}

PlayerAudio& FactoryPlayerAudio::Create(
    const std::shared_ptr<IContainerAudio>& containerAudio,
    const std::shared_ptr<const IStrategyPlaybackAudioSource>& playbackSource) {
    const std::string& key = containerAudio->Key();
    // An existing player keeps its first container and playback strategy, whatever is passed now.
    if (const auto found = _mapPlayers.find(key); found != _mapPlayers.end()) return found->second;
    // The source is obtained before the insertion, so a failure leaves no player under the key.
    // The player is built in place, as its delayed call holds its address.
    return _mapPlayers
        .try_emplace(key, containerAudio, _providerAudioSource.GetOrCreate(*containerAudio), playbackSource)
        .first->second;
}

}  // namespace jigsaw::inline services
