#pragma once
#include <string>

#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline services {

/// The one door through which the game makes sound. Keys are those of `KeyAudio`.
class IServiceAudio {
public:
    virtual ~IServiceAudio() = default;

    /// Whether the player's switch for that key, sound or music, is on.
    virtual bool IsAllowedToPlayAudio(const std::string& key) = 0;
    /// False when the switch is off or the key is unknown.
    virtual bool PlayAudio(const std::string& key) = 0;
    /// Whatever the switch says.
    virtual void StopAudio(const std::string& key) = 0;
    /// The device's music volume, from 0 to 1.
    virtual float GetVolumeSystem() = 0;
};

struct InstallerOptionsAudioCore {
    /// The asset of the `ConfigAudio`.
    Resource configAudio;
};

struct InstallerAudioCore : FeatureInstaller<InstallerAudioCore, InstallerOptionsAudioCore> {
    void InstallBindings(Container& container, InstallerOptionsAudioCore options);
};

}  // namespace jigsaw::inline services
