/*
 * Switches the input system's multi-touch on or off to suit the active scene. The controller
 * applies the setting once as a start-up step, then again at each scene-change event, looking up
 * the active scene's key in the configured list. The two installers go together: one binds the
 * list, the other the step that reads it.
 */
#include "features/shell/scenes/controller_multitouch.hpp"

#include <algorithm>

#include "app/values/provider_value_resource.hpp"
#include "engine/input/input.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigSceneMultitouch {
    std::string keyScene;
    bool enabled = true;

    static void Describe(Fields<ConfigSceneMultitouch>& fields) {
        fields("keyScene", &ConfigSceneMultitouch::keyScene);
        fields("enabled", &ConfigSceneMultitouch::enabled);
        fields.Positional();
    }
};

struct ContainerConfigMultitouch {
    std::vector<ConfigSceneMultitouch> configs;

    static void Describe(Fields<ContainerConfigMultitouch>& fields) {
        fields("configs", &ContainerConfigMultitouch::configs);
    }
};

JIGSAW_TYPE(ContainerConfigMultitouch);

class ControllerMultitouch final : public IInitializableProject, public Owner {
public:
    ControllerMultitouch(IProviderShared<ContainerConfigMultitouch>& config, IEventBus& eventBus,
                         IServiceSceneLoad& serviceSceneLoad)
        : _config(config), _eventBus(eventBus), _serviceSceneLoad(serviceSceneLoad) {}

    Task<> InitializeProject() override {
        // Applied at once for the scene that is already active, since the event tells of later
        // changes only.
        Apply();
        _eventBus.Register<EventSceneChanged>({this, [this](const EventSceneChanged&) { Apply(); }});
        return {};
    }

private:
    void Apply() { Input::SetMultiTouchEnabled(IsMultiTouchEnabled()); }

    bool IsMultiTouchEnabled() {
        const auto config = _config.Value();
        // No settings means multi-touch on, the same answer as for a scene that is not listed.
        if (!config) return true;
        // The first match decides if a scene is listed twice.
        const auto entry = std::ranges::find(config->configs, _serviceSceneLoad.GetKeySceneActive(),
                                             &ConfigSceneMultitouch::keyScene);
        // With the single entry {"game", false}, the scene "game" gets false, while "menu" finds
        // no entry and gets true.
        return entry == config->configs.end() || entry->enabled;
    }

    IProviderShared<ContainerConfigMultitouch>& _config;
    IEventBus& _eventBus;
    IServiceSceneLoad& _serviceSceneLoad;
};

}  // namespace

void InstallerMultitouch::InstallBindings(Container& container, Resource resource) {
    ExtensionsContainer::BindValueResource<ContainerConfigMultitouch>(container, std::move(resource));
}

void InstallerInitializableMultitouch::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<ControllerMultitouch>(stage);
}

}  // namespace jigsaw::inline features
