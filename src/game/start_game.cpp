/*
 * Takes a run from its first check to the bootstrap scene. The check on the saves' password comes
 * first and stops the start by throwing. After it the text settings and windows are set up, the
 * project container is filled and started, and the scene is loaded last.
 */
#include "game/start_game.hpp"

#include "app/startup/text_settings_fixer.hpp"
#include "app/support/drawer_splash_screen.hpp"
#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/host/settings.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/scene_tree.hpp"
#include "game/project_installers.hpp"
#include "storage/files/saves_password.hpp"
#include "ui/windows/core/window_system.hpp"
#include "ui/windows/utilities/utility_destroy.hpp"

namespace jigsaw::inline game {

void StartGame(const std::function<void(Container&)>& installMore,
               const std::function<void(Container&)>& installFirst) {
    // Before anything reads or writes a save: under a wrong password every one would be set aside.
    RequireSavesOpenUnderTheSettings();
    TextSettingsFixer::FixTextSettings();
    UtilityDestroy::Begin();
    WindowSystem::Launch();
    Container& project = ProjectContainer();
    // Both hooks default to an empty std::function, and calling an empty one throws
    // std::bad_function_call, hence the tests.
    if (installFirst) installFirst(project);
    InstallProject(project);
    if (installMore) installMore(project);
    project.Start();
    SceneTree::Current().LoadSceneNow("SceneBootstrap");
    DrawerSplashScreen::OnAfterSceneLoad();
}

// Builds its converter from the settings alone and touches no container, so it can run before the
// project's container is filled.
void RequireSavesOpenUnderTheSettings() {
    EncryptorBase64 encryptor(Settings::Get<ConfigEncryptor>());
    const SerializerJson serializer;
    ConverterStorageDataSerializedEncrypted converter(serializer, encryptor);
    RequireSavesOpen(DataFolder(), converter);
}

}  // namespace jigsaw::inline game
