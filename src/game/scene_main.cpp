#include "app/startup/initializable_context.hpp"
#include "engine/di/context.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/references.hpp"
#include "ui/viewmodels/core/initializable_set_object_enabled.hpp"

namespace jigsaw::inline game {
namespace {

/// The main scene's start-up steps, in the order in which they run.
class InstallerInitializableContextSceneMain final : public Installer {
public:
    static void Describe(Fields<InstallerInitializableContextSceneMain>& fields) {
        fields("screenLoadApp", &InstallerInitializableContextSceneMain::_screenLoadApp);
    }

    void InstallBindings(Container& container) override {
        container.Bind<InitializableContext>().As<IInitializable>();
        container.Bind<InitializableWaitInitializationProject>().As<IInitializableContext>();
        container.Bind<InitializableContextSetObjectEnabled>().As<IInitializableContext>().WithArguments(
            _screenLoadApp, false);
    }

private:
    Handle<Canvas> _screenLoadApp;
};

JIGSAW_TYPE(InstallerInitializableContextSceneMain);

}  // namespace
}  // namespace jigsaw::inline game
