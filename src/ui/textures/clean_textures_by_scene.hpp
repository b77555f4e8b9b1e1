// The part of the pictures' memory cleaning that knows of scenes and windows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "textures/cache/clean_textures_ram.hpp"

namespace jigsaw::inline events {
class IEventBus;
}

namespace jigsaw::inline ui {

class IServiceSceneLoad;
class WindowObject;

/// A scene that is not named keeps no unheld picture.
struct ConfigCleanTexturesBySceneRam {
    OrderedMap<std::string, ConfigCleanTexturesRam> mapScenes;

    static void Describe(Fields<ConfigCleanTexturesBySceneRam>& fields);

    const ConfigCleanTexturesRam* GetConfigCleanTextures(const std::string& keyScene) const {
        return mapScenes.TryGet(keyScene);
    }
};

class ProviderConfigCleanTexturesRamByScene final : public IProviderConfigCleanTexturesRam {
public:
    ProviderConfigCleanTexturesRamByScene(
        IProviderShared<ConfigCleanTexturesBySceneRam>& configCleanTexturesByScene,
        IServiceSceneLoad& serviceSceneLoad)
        : _configCleanTexturesByScene(configCleanTexturesByScene), _serviceSceneLoad(serviceSceneLoad) {}

    /// Throws when the configuration cannot be loaded.
    int GetLimitTextures(const std::string& quality) override;

private:
    IProviderShared<ConfigCleanTexturesBySceneRam>& _configCleanTexturesByScene;
    IServiceSceneLoad& _serviceSceneLoad;
};

/// Cleans whenever a window has finished showing or hiding.
class ControllerCleanTexturesRamOnScreen final : public Owner, public IInitializableProject {
public:
    ControllerCleanTexturesRamOnScreen(IStrategyGetTexturesToCleanRam& strategyGetTexturesToCleanRam,
                                       IServiceCleanTexturesRam& serviceCleanTexturesRam,
                                       std::vector<std::string> keysQualities, IEventBus& eventBus)
        : _strategyGetTexturesToCleanRam(strategyGetTexturesToCleanRam),
          _serviceCleanTexturesRam(serviceCleanTexturesRam),
          _keysQualities(std::move(keysQualities)),
          _eventBus(eventBus) {}

    Task<> InitializeProject() override;

private:
    void OnWindowEvent(WindowObject& windowObject);
    void CleanTextures();

    IStrategyGetTexturesToCleanRam& _strategyGetTexturesToCleanRam;
    IServiceCleanTexturesRam& _serviceCleanTexturesRam;
    /// In the order cleaned.
    std::vector<std::string> _keysQualities;
    /// Given with the others, and not used.
    [[maybe_unused]] IEventBus& _eventBus;
};

/// Binds the memory limits of pictures by scene from `configCleanTexturesByScene`, for `InstallerFiles`.
struct InstallerTexturesCleanRam : FeatureInstaller<InstallerTexturesCleanRam, Resource> {
    void InstallBindings(Container& container, Resource configCleanTexturesByScene);
};

struct InstallerInitializableTexturesClean : FeatureInstaller<InstallerInitializableTexturesClean> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline ui
