#include "ui/viewmodels/world/pre_spawn_components.hpp"

#include "app/values/provider_value_resource.hpp"
#include "engine/task/wait.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

struct ConfigPrespawnInstance {
    static void Describe(Fields<ConfigPrespawnInstance>& fields) {
        fields("source", &ConfigPrespawnInstance::source).Required();
        fields("prespawnCount", &ConfigPrespawnInstance::prespawnCount);
        fields.Positional();
    }

    Resource source;
    int prespawnCount = 0;
};

struct ContainerConfigPreSpawn {
    static void Describe(Fields<ContainerConfigPreSpawn>& fields) {
        fields("components", &ContainerConfigPreSpawn::components);
    }

    std::vector<ConfigPrespawnInstance> components;
};

JIGSAW_TYPE(ContainerConfigPreSpawn);

class ControllerPreSpawnComponents final : public Owner, public IInitializableProject {
public:
    using ConfigProvider = IProviderValueAsync<std::shared_ptr<ContainerConfigPreSpawn>>;

    explicit ControllerPreSpawnComponents(ConfigProvider& configPreSpawn) : _configPreSpawn(configPreSpawn) {}

    Task<> InitializeProject() override {
        PreSpawn().Forget();
        return {};
    }

private:
    Task<> PreSpawn() {
        const auto config = co_await _configPreSpawn.Value();
        if (!config) co_return;

        // Under no canvas, so nothing of it is drawn.
        const Handle<SceneObject> parent = &SceneObject::Create("pre_spawn");
        parent->KeepAcrossScenes();

        // All are handed back at the end: a pool that held one would give it out for the next.
        std::vector<Handle<ComponentViewWidget>> instances;
        for (const ConfigPrespawnInstance& entry : config->components) {
            const auto original =
                co_await WindowSystemResources::Current().LoadAsync<ComponentViewWidget>(this, entry.source);
            if (!original) throw NullError(entry.source.GetAddress() + " is no view widget");
            WindowSystem::GetPools().CreatePool(*original);
            for (int i = 0; i < entry.prespawnCount; ++i) {
                instances.push_back(&WindowSystem::GetPools().Spawn(*original, parent.Get()));
                co_await NextFrame();
            }
        }
        for (const auto& instance : instances) WindowSystem::GetPools().Despawn(instance.Get());

        parent->Destroy();
        WindowSystemResources::Current().DeleteAll(this);
    }

    ConfigProvider& _configPreSpawn;
};

}  // namespace

void InstallerInitializablePoolsPreSpawn::Install(Container& stage) {
    BindValueResourceAsync<ContainerConfigPreSpawn>(stage, Resource::Catalog("config/pre_spawn"))
        .WhenInjectedInto<ControllerPreSpawnComponents>();
    DiExtensions::BindInitializableProject<ControllerPreSpawnComponents>(stage);
}

}  // namespace jigsaw::inline ui
