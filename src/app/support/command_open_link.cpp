#include "app/support/command_open_link.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"

namespace jigsaw::inline app {
namespace {

/// A scene's place for start-up commands of development tools. The game itself has none.
class InstallerEditorStartupCommands final : public Installer {
    void InstallBindings(Container&) override {}
};

JIGSAW_TYPE(InstallerEditorStartupCommands);

}  // namespace

void InstallerWeb::InstallBindings(Container& container) {
    container.Bind<ServiceOpenUrl>().As<IServiceOpenUrl>();
    container.Bind<CommandOpenLink>().As<ICommandOpenLink>();
}

}  // namespace jigsaw::inline app
