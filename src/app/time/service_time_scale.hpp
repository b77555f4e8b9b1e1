#pragma once

#include <string_view>

#include "engine/core/event.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/listener_storage_load.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline app {

struct KeyStateTimeScale {
    static constexpr std::string_view StateTimeScale = "StateTimeScale";
};

struct StateTimeScale {
    static void Describe(Fields<StateTimeScale>& fields);

    float timeScale = 0;
};

/// A tester's choice of the game's speed. It is remembered, but every start runs at real speed until it is
/// set.
class IServiceTimeScale {
public:
    virtual ~IServiceTimeScale() = default;

    /// Stores and applies it, raised to at least 0.01.
    virtual void SetState(StateTimeScale state) = 0;

    /// What is stored, or else the engine's own scale.
    virtual StateTimeScale GetState() const = 0;

    Event<> OnStateChanged;
};

/// Hears the storage's load and leaves the engine as it is: a stored scale waits for the next `SetState`.
class ServiceTimeScale final : public IServiceTimeScale, public IListenerStorageLoad {
public:
    explicit ServiceTimeScale(IStorage<StateTimeScale>& storage) : _storage(storage) {}

    void SetState(StateTimeScale state) override;
    StateTimeScale GetState() const override;
    void OnStorageLoad() override {}

private:
    static StateTimeScale ClampStateTimeScale(StateTimeScale state);
    void UpdateTimeScale() const;

    IStorage<StateTimeScale>& _storage;
};

struct InstallerTimeScale : FeatureInstaller<InstallerTimeScale> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline app
