// A world blueprint kept in the preferences, for a setup that builds worlds without a scene to fill them.
#pragma once

#include <string_view>

#include "ecs/world/blueprint_world.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline ecs {

/// Saved as {"world": [[{"type": ..., "component": ...}, ...], ...]}: each entity a list of its components,
/// under the names by which their holders' types are registered. Saving a holder of a type that is not
/// registered throws std::logic_error; reading an unknown name fails the record.
struct StateBlueprintWorldDefault {
    static void Describe(Fields<StateBlueprintWorldDefault>& fields);

    ContainerBlueprintWorld world;
};

struct KeyStorageBlueprintWorld {
    static constexpr std::string_view StateBlueprintWorldDefault = "BlueprintWorldDefault";
};

/// The stored blueprint; until one is stored, the one it was made with, which it then stores.
class ProviderBlueprintWorldDefault final : public IProviderBlueprintWorldDefault {
public:
    ProviderBlueprintWorldDefault(IStorage<StateBlueprintWorldDefault>& storage,
                                  const ContainerBlueprintWorld& valueDefault)
        : _valueDefault(valueDefault), _storage(storage) {}

    ContainerBlueprintWorld GetWorldDefault() override;
    void SetWorldDefault(ContainerBlueprintWorld world) override;

private:
    ContainerBlueprintWorld _valueDefault;
    IStorage<StateBlueprintWorldDefault>& _storage;
};

}  // namespace jigsaw::inline ecs

namespace jigsaw::DiExtensions {

/// Gives `ServiceBlueprintWorld` a default, kept under "BlueprintWorldDefault" in the preferences. The game
/// does not call it: its puzzle start always sets a blueprint up.
void BindProviderBlueprintWorldDefault(Container& container, const IContainerBlueprintWorld& worldDefault);

}  // namespace jigsaw::DiExtensions
