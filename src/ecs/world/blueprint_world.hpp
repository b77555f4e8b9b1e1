// The starting content of a world, as data. Made in code or loaded as an asset.
#pragma once

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/entity/entity.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline ecs {

class IContainerBlueprintComponent {
public:
    virtual ~IContainerBlueprintComponent() = default;
    virtual void ApplyToEntity(const EcsEntity& entity) const = 0;
};

/// An asset can name it after `JIGSAW_TYPE(ContainerBlueprintComponent<T>)`.
template <class T>
struct ContainerBlueprintComponent final : IContainerBlueprintComponent {
    explicit ContainerBlueprintComponent(T value = {}) : component(std::move(value)) {}

    static void Describe(Fields<ContainerBlueprintComponent>& fields) {
        fields("component", &ContainerBlueprintComponent::component);
    }

    void ApplyToEntity(const EcsEntity& entity) const override { entity.Set(component); }

    T component;
};

/// A copy has a list of its own, and shares the component values.
struct ContainerBlueprintEntity {
    static void Describe(Fields<ContainerBlueprintEntity>& fields);

    std::vector<std::shared_ptr<IContainerBlueprintComponent>> components;

    void BuildEntity(EcsWorld& world) const;

    /// Appends. Of a type that is set twice, `GetComponent` gives the first value and the entity gets the
    /// last.
    template <class T>
    ContainerBlueprintEntity& SetComponent(T component = {}) {
        components.push_back(std::make_shared<ContainerBlueprintComponent<T>>(std::move(component)));
        return *this;
    }

    template <class T>
    bool HasComponent() const {
        return Find<T>() != nullptr;
    }

    /// A default one when there is none.
    template <class T>
    T GetComponent() const {
        const T* component = Find<T>();
        return component ? *component : T{};
    }

private:
    template <class T>
    const T* Find() const {
        for (const auto& each : components) {
            if (auto* found = dynamic_cast<ContainerBlueprintComponent<T>*>(each.get()))
                return &found->component;
        }
        return nullptr;
    }
};

struct ContainerBlueprintWorld {
    static void Describe(Fields<ContainerBlueprintWorld>& fields);

    std::deque<ContainerBlueprintEntity> entities;

    void BuildWorld(EcsWorld& world) const;

    /// `blueprint.AddEntity().SetComponent<MarkerLevel>().SetComponent(config)`.
    ContainerBlueprintEntity& AddEntity(ContainerBlueprintEntity entity = {});

    /// The first that has one, or null.
    template <class T>
    ContainerBlueprintEntity* FindEntityWith() {
        for (ContainerBlueprintEntity& entity : entities) {
            if (entity.HasComponent<T>()) return &entity;
        }
        return nullptr;
    }
};

class IProviderBlueprintWorldDefault {
public:
    virtual ~IProviderBlueprintWorldDefault() = default;
    virtual ContainerBlueprintWorld GetWorldDefault() = 0;
    virtual void SetWorldDefault(ContainerBlueprintWorld world) = 0;
};

/// Carries a blueprint from the scene that fills it to the one that builds it, any number of times.
class IServiceBlueprintWorld {
public:
    virtual ~IServiceBlueprintWorld() = default;

    virtual void SetupContainerBlueprintWorld(std::shared_ptr<ContainerBlueprintWorld> blueprint) = 0;
    virtual void BuildWorld(EcsWorld& world) = 0;
    /// Throws std::logic_error when none was set up and there is no default.
    virtual std::shared_ptr<ContainerBlueprintWorld> GetOreCreateBlueprintWorld() = 0;
};

class ServiceBlueprintWorld final : public Owner, public IServiceBlueprintWorld {
public:
    explicit ServiceBlueprintWorld(IProviderBlueprintWorldDefault* providerBlueprintWorldDefault);

    void SetupContainerBlueprintWorld(std::shared_ptr<ContainerBlueprintWorld> blueprint) override;
    void BuildWorld(EcsWorld& world) override;
    std::shared_ptr<ContainerBlueprintWorld> GetOreCreateBlueprintWorld() override;

private:
    IProviderBlueprintWorldDefault* _providerBlueprintWorldDefault;
    std::shared_ptr<ContainerBlueprintWorld> _containerBlueprintWorld;
};

}  // namespace jigsaw::inline ecs
