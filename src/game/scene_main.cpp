#include "app/startup/initializable_context.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/references.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "features/shell/screen_main/command_show_screen_main.hpp"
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
        container.Bind<InitializableShowScreenMain>().As<IInitializableContext>();
        container.Bind<InitializableContextSetObjectEnabled>().As<IInitializableContext>().WithArguments(
            _screenLoadApp, false);
        container.Bind<InitializableHideLoader>().As<IInitializableContext>();
        // Last, so that no dialog of the flow opens before the main screen is there.
        container.Bind<InitializableShowDialogsFlow>().As<IInitializableContext>();
    }

private:
    Handle<Canvas> _screenLoadApp;
};

JIGSAW_TYPE(InstallerInitializableContextSceneMain);

}  // namespace
}  // namespace jigsaw::inline game
