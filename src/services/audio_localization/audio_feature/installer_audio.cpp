#include "services/audio_localization/audio_feature/installer_audio.hpp"

#include "services/audio_localization/audio/service_audio.hpp"

namespace jigsaw::inline services {

void InstallerAudio::Install(Container& container) {
    InstallerAudioCore::Install(container, "config/audio/audio");
}

}  // namespace jigsaw::inline services
