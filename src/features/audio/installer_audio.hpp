#pragma once

#include <utility>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "features/audio/service_scene_music.hpp"
#include "services/audio_localization/audio/service_audio.hpp"

namespace jigsaw::inline features {

/// The audio service over its configuration, the music of each scene, and the switches for both.
struct InstallerAudio
    : FeatureInstaller<InstallerAudio, InstallerOptionsAudioCore, InstallerOptionsAudioBackgroundMusic> {
    InstallerAudio(InstallerOptionsAudioCore audioCore, InstallerOptionsAudioBackgroundMusic backgroundMusic)
        : optionsAudioCore(std::move(audioCore)), optionsAudioBackgroundMusic(std::move(backgroundMusic)) {}

    void InstallBindings(Container& container);

    InstallerOptionsAudioCore optionsAudioCore;
    InstallerOptionsAudioBackgroundMusic optionsAudioBackgroundMusic;
};

}  // namespace jigsaw::inline features
