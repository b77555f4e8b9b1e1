/*
 * Keeps the background music in step with the active scene. The controller starts it when the
 * project initializes, then reacts to scene changes and to the music setting. The service does the
 * work: it loads the scene table on first use and goes through every entry, playing the active
 * scene's audio and stopping the others.
 */
#include "features/audio/service_scene_music.hpp"

#include "app/values/provider_value_resource.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "services/audio_localization/audio/service_audio.hpp"
#include "services/audio_localization/audio/strategy_allow_audio.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw::inline features {
namespace {

class ControllerSceneMusic final : public IInitializableProject, public Owner {
public:
    ControllerSceneMusic(IServiceSceneMusic& serviceSceneMusic, IEventBus& eventBus)
        : _serviceSceneMusic(serviceSceneMusic), _eventBus(eventBus) {}

    Task<> InitializeProject() override {
        // Starts the music for the scene that is already active, which would otherwise stay silent
        // until one of the events below arrives.
        PlayAudio();
        _eventBus.Register<EventAudioAllowChanged>({this, &ControllerSceneMusic::OnEventAudioAllowChanged});
        _eventBus.Register<EventSceneChanged>({this, &ControllerSceneMusic::OnEventSceneChanged});
        return {};
    }

private:
    void OnEventAudioAllowChanged(const EventAudioAllowChanged& event) {
        // The event covers every audio strategy, so a change of the sound setting must not touch
        // the music.
        if (event.KeyStrategy != KeyStrategyAllowAudio::Music) return;
        if (event.Value) {
            PlayAudio();
        } else {
            StopAudio();
        }
    }

    void OnEventSceneChanged(const EventSceneChanged&) { PlayAudio(); }

    void PlayAudio() { _serviceSceneMusic.PlayAudio(); }
    void StopAudio() { _serviceSceneMusic.StopAudio(); }

    IServiceSceneMusic& _serviceSceneMusic;
    IEventBus& _eventBus;
};

}  // namespace

JIGSAW_TYPE(ContainerConfigSceneMusic);

void ConfigSceneMusic::Describe(Fields<ConfigSceneMusic>& fields) {
    fields("keyScene", &ConfigSceneMusic::keyScene);
    fields("keyAudio", &ConfigSceneMusic::keyAudio);
    fields.Positional();
}

void ContainerConfigSceneMusic::Describe(Fields<ContainerConfigSceneMusic>& fields) {
    fields("configs", &ContainerConfigSceneMusic::configs);
}

// With scene 1 set to audio A and scene 2 to audio B, a call while scene 2 is active stops A and
// plays B. In a scene without an entry, both are stopped.
void ServiceSceneMusic::PlayAudio() {
    TryInitialize();
    const std::string keySceneActive = _serviceSceneLoad.GetKeySceneActive();
    for (const auto& [keyScene, config] : _mapConfig) {
        if (keyScene == keySceneActive) {
            _serviceAudio.PlayAudio(config.keyAudio);
        } else {
            _serviceAudio.StopAudio(config.keyAudio);
        }
    }
}

void ServiceSceneMusic::StopAudio() {
    TryInitialize();
    // No record is kept of what is playing, so every configured audio is stopped, whatever the
    // active scene.
    for (const auto& [keyScene, config] : _mapConfig) _serviceAudio.StopAudio(config.keyAudio);
}

void ServiceSceneMusic::TryInitialize() {
    // An empty map doubles as the sign that nothing is loaded yet. A missing or empty
    // configuration therefore leaves it empty, and the next call tries again.
    if (!_mapConfig.empty()) return;
    if (const auto config = _config.Value()) {
        // When a scene is listed twice, the later entry replaces the earlier one.
        for (const ConfigSceneMusic& entry : config->configs) _mapConfig[entry.keyScene] = entry;
    }
}

void InstallerAudioBackgroundMusic::InstallBindings(Container& container,
                                                    InstallerOptionsAudioBackgroundMusic options) {
    ExtensionsContainer::BindValueResource<ContainerConfigSceneMusic>(container,
                                                                      std::move(options.configSceneMusic))
        .OnlyFor<ServiceSceneMusic>();
    container.Bind<ServiceSceneMusic>().As<IServiceSceneMusic>();
}

// The controller is bound separately from the service, into the container of the stage that
// initializes the project.
void InstallerInitializableAudioBackgroundMusic::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<ControllerSceneMusic>(stage);
}

}  // namespace jigsaw::inline features
