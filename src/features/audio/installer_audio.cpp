/*
 * Installs the audio service, the scene music and the music and sound switches, passing the first
 * two their stored options.
 */
#include "features/audio/installer_audio.hpp"

#include "features/audio/audio_switches.hpp"

namespace jigsaw::inline features {

void InstallerAudio::InstallBindings(Container& container) {
    InstallerAudioCore::Install(container, optionsAudioCore);
    InstallerAudioBackgroundMusic::Install(container, optionsAudioBackgroundMusic);
    InstallerAudioUi::Install(container);
}

}  // namespace jigsaw::inline features
