/*
 * Changes scenes by key and announces each change on the event bus. LoadScene finds the key in the
 * configuration, loads by the type of its resource, and only after a success records the key and
 * raises EventSceneChanged. The installer binds the configuration for this service alone.
 */
#include "ui/navigation/service_scene_load.hpp"

#include <utility>

#include "app/values/provider_value_resource.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/event_bus.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ConfigAppRoutingScenes);

void ConfigItemScene::Describe(Fields<ConfigItemScene>& fields) {
    fields("keyScene", &ConfigItemScene::keyScene);
    fields("scene", &ConfigItemScene::scene);
}

void ConfigAppRoutingScenes::Describe(Fields<ConfigAppRoutingScenes>& fields) {
    fields("scenes", &ConfigAppRoutingScenes::scenes);
}

void ViewModelScene::Describe(Fields<ViewModelScene>& fields) {
    fields("sceneId", &ViewModelScene::sceneId).ShortForm();
}

std::string ServiceSceneLoad::GetKeySceneActive() const {
    // No key is recorded until a load succeeds, so at the start the running scene's own name
    // stands in, which need not be a key of the configuration.
    return _keySceneActive.empty() ? SceneTree::Current().ActiveSceneName() : _keySceneActive;
}

Task<> ServiceSceneLoad::LoadScene(std::string keyScene) {
    // A copy, so nothing here points into the configuration while the load is awaited.
    const ConfigItemScene item = FindScene(keyScene);
    // Also true for an entry that has the key but an empty resource.
    if (item.IsEmpty()) {
        RirEreruv::Exception("Couldn't find scene config for " + keyScene);
        co_return;
    }
    if (item.scene.type == Resource::Type::Manual) {
        RirEreruv::Exception("Invalid scene resource for " + keyScene);
        co_return;
    }

    const bool isLoaded = item.scene.type == Resource::Type::Catalog ? co_await LoadFromCatalog(item.scene)
                                                                     : co_await LoadDirect(keyScene);
    if (!isLoaded) co_return;
    // Recorded before the event, so a listener that asks for the active key gets the new one.
    _keySceneActive = keyScene;
    _eventBus.Raise(EventSceneChanged{keyScene});
}

Task<> ServiceSceneLoad::LoadScene(ViewModelScene viewModelScene) {
    return LoadScene(std::move(viewModelScene.sceneId));
}

Task<bool> ServiceSceneLoad::LoadDirect(std::string keyScene) {
    return Succeeds(SceneTree::Current().LoadScene(std::move(keyScene)));
}

Task<bool> ServiceSceneLoad::LoadFromCatalog(Resource resource) {
    constexpr std::string_view Folder = "scenes/";
    const std::string address = resource.GetAddress();
    // Only a leading folder is cut: "scenes/menu" loads "menu", and a plain "menu" is passed as it
    // is.
    return Succeeds(SceneTree::Current().LoadScene(address.starts_with(Folder) ? address.substr(Folder.size())
                                                                               : address));
}

ConfigItemScene ServiceSceneLoad::FindScene(const std::string& keyScene) const {
    const auto config = _providerConfigScenes.Value();
    if (!config) return {};
    // The first entry wins where a key appears twice.
    const auto found = std::ranges::find(config->scenes, keyScene, &ConfigItemScene::keyScene);
    return found == config->scenes.end() ? ConfigItemScene{} : *found;
}

void InstallerSceneLoad::InstallBindings(Container& container, Resource configAppRoutingScenes) {
    ExtensionsContainer::BindValueResource<ConfigAppRoutingScenes>(container,
                                                                   std::move(configAppRoutingScenes))
        .OnlyFor<ServiceSceneLoad>();
    container.Bind<ServiceSceneLoad>().As<IServiceSceneLoad>();
}

}  // namespace jigsaw::inline ui
