// Which music belongs to which scene. Whether it may play is the audio service's decision.
#pragma once

#include <string>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline services {
class IServiceAudio;
}

namespace jigsaw::inline ui {
class IServiceSceneLoad;
}

namespace jigsaw::inline features {

struct ConfigSceneMusic {
    std::string keyScene;
    std::string keyAudio;

    static void Describe(Fields<ConfigSceneMusic>& fields);
};

/// Of two entries for one scene the later counts. Two scenes cannot share a key: the one that is not active
/// would stop it.
struct ContainerConfigSceneMusic {
    std::vector<ConfigSceneMusic> configs;

    static void Describe(Fields<ContainerConfigSceneMusic>& fields);
};

class IServiceSceneMusic {
public:
    virtual ~IServiceSceneMusic() = default;

    /// Plays the active scene's music, and stops that of the others.
    virtual void PlayAudio() = 0;
    virtual void StopAudio() = 0;
};

class ServiceSceneMusic final : public IServiceSceneMusic {
public:
    ServiceSceneMusic(IProviderShared<ContainerConfigSceneMusic>& config, IServiceAudio& serviceAudio,
                      IServiceSceneLoad& serviceSceneLoad)
        : _config(config), _serviceAudio(serviceAudio), _serviceSceneLoad(serviceSceneLoad) {}

    /// Reads the asset once, unless it was empty.
    void TryInitialize();
    void PlayAudio() override;
    void StopAudio() override;

private:
    IProviderShared<ContainerConfigSceneMusic>& _config;
    IServiceAudio& _serviceAudio;
    IServiceSceneLoad& _serviceSceneLoad;
    OrderedMap<std::string, ConfigSceneMusic> _mapConfig;
};

struct InstallerOptionsAudioBackgroundMusic {
    /// The asset of the `ContainerConfigSceneMusic`.
    Resource configSceneMusic;
};

struct InstallerAudioBackgroundMusic
    : FeatureInstaller<InstallerAudioBackgroundMusic, InstallerOptionsAudioBackgroundMusic> {
    void InstallBindings(Container& container, InstallerOptionsAudioBackgroundMusic options);
};

/// The start-up step that starts the music, and from then on follows the scene and the music switch.
struct InstallerInitializableAudioBackgroundMusic
    : FeatureInstaller<InstallerInitializableAudioBackgroundMusic> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
