#include "game/start_game.hpp"

#include "engine/di/container.hpp"
#include "engine/di/context.hpp"
#include "engine/scene/scene_tree.hpp"
#include "game/project_installers.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline game {

void StartGame() {
    WindowSystem::Launch();
    Container& project = ProjectContainer();
    InstallProject(project);
    project.Start();
    SceneTree::Current().LoadSceneNow("SceneBootstrap");
}

}  // namespace jigsaw::inline game
