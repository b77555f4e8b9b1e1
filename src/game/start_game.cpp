#include "game/start_game.hpp"

#include "engine/di/container.hpp"
#include "engine/di/context.hpp"
#include "engine/scene/scene_tree.hpp"
#include "game/project_installers.hpp"

namespace jigsaw::inline game {

void StartGame() {
    Container& project = ProjectContainer();
    InstallProject(project);
    project.Start();
    SceneTree::Current().LoadSceneNow("SceneBootstrap");
}

}  // namespace jigsaw::inline game
