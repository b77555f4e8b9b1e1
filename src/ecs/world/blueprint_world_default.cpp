/*
 * Keeps a default world blueprint in a storage, with JSON as its saved form. Saving writes a
 * component holder as its registered type name and its codec's output; loading looks the name up,
 * creates a holder and fills it through the same codec. The provider prefers the stored state and
 * stores its initial value when there is none.
 */
#include "ecs/world/blueprint_world_default.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/reflect/fields.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline ecs {
namespace {

// An entity without holders is written as an empty list, so it survives a reload. Null holders are
// left out.
Json ToJson(const ContainerBlueprintWorld& world) {
    Json entities = Json::Array();
    for (const auto& entity : world.GetEntities()) {
        Json components = Json::Array();
        for (const auto& holder : entity->GetComponents()) {
            if (!holder) continue;
            const IContainerBlueprintComponent& component = *holder;
            // `typeid` on the reference gives the holder's dynamic type, which the registry lookup
            // needs; on the pointer it would give the interface's.
            const TypeInfo* type = FindType(typeid(component));
            if (!type) {
                throw std::logic_error(fmt::format("{} cannot be saved: its type is not registered",
                                                   TypeName(typeid(component))));
            }
            // The codec takes an untyped address, and `dynamic_cast` to a void pointer yields the
            // start of the complete object, not of its interface part.
            components.Add(
                Json::Object({{"type", type->name},
                              {"component", type->codec().ToJson(dynamic_cast<const void*>(&component))}}));
        }
        entities.Add(std::move(components));
    }
    return entities;
}

ContainerBlueprintWorld FromJson(const Json& json) {
    ContainerBlueprintWorld world;
    // Null reads as a world without entities.
    if (json.IsNull()) return world;
    for (const Json& components : json.Items()) {
        const auto entity = std::make_shared<ContainerBlueprintEntity>();
        world.AddEntity(entity);
        for (const Json& each : components.Items()) {
            const std::string& name = each.At("type").AsString();
            const TypeInfo* type = FindType(name);
            // A registered type can still be unfit here: it must be a component holder and be
            // creatable.
            if (!type || !type->Is<IContainerBlueprintComponent>() || !type->create)
                throw JsonError(fmt::format("'{}' is no blueprint component", name));
            std::shared_ptr<IContainerBlueprintComponent> component =
                type->Create<IContainerBlueprintComponent>();
            // Without a "component" entry the holder keeps the value it was created with.
            if (const Json* value = each.Find("component"))
                type->codec().FromJson(*value, dynamic_cast<void*>(component.get()));
            entity->components.push_back(std::move(component));
        }
    }
    return world;
}

}  // namespace

void StateBlueprintWorldDefault::Describe(Fields<StateBlueprintWorldDefault>& fields) {
    fields(
        "world", [](StateBlueprintWorldDefault& state) { return ToJson(state.world); },
        [](StateBlueprintWorldDefault& state, const Json& json) { state.world = FromJson(json); });
}

ContainerBlueprintWorld ProviderBlueprintWorldDefault::GetWorldDefault() {
    if (_storage.SmartState().Has()) return _storage.SmartState().Get().world;
    // From now on the stored blueprint is returned in place of `_valueDefault`.
    _storage.SmartState().Set({_valueDefault});
    return _valueDefault;
}

void ProviderBlueprintWorldDefault::SetWorldDefault(ContainerBlueprintWorld world) {
    _storage.SmartState().Set({std::move(world)});
}

}  // namespace jigsaw::inline ecs

namespace jigsaw::DiExtensions {

void BindProviderBlueprintWorldDefault(Container& container, const IContainerBlueprintWorld& worldDefault) {
    ExtensionsStorageStateEditor::BindStorageStateEditorPreferences<StateBlueprintWorldDefault>(
        container, KeyStorageBlueprintWorld::StateBlueprintWorldDefault);
    // The copy is taken while binding, so entities added to `worldDefault` afterwards do not reach
    // the provider.
    container.Bind<ProviderBlueprintWorldDefault>().As<IProviderBlueprintWorldDefault>().WithArguments(
        ContainerBlueprintWorld(worldDefault));
}

}  // namespace jigsaw::DiExtensions
