/*
 * Declares the record of finished tutorials and the service that reads and writes it by tutorial
 * key. Callers ask `HasState` before they show a tutorial and call `SetState` once it is finished;
 * the storage behind the service holds the data, and the service keeps no copy.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline features {

struct KeysAnalyticsTutorialTerms {
    static constexpr auto KeyTutorial = "tutorial";
};

// The key under which the installer binds the whole record, not the key of a single tutorial.
struct KeyTutorialStates {
    static constexpr auto KeySmartKey = "tutorial_states";
};

/// A tutorial that has one is finished.
struct StateTutorial {};

struct StatesTutorials {
    // Keyed by tutorial, such as `screen_tutorial_daily`. The values carry no data, so setting a
    // key again changes nothing.
    OrderedMap<std::string, StateTutorial> States;

    static void Describe(Fields<StatesTutorials>& fields);
};

class IServiceTutorialState {
public:
    virtual ~IServiceTutorialState() = default;

    virtual void SetState(std::string_view keyTutorial, StateTutorial state) = 0;
    virtual StateTutorial GetState(std::string_view keyTutorial) const = 0;
    virtual bool HasState(std::string_view keyTutorial) const = 0;
};

class ServiceTutorialState final : public IServiceTutorialState {
public:
    explicit ServiceTutorialState(IStorage<StatesTutorials>& storage) : _storage(storage) {}

    void SetState(std::string_view keyTutorial, StateTutorial state) override;
    StateTutorial GetState(std::string_view keyTutorial) const override;
    bool HasState(std::string_view keyTutorial) const override;

private:
    IStorage<StatesTutorials>& _storage;
};

struct InstallerTutorialCore : FeatureInstaller<InstallerTutorialCore> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
