#include "ecs/world/blueprint_world.hpp"

#include <stdexcept>

#include "engine/entity/world.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ecs {

JIGSAW_TYPE(ContainerBlueprintEntity);
JIGSAW_TYPE(ContainerBlueprintWorld);

void ContainerBlueprintEntity::Describe(Fields<ContainerBlueprintEntity>& fields) {
    fields("components", &ContainerBlueprintEntity::components).ShortForm();
}

void ContainerBlueprintEntity::BuildEntity(EcsWorld& world) const {
    const EcsEntity entity = world.CreateEntity();
    for (const auto& component : components) {
        if (component) component->ApplyToEntity(entity);
    }
}

void ContainerBlueprintWorld::Describe(Fields<ContainerBlueprintWorld>& fields) {
    fields("entities", &ContainerBlueprintWorld::entities).ShortForm();
}

void ContainerBlueprintWorld::BuildWorld(EcsWorld& world) const {
    for (const ContainerBlueprintEntity& entity : entities) entity.BuildEntity(world);
}

ContainerBlueprintEntity& ContainerBlueprintWorld::AddEntity(ContainerBlueprintEntity entity) {
    return entities.emplace_back(std::move(entity));
}

ServiceBlueprintWorld::ServiceBlueprintWorld(IProviderBlueprintWorldDefault* providerBlueprintWorldDefault)
    : _providerBlueprintWorldDefault(providerBlueprintWorldDefault) {}

void ServiceBlueprintWorld::SetupContainerBlueprintWorld(std::shared_ptr<ContainerBlueprintWorld> blueprint) {
    _containerBlueprintWorld = std::move(blueprint);
}

void ServiceBlueprintWorld::BuildWorld(EcsWorld& world) {
    GetOreCreateBlueprintWorld()->BuildWorld(world);
}

std::shared_ptr<ContainerBlueprintWorld> ServiceBlueprintWorld::GetOreCreateBlueprintWorld() {
    if (!_containerBlueprintWorld) {
        if (!_providerBlueprintWorldDefault) throw std::logic_error("No world blueprint was set up");
        _containerBlueprintWorld =
            std::make_shared<ContainerBlueprintWorld>(_providerBlueprintWorldDefault->GetWorldDefault());
    }
    return _containerBlueprintWorld;
}

}  // namespace jigsaw::inline ecs
