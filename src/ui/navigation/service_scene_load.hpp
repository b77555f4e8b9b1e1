#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline events {
class IEventBus;
}

namespace jigsaw::inline ui {

struct ConfigItemScene {
    std::string keyScene;
    /// A catalogue resource is the address of a scene, "scenes/<name>". A direct one means the scene named by
    /// the key.
    Resource scene;

    static void Describe(Fields<ConfigItemScene>& fields);

    bool IsEmpty() const { return keyScene.empty() || scene.IsEmpty(); }
};

struct ConfigAppRoutingScenes {
    std::vector<ConfigItemScene> scenes;

    static void Describe(Fields<ConfigAppRoutingScenes>& fields);
};

/// A scene's key as a graph's variable.
struct ViewModelScene {
    std::string sceneId;

    static void Describe(Fields<ViewModelScene>& fields);

    bool IsEmpty() const { return sceneId.empty(); }
};

struct KeyEventAppRouting {
    static constexpr std::string_view EventSceneChanged = "EventSceneChanged";
};

/// Raised once the new scene is awake.
struct EventSceneChanged {
    static constexpr std::string_view Key = KeyEventAppRouting::EventSceneChanged;

    std::string KeyScene;
};

/// The one way to change scenes.
class IServiceSceneLoad {
public:
    virtual ~IServiceSceneLoad() = default;

    /// That of the last load; before any, the running scene's name.
    virtual std::string GetKeySceneActive() const = 0;

    /// Never fails. An unknown key or a faulty scene is reported, and changes nothing.
    virtual Task<> LoadScene(std::string keyScene) = 0;
    virtual Task<> LoadScene(ViewModelScene viewModelScene) = 0;
};

class ServiceSceneLoad final : public Owner, public IServiceSceneLoad {
public:
    ServiceSceneLoad(IEventBus& eventBus, IProviderShared<ConfigAppRoutingScenes>& providerConfigScenes)
        : _eventBus(eventBus), _providerConfigScenes(providerConfigScenes) {}

    std::string GetKeySceneActive() const override;
    Task<> LoadScene(std::string keyScene) override;
    Task<> LoadScene(ViewModelScene viewModelScene) override;

private:
    // Each answers whether the scene came: a failure is logged, and then nothing changes.
    Task<bool> LoadDirect(std::string keyScene);
    Task<bool> LoadFromCatalog(Resource resource);

    ConfigItemScene FindScene(const std::string& keyScene) const;

    IEventBus& _eventBus;
    IProviderShared<ConfigAppRoutingScenes>& _providerConfigScenes;
    std::string _keySceneActive;
};

struct InstallerSceneLoad : FeatureInstaller<InstallerSceneLoad, Resource> {
    void InstallBindings(Container& container, Resource configAppRoutingScenes);
};

}  // namespace jigsaw::inline ui
