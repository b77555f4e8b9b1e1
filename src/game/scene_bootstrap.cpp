#include "engine/reflect/fields.hpp"
#include "engine/scene/component.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/shell/key_window.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw::inline game {
namespace {

/// Keeps the first scene's logo up until the project has started, then moves on to the main scene.
class ControllerSceneBootstrap final : public Component {
public:
    void Inject(Injector& inject) override { inject(_serviceInitializeProject, _serviceSceneLoad); }

private:
    void OnStart() override { Run().Forget(); }

    Task<> Run() {
        co_await _serviceInitializeProject->WaitInitialization();
        _serviceSceneLoad->LoadScene(KeyScene::SceneMain).Forget();
    }

    Dependency<IServiceInitializeProject> _serviceInitializeProject;
    Dependency<IServiceSceneLoad> _serviceSceneLoad;
};

JIGSAW_TYPE(ControllerSceneBootstrap);

}  // namespace
}  // namespace jigsaw::inline game
