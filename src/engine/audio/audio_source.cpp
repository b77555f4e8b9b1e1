/*
 * Tracks the sounds that one component has started and passes them to the mixer's sound card if
 * there is one. Starting a sound records its end time and scale, and the later volume changes,
 * stops and playing checks work from those records. With no card the records are kept all the
 * same, with voice 0.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

#include "engine/audio/audio_mixer.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/time.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(AudioSource);

void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields("clip", &AudioSource::clip);
    fields("volume", &AudioSource::Volume, &AudioSource::SetVolume);
    fields("loop", &AudioSource::loop);
    fields("group", &AudioSource::group);
}

void AudioSource::SetVolume(float volume) {
    _volume = Clamp01(volume);
    if (SoundCard* card = Card()) {
        // A one-shot started at scale 0.5 plays at 0.4 once the source's volume becomes 0.8.
        for (const Sound& sound : _sounds) card->SetVolume(sound.voice, _volume * sound.volumeScale);
    }
}

void AudioSource::Play() {
    // At most one record is not a one-shot, because an earlier one is removed here before the next
    // is added.
    if (const auto earlier = std::ranges::find(_sounds, false, &Sound::isOneShot); earlier != _sounds.end()) {
        Silence(*earlier);
        _sounds.erase(earlier);
    }
    if (clip) Start(*clip, 1, /*isOneShot=*/false);
}

void AudioSource::PlayOneShot(const AudioClip& sound, float volumeScale) {
    Start(sound, Clamp01(volumeScale), /*isOneShot=*/true);
}

void AudioSource::Stop() {
    for (const Sound& sound : _sounds) Silence(sound);
    _sounds.clear();
}

bool AudioSource::IsPlaying() const {
    return std::ranges::any_of(_sounds,
                               [](const Sound& sound) { return Time::UnscaledNow() < sound.endTime; });
}

void AudioSource::Start(const AudioClip& sound, float volumeScale, bool isOneShot) {
    if (!IsActiveAndEnabled()) return;
    const double now = Time::UnscaledNow();
    // Finished sounds are dropped when a new one starts, so the list does not grow with each
    // one-shot.
    std::erase_if(_sounds, [now](const Sound& old) { return old.endTime <= now; });

    const PlayedSound played{sound.address, _volume * volumeScale, loop && !isOneShot};
    // A looping sound has no end, so it counts as playing until it is stopped or replaced.
    const double endTime = played.loop ? Infinity : now + sound.Length();
    _mixer = &AudioMixer::Instance();
    // The card keeps a pointer to the group's settings. Entries of a std::map stay where they are
    // when others are added, so it remains valid.
    const SoundCard::Voice voice =
        Card() ? Card()->Play(sound, played.loop, played.volume, _mixer->_groups[group]) : 0;
    _sounds.push_back({voice, endTime, volumeScale, isOneShot});
    _mixer->OnPlayed(played);
}

void AudioSource::Silence(const Sound& sound) {
    if (SoundCard* card = Card()) card->Stop(sound.voice);
}

SoundCard* AudioSource::Card() const {
    return _mixer && _mixer->_card ? &*_mixer->_card : nullptr;
}

}  // namespace jigsaw::inline engine
