#include "features/audio/installer_audio.hpp"

#include "features/audio/audio_switches.hpp"
#include "features/audio/service_scene_music.hpp"
#include "services/audio_localization/audio/service_audio.hpp"

namespace jigsaw::inline features {

void InstallerAudio::InstallBindings(Container& container) {
    InstallerAudioCore::Install(container, {.configAudio = "config/audio/audio"});
    InstallerAudioBackgroundMusic::Install(container, {.configSceneMusic = "config/audio/scene_music"});
    InstallerAudioUi::Install(container);
}

}  // namespace jigsaw::inline features
