/*
 * Installs the audio core, the scene music and the audio interface into one container, and tells
 * the first two which configuration asset to read.
 */
#include "services/audio_localization/audio_feature/installer_audio.hpp"

#include "services/audio_localization/audio/service_audio.hpp"
#include "services/audio_localization/audio_feature/audio_switches.hpp"
#include "services/audio_localization/audio_feature/service_scene_music.hpp"

namespace jigsaw::inline services {

void InstallerAudio::Install(Container& container) {
    InstallerAudioCore::Install(container, "config/audio/audio");
    InstallerAudioBackgroundMusic::Install(container, "config/audio/scene_music");
    InstallerAudioUi::Install(container);
}

}  // namespace jigsaw::inline services
