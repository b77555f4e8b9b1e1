/*
 * Cleans pictures from memory after a window has finished showing or hiding, and answers the limit
 * for a quality by the active scene. The scene's key is asked for at each call, so a scene change
 * takes effect here without an event. The installers give each memory controller its own strategy
 * and bind both, with the file cleaner, to one list of qualities.
 */
#include "ui/textures/clean_textures_by_scene.hpp"

#include "app/values/provider_value_resource.hpp"
#include "textures/cache/clean_textures_file.hpp"
#include "textures/cache/texture_cache_ram.hpp"
#include "textures/graphics/model_texture_source.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/windows/core/window_base.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ConfigCleanTexturesBySceneRam);

void ConfigCleanTexturesBySceneRam::Describe(Fields<ConfigCleanTexturesBySceneRam>& fields) {
    fields("mapScenes", &ConfigCleanTexturesBySceneRam::mapScenes);
}

int ProviderConfigCleanTexturesRamByScene::GetLimitTextures(const std::string& quality) {
    const auto config = _configCleanTexturesByScene.Value();
    if (!config) throw NullError("The memory limits of pictures are missing");
    const ConfigCleanTexturesRam* limits =
        config->GetConfigCleanTextures(_serviceSceneLoad.GetKeySceneActive());
    // A scene that is not in the map is no error, unlike a missing configuration: with only "menu"
    // listed, "game" gets 0 for any quality.
    return limits ? limits->GetLimitTextures(quality) : 0;
}

Task<> ControllerCleanTexturesRamOnScreen::InitializeProject() {
    WindowSystemEvents* events = WindowSystem::GetEvents();
    // Without window events nothing is registered, and this controller then does no cleaning.
    if (!events) return {};
    for (const WindowEvent event : {WindowEvent::OnShowEnd, WindowEvent::OnHideEnd})
        events->Register(event, {this, &ControllerCleanTexturesRamOnScreen::OnWindowEvent});
    return {};
}

void ControllerCleanTexturesRamOnScreen::OnWindowEvent(WindowObject& windowObject) {
    // The handler takes any window object. The pointer form of the cast answers null for one that
    // is no WindowBase, where a reference cast would throw.
    if (!dynamic_cast<WindowBase*>(&windowObject)) return;
    CleanTextures();
}

void ControllerCleanTexturesRamOnScreen::CleanTextures() {
    CleanTexturesOfQualities(_serviceCleanTexturesRam, _strategyGetTexturesToCleanRam, _keysQualities);
}

void InstallerTexturesCleanRam::InstallBindings(Container& container, Resource configCleanTexturesByScene) {
    ExtensionsContainer::BindValueResource<ConfigCleanTexturesBySceneRam>(
        container, std::move(configCleanTexturesByScene))
        .OnlyFor<ProviderConfigCleanTexturesRamByScene>();
    container.Bind<ProviderConfigCleanTexturesRamByScene>().As<IProviderConfigCleanTexturesRam>();
    // Both strategies go by the same interface, so OnlyFor is what tells them apart for the two
    // controllers.
    container.Bind<StrategyGetTexturesToCleanRamWithLimit>()
        .As<IStrategyGetTexturesToCleanRam>()
        .OnlyFor<ControllerCleanTexturesRamOnAddedToCache>();
    container.Bind<StrategyGetTexturesToCleanRamAggressive>()
        .As<IStrategyGetTexturesToCleanRam>()
        .OnlyFor<ControllerCleanTexturesRamOnScreen>();
}

void InstallerInitializableTexturesClean::InstallBindings(Container& stage) {
    // Passed to three bindings, so moving it into an earlier one would leave the later ones an
    // empty list.
    const std::vector<std::string> keysQualities(KeyTextureQuality::KeysQualities.begin(),
                                                 KeyTextureQuality::KeysQualities.end());
    DiExtensions::BindInitializableProject<ControllerCleanTexturesRamOnAddedToCache>(stage).WithArguments(
        keysQualities);
    DiExtensions::BindInitializableProject<ControllerCleanTexturesRamOnScreen>(stage).WithArguments(
        keysQualities);
    DiExtensions::BindInitializableProject<ControllerCleanTexturesFile>(stage).WithArguments(keysQualities);
}

}  // namespace jigsaw::inline ui
