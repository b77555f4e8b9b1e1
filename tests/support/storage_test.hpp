#pragma once

#include <functional>
#include <optional>
#include <typeinfo>

#include "engine/host/settings.hpp"
#include "events/startup/app_life_cycle_listeners.hpp"
#include "storage/files/encryptor.hpp"
#include "storage/files/provider_files_path.hpp"
#include "storage/installer_storage.hpp"
#include "storage/records/serializer.hpp"
#include "storage/states/bind_storage.hpp"
#include "storage/storage_flow.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {

/// A container with real storage on the temporary data folder, for services that keep saved state:
///
///     Start(InstallerWallet::Install);
///     Resolve<IServiceWallet>().Add(5);
///     Restart();
///     EXPECT_EQ(Resolve<IServiceWallet>().Amount(), 5);
///
/// Its parent binds the storage, `IProviderFilesPath`, `IEventBus`, `ISerializer` and `IEncryptor`.
class StorageTest : public RuntimeTest {
protected:
    /// Fills the container, starts it and loads the saves.
    void Start(std::function<void(Container&)> install) {
        _install = std::move(install);
        Start();
    }

    /// The same again, after a `Quit` or a `Kill`.
    void Start() {
        Build();
        Load();
    }

    /// The two halves of `Start`.
    void Build() {
        Container& core = _core.emplace();
        core.Bind<EventBus>().As<IEventBus>();
        InstallerSerializer::Install(core);
        InstallerEncryptor::Install(core, Settings::Get<ConfigEncryptor>());
        InstallerStorage::Install(core);
        InstallerPathProvision::Install(core);
        core.Start();

        container.emplace(&core);
        if (_install) _install(*container);
        InstallerInitializableStorage::Install(*container);
        container->Start();
    }

    /// Runs the flow that only the start-up step may have, on its behalf.
    bool Load() {
        return Await(Injector(*container, &typeid(InitializableStorage)).Required<StorageFlow>().Process());
    }

    /// Saves, and ends the run. Whatever was resolved is gone.
    void Quit() {
        Resolve<IFinalizerAppQuit>().FinalizeAppQuit();
        Kill();
    }

    /// Ends the run without saving.
    void Kill() {
        container.reset();
        _core.reset();
        runtime.emplace(clock);
    }

    void Restart() {
        Quit();
        Start();
    }

    template <class T>
    T& Resolve() {
        return container->Resolve<T>();
    }

private:
    std::function<void(Container&)> _install;
    std::optional<Container> _core;

protected:
    std::optional<Container> container;
};

}  // namespace jigsaw
