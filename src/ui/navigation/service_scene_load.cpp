#include "ui/navigation/service_scene_load.hpp"

#include <utility>

#include "app/values/provider_value_resource.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/event_bus.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline ui {
namespace {

std::string SceneNameOf(const ConfigItemScene& item) {
    if (item.scene.type == Resource::Type::Direct) return item.keyScene;
    constexpr std::string_view Folder = "scenes/";
    const std::string address = item.scene.GetAddress();
    return address.starts_with(Folder) ? address.substr(Folder.size()) : address;
}

}  // namespace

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
    return _keySceneActive.empty() ? SceneTree::Current().ActiveSceneName() : _keySceneActive;
}

Task<> ServiceSceneLoad::LoadScene(std::string keyScene) {
    const ConfigItemScene item = FindScene(keyScene);
    if (item.IsEmpty()) {
        RirEreruv::Exception("Couldn't find scene config for " + keyScene);
        co_return;
    }
    if (item.scene.type == Resource::Type::Manual) {
        RirEreruv::Exception("Invalid scene resource for " + keyScene);
        co_return;
    }

    if (!co_await Succeeds(SceneTree::Current().LoadScene(SceneNameOf(item)))) co_return;
    _keySceneActive = keyScene;
    _eventBus.Raise(EventSceneChanged{keyScene});
}

ConfigItemScene ServiceSceneLoad::FindScene(const std::string& keyScene) const {
    const auto config = _providerConfigScenes.Value();
    if (!config) return {};
    const auto found = std::ranges::find(config->scenes, keyScene, &ConfigItemScene::keyScene);
    return found == config->scenes.end() ? ConfigItemScene{} : *found;
}

void InstallerSceneLoad::Install(Container& container, Resource configAppRoutingScenes) {
    BindValueResource<ConfigAppRoutingScenes>(container, std::move(configAppRoutingScenes))
        .WhenInjectedInto<ServiceSceneLoad>();
    container.Bind<ServiceSceneLoad>().As<IServiceSceneLoad>();
}

}  // namespace jigsaw::inline ui
