/*
 * Starts and stops a source either at once, as a one-shot, or with a volume fade. The fade
 * strategy keeps no running state of its own: its tweens live in two maps, one for each direction,
 * under the name of the source's object, so one strategy object can end a fade that another began.
 * Play and Stop both kill what runs under that name before they start their own tween, so the two
 * directions never pull at the volume together.
 */
#include "services/audio_localization/audio/source_playback.hpp"

#include <string>
#include <unordered_map>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline services {
namespace {

/// The fades that run, by the name of their source's object, shared by every fade strategy of the run. An
/// entry that has ended stays, as an ended tween.
struct FadeTweens {
    std::unordered_map<std::string, Tween> _mapTweenPlay;
    std::unordered_map<std::string, Tween> _mapTweenStop;
};

FadeTweens& Fades() {
    return EngineLocal<FadeTweens>();
}

/// Kills the entry's fade, if it has one, and leaves it ended. False when there was no entry.
bool KillEntry(std::unordered_map<std::string, Tween>& map, const std::string& key) {
    const auto entry = map.find(key);
    if (entry == map.end()) return false;
    entry->second.Kill();
    // The entry is emptied, not erased, so later calls for this key still return true.
    entry->second = {};
    return true;
}

}  // namespace

JIGSAW_TYPE(StrategyPlaybackAudioSourceOneShot);
JIGSAW_TYPE(StrategyPlaybackAudioSourceFade);

void StrategyPlaybackAudioSourceOneShot::Play(AudioSource& source) const {
    // The clip is dereferenced unchecked, so it has to be set before a play.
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
    fields("volumeTo", &StrategyPlaybackAudioSourceFade::volumeTo);
    fields("volumeFrom", &StrategyPlaybackAudioSourceFade::volumeFrom);
}

void StrategyPlaybackAudioSourceFade::Play(AudioSource& source) const {
    FadeTweens& fades = Fades();
    const std::string& key = source.Object().Name();
    // The entry of an earlier fade-out stays in the map, so the source is stopped here whether
    // that fade is still running or ended long ago. The play below then begins at the start of the
    // clip.
    if (KillEntry(fades._mapTweenStop, key)) source.Stop();
    KillEntry(fades._mapTweenPlay, key);
    // Set before the source starts, so that nothing is heard at the volume left by the last fade.
    source.SetVolume(volumeFrom);
    source.Play();
    const auto step = [&source](float volume) {
        source.SetVolume(volume);
        // A clip that ends during the fade is started again. With a fade of 3 seconds, a clip of 2
        // seconds that does not loop begins a second time while the volume is still moving.
        if (!source.IsPlaying()) source.Play();
    };
    fades._mapTweenPlay[key] = TweenValue(&source, volumeFrom, volumeTo, durationFadeSec, step)
                                   .OnComplete({&source, [key] { Fades()._mapTweenPlay[key] = {}; }});
}

void StrategyPlaybackAudioSourceFade::Stop(AudioSource& source) const {
    FadeTweens& fades = Fades();
    const std::string& key = source.Object().Name();
    KillEntry(fades._mapTweenStop, key);
    // A fade-in left running would raise the volume again and, through its step, restart the
    // source.
    KillEntry(fades._mapTweenPlay, key);
    const auto step = [&source](float volume) { source.SetVolume(volume); };
    // Starts from the current volume: a fade-in stopped at 0.5 goes from 0.5 to 0, and still takes
    // the full durationFadeSec. The source itself stops only on completion.
    fades._mapTweenStop[key] = TweenValue(&source, source.Volume(), 0, durationFadeSec, step)
                                   .OnComplete({&source, [&source, key] {
                                                    source.Stop();
                                                    Fades()._mapTweenStop[key] = {};
                                                }});
}

bool StrategyPlaybackAudioSourceFade::IsPlaying(AudioSource& source) const {
    FadeTweens& fades = Fades();
    const std::string& key = source.Object().Name();
    // The fade-out is asked first, because its source is still sounding and would otherwise count
    // as playing. A running fade-in counts even in the moment between the clip's end and the step
    // that restarts it.
    if (const auto out = fades._mapTweenStop.find(key);
        out != fades._mapTweenStop.end() && out->second.IsPlaying())
        return false;
    if (const auto in = fades._mapTweenPlay.find(key);
        in != fades._mapTweenPlay.end() && in->second.IsPlaying())
        return true;
    return source.IsPlaying();
}

}  // namespace jigsaw::inline services
