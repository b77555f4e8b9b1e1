#include "game/start_game.hpp"

#include "engine/di/container.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/scene_tree.hpp"
#include "game/project_installers.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline game {

void StartGame(const std::function<void(Container&)>& installMore,
               const std::function<void(Container&)>& installFirst) {
    WindowSystem::Launch();
    Container& project = ProjectContainer();
    if (installFirst) installFirst(project);
    InstallProject(project);
    if (installMore) installMore(project);
    project.Start();
    SceneTree::Current().LoadSceneNow("SceneBootstrap");
}

}  // namespace jigsaw::inline game
