// What a graph can do to the sound. Both actions succeed at once.
#include <map>

#include "app/support/graph_states.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/tween/tween.hpp"
#include "services/audio_localization/audio/service_audio.hpp"

namespace jigsaw::inline ui {
namespace {

class ActionPlayAudio final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionPlayAudio>& fields) {
        fields("keyAudio", &ActionPlayAudio::_keyAudio).Required().ShortForm();
    }

    void Inject(Injector& inject) override { inject(_serviceAudio); }

private:
    Task<bool> Invoke() override {
        _serviceAudio->PlayAudio(_keyAudio);
        co_return true;
    }

    std::string _keyAudio;
    Dependency<IServiceAudio> _serviceAudio;
};

struct ConfigMusicEffect {
    /// A parameter of the `AudioMixer`.
    std::string keyFilter;
    float to = 0;
    float duration = 0;
    Ease ease = Ease::OutQuad;

    static void Describe(Fields<ConfigMusicEffect>& fields) {
        fields("keyFilter", &ConfigMusicEffect::keyFilter).Required();
        fields("to", &ConfigMusicEffect::to).Required();
        fields("duration", &ConfigMusicEffect::duration);
        fields("ease", &ConfigMusicEffect::ease);
    }
};

struct ConfigAudioFilter {
    /// The group whose mixer holds the parameters, such as "music".
    std::string audioMixerGroup;
    std::vector<ConfigMusicEffect> effects;

    static void Describe(Fields<ConfigAudioFilter>& fields) {
        fields("audioMixerGroup", &ConfigAudioFilter::audioMixerGroup).Required();
        fields("effects", &ConfigAudioFilter::effects);
    }
};

/// One mixer holds every group.
AudioMixer& MixerOf(const std::string& /*audioMixerGroup*/) {
    return AudioMixer::Instance();
}

/// The newest tween of each parameter. An older, slower one would otherwise have the last word.
struct MixerTweens {
    std::map<std::string, Tween> byParameter;
};

class ActionApplyAudioFilter final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionApplyAudioFilter>& fields) {
        fields("configAudioFilter", &ActionApplyAudioFilter::_config).Required().ShortForm();
    }

private:
    Task<bool> Invoke() override {
        AudioMixer& mixer = MixerOf(_config->audioMixerGroup);
        for (const ConfigMusicEffect& effect : _config->effects) Apply(mixer, effect);
        co_return true;
    }

    /// The tween is the mixer's, so that it ends its way after the graph has gone.
    static void Apply(AudioMixer& mixer, const ConfigMusicEffect& effect) {
        const auto set = [&mixer, key = effect.keyFilter](float value) { mixer.SetFloat(key, value); };
        Tween& tween = EngineLocal<MixerTweens>().byParameter[effect.keyFilter];
        tween.Kill();
        tween = TweenValue(&mixer, mixer.GetFloat(effect.keyFilter), effect.to, effect.duration, set)
                    .SetEase(effect.ease);
    }

    std::shared_ptr<const ConfigAudioFilter> _config;
};

JIGSAW_TYPE(ActionPlayAudio);
JIGSAW_TYPE(ConfigAudioFilter);
JIGSAW_TYPE(ActionApplyAudioFilter);

}  // namespace
}  // namespace jigsaw::inline ui
