#include "app/startup/service_initialize_project.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_tree.hpp"

namespace jigsaw::inline game {
namespace {

/// Keeps the first scene's logo up until the project has started, then moves on to the main scene.
class ControllerSceneBootstrap final : public Component {
public:
    void Inject(Injector& inject) override { inject(_serviceInitializeProject); }

private:
    void OnStart() override { Run().Forget(); }

    Task<> Run() {
        co_await _serviceInitializeProject->WaitInitialization();
        SceneTree::Current().LoadScene("SceneMain").Forget();
    }

    Dependency<IServiceInitializeProject> _serviceInitializeProject;
};

JIGSAW_TYPE(ControllerSceneBootstrap);

}  // namespace
}  // namespace jigsaw::inline game
