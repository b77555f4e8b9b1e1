#include "services/audio_localization/audio/source_playback.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline services {
namespace {

/// Lives beside the source, since one strategy serves many.
struct AudioFades final : Component {
    Tween in;
    Tween out;

    static AudioFades& Of(AudioSource& source) { return source.Object().GetOrAddComponent<AudioFades>(); }

    void Kill() const {
        in.Kill();
        out.Kill();
    }
};

}  // namespace

JIGSAW_TYPE(StrategyPlaybackAudioSourceOneShot);
JIGSAW_TYPE(StrategyPlaybackAudioSourceFade);

void StrategyPlaybackAudioSourceOneShot::Play(AudioSource& source) const {
    source.PlayOneShot(*source.clip);
}

void StrategyPlaybackAudioSourceOneShot::Stop(AudioSource& source) const {
    source.Stop();
}

bool StrategyPlaybackAudioSourceOneShot::IsPlaying(AudioSource& source) const {
    return source.IsPlaying();
}

void StrategyPlaybackAudioSourceFade::Describe(Fields<StrategyPlaybackAudioSourceFade>& fields) {
    fields("durationFadeSec", &StrategyPlaybackAudioSourceFade::durationFadeSec);
    fields("volumeFrom", &StrategyPlaybackAudioSourceFade::volumeFrom);
    fields("volumeTo", &StrategyPlaybackAudioSourceFade::volumeTo);
}

void StrategyPlaybackAudioSourceFade::Play(AudioSource& source) const {
    AudioFades& fades = AudioFades::Of(source);
    fades.Kill();
    source.SetVolume(volumeFrom);
    source.Play();
    fades.in = TweenValue(&source, volumeFrom, volumeTo, durationFadeSec, [&source](float volume) {
        source.SetVolume(volume);
        if (!source.IsPlaying()) source.Play();
    });
}

void StrategyPlaybackAudioSourceFade::Stop(AudioSource& source) const {
    AudioFades& fades = AudioFades::Of(source);
    fades.Kill();
    const auto setVolume = [&source](float volume) { source.SetVolume(volume); };
    fades.out = TweenValue(&source, source.Volume(), 0, durationFadeSec, setVolume)
                    .OnComplete({&source, &AudioSource::Stop});
}

bool StrategyPlaybackAudioSourceFade::IsPlaying(AudioSource& source) const {
    const AudioFades& fades = AudioFades::Of(source);
    return !fades.out.IsPlaying() && (fades.in.IsPlaying() || source.IsPlaying());
}

}  // namespace jigsaw::inline services
