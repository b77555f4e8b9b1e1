/*
 * Turns blueprint data into live entities by applying a list of component holders, in order, to a
 * newly created entity. The service builds from the blueprint that was set up or, failing that,
 * from the provider's default, which it then keeps for later builds.
 */
#include "ecs/world/blueprint_world.hpp"

#include <stdexcept>

#include "engine/entity/world.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ecs {

namespace {

// Null holders are skipped, so {A, null, B} gives one entity with A and then B. An empty list
// still makes an entity.
void Build(const IContainerBlueprintEntity::Components& components, EcsWorld& world) {
    const EcsEntity entity = world.CreateEntity();
    for (const auto& component : components) {
        if (component) component->ApplyToEntity(entity);
    }
}

}  // namespace

JIGSAW_TYPE(ContainerBlueprintEntity);
JIGSAW_TYPE(ContainerBlueprintEntityAsset);
JIGSAW_TYPE(ContainerBlueprintWorld);
JIGSAW_TYPE(ContainerBlueprintWorldAsset);

void ContainerBlueprintEntity::Describe(Fields<ContainerBlueprintEntity>& fields) {
    fields("components", &ContainerBlueprintEntity::components).ShortForm();
}

void ContainerBlueprintEntity::BuildEntity(EcsWorld& world) const {
    Build(components, world);
}

void ContainerBlueprintEntityAsset::Describe(Fields<ContainerBlueprintEntityAsset>& fields) {
    fields("_containers", &ContainerBlueprintEntityAsset::_containers).ShortForm();
}

void ContainerBlueprintEntityAsset::BuildEntity(EcsWorld& world) const {
    Build(_containers, world);
}

void ContainerBlueprintWorld::Describe(Fields<ContainerBlueprintWorld>& fields) {
    fields("entities", &ContainerBlueprintWorld::_entities).ShortForm();
}

// Whatever kind of entity the source holds, the copy gets a `ContainerBlueprintEntity`. Adding a
// component to the copy leaves the source alone, but a value changed inside a shared holder shows
// in both.
ContainerBlueprintWorld::ContainerBlueprintWorld(const IContainerBlueprintWorld& other) {
    for (const auto& entity : other.GetEntities()) {
        _entities.push_back(std::make_shared<ContainerBlueprintEntity>(entity->GetComponents()));
    }
}

// The copy is finished before `_entities` is replaced, so a throw while copying leaves this world
// as it was.
ContainerBlueprintWorld& ContainerBlueprintWorld::operator=(const ContainerBlueprintWorld& other) {
    if (this != &other) _entities = ContainerBlueprintWorld(other)._entities;
    return *this;
}

void ContainerBlueprintWorldAsset::Describe(Fields<ContainerBlueprintWorldAsset>& fields) {
    fields("_entities", &ContainerBlueprintWorldAsset::_entities).ShortForm();
}

ServiceBlueprintWorld::ServiceBlueprintWorld(IProviderBlueprintWorldDefault* providerBlueprintWorldDefault)
    : _providerBlueprintWorldDefault(providerBlueprintWorldDefault) {}

// Null clears the current blueprint, and the next use falls back on the default.
void ServiceBlueprintWorld::SetupContainerBlueprintWorld(
    std::shared_ptr<IContainerBlueprintWorld> blueprint) {
    _containerBlueprintWorld = std::move(blueprint);
}

void ServiceBlueprintWorld::BuildWorld(EcsWorld& world) {
    GetOreCreateBlueprintWorld()->BuildWorld(world);
}

std::shared_ptr<IContainerBlueprintWorld> ServiceBlueprintWorld::GetOreCreateBlueprintWorld() {
    if (!_containerBlueprintWorld) {
        if (!_providerBlueprintWorldDefault) throw std::logic_error("No world blueprint was set up");
        // Kept from here on: a default that the provider is given later goes unnoticed until a
        // null blueprint is set up.
        _containerBlueprintWorld =
            std::make_shared<ContainerBlueprintWorld>(_providerBlueprintWorldDefault->GetWorldDefault());
    }
    return _containerBlueprintWorld;
}

}  // namespace jigsaw::inline ecs
