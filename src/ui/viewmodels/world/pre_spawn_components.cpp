/*
 * Fills the window pools at start-up, so that later windows find their widgets ready made. The
 * controller waits for its configuration, then loads each listed widget, makes a pool for it and
 * spawns the wanted number under a hidden parent, one in a frame. Only when all entries are done
 * does it return the instances to their pools and let go of what it loaded. The installer binds
 * the parent and the configuration for this controller alone.
 */
#include "ui/viewmodels/world/pre_spawn_components.hpp"

#include "app/values/provider_value_resource.hpp"
#include "engine/core/pools.hpp"
#include "engine/scene/rect_transform.hpp"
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
    // Left at 0, the widget is still loaded and given a pool, but no instance is made.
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

    ControllerPreSpawnComponents(ConfigProvider& configPreSpawn, RectTransform& parent)
        : _configPreSpawn(configPreSpawn), _parent(&parent) {}

    Task<> InitializeProject() override {
        // The work is started and not awaited, and the empty task that is returned is already
        // done. Code that runs after this step therefore cannot count on full pools.
        PreSpawn().Forget();
        return {};
    }

    Task<> PreSpawn() {
        const auto config = co_await _configPreSpawn.Value();
        if (!config) throw NullError("There is no configuration of the widgets to make in advance");
        co_await PreSpawn<ComponentViewWidget>(_parent, config->components);
        // `LoadAsset` loads under this controller as owner, so one call lets go of all the
        // originals. It has to wait for the spawning, which copies from them.
        WindowSystemResources::Current().DeleteAll(this);
    }

    /// All are handed back at the end: a pool that held one would give it out for the next.
    template <class T>
    Task<> PreSpawn(Handle<RectTransform> parent, std::vector<ConfigPrespawnInstance> configs) {
        WindowSystemPools& pools = RequirePools();
        auto instances = PoolList<Handle<T>>::Spawn();
        // Entries with counts of 3 and 2 give five spawns, each followed by a wait of one frame,
        // and the five go back together after the loop. The list of entries is a copy held by the
        // coroutine, so it stays valid over those frames.
        for (const ConfigPrespawnInstance& config : configs) {
            const Handle<T> original = co_await LoadAsset<T>(config);
            if (!original) throw NullError(config.source.GetAddress() + " is no view widget");
            pools.CreatePool(*original);
            for (int i = 0; i < config.prespawnCount; ++i) {
                instances->push_back(&pools.Spawn(*original, &parent->Object()));
                co_await NextFrame();
            }
        }
        // Has to come before the list is recycled, since the list is the only record here of what
        // was spawned.
        for (const Handle<T>& instance : *instances) pools.Despawn(instance.Get());
        PoolList<Handle<T>>::Recycle(instances);
    }

    template <class T>
    Task<Handle<T>> LoadAsset(ConfigPrespawnInstance configPrespawnInstance) {
        return WindowSystemResources::Current().LoadAsync<T>(this, configPrespawnInstance.source);
    }

private:
    ConfigProvider& _configPreSpawn;
    Handle<RectTransform> _parent;
};

}  // namespace

void InstallerInitializablePoolsPreSpawn::InstallBindings(Container& stage,
                                                          Resource containerConfigPreSpawn) {
    stage
        .BindMethod<RectTransform>([](Container&) -> RectTransform& {
            // Under no canvas, so nothing of it is drawn.
            SceneObject& parent = SceneObject::Create("pre_spawn");
            // The spawning goes on over many frames after the start-up step has returned, and a
            // change of scene in between must not take the parent and its instances away.
            parent.KeepAcrossScenes();
            return parent.Transform();
        })
        .OnlyFor<ControllerPreSpawnComponents>();
    ExtensionsContainer::BindValueResourceAsync<ContainerConfigPreSpawn>(stage,
                                                                         std::move(containerConfigPreSpawn))
        .OnlyFor<ControllerPreSpawnComponents>();
    DiExtensions::BindInitializableProject<ControllerPreSpawnComponents>(stage);
}

}  // namespace jigsaw::inline ui
