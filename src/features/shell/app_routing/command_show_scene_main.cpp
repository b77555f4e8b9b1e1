/*
 * Goes to the main scene in four awaited steps; each ends before the next begins, so the loading
 * screen is up before the windows are hidden and the scene is loaded.
 */
#include "features/shell/app_routing/command_show_scene_main.hpp"

#include "engine/task/wait.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw::inline features {

Task<> CommandShowSceneMain::Invoke() {
    co_await _commandShowHideScreenLoad.ShowScreenLoad();
    co_await DelayFrames(3);
    co_await _serviceNavigation.HideAllWindows(/*ignoreOverlayWindow*/ false);
    co_await _serviceSceneLoad.LoadScene(KeyScene::SceneMain);
}

}  // namespace jigsaw::inline features
