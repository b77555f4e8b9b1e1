// The starting content of a world, as data. Made in code or loaded as an asset.
#pragma once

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
class ContainerBlueprintComponent final : public IContainerBlueprintComponent {
public:
    explicit ContainerBlueprintComponent(T value = {}) : _component(std::move(value)) {}

    static void Describe(Fields<ContainerBlueprintComponent>& fields) {
        fields("component", &ContainerBlueprintComponent::_component);
    }

    void SetComponent(T component) { _component = std::move(component); }
    const T& GetComponent() const { return _component; }

    /// A value of the type that the entity has already is overwritten.
    void ApplyToEntity(const EcsEntity& entity) const override { entity.Set(_component); }

private:
    T _component;
};

/// One entity to be: the component values that it will carry, in order.
class IContainerBlueprintEntity {
public:
    using Components = std::vector<std::shared_ptr<IContainerBlueprintComponent>>;

    virtual ~IContainerBlueprintEntity() = default;

    /// A new entity with every value, in order. A value that throws stops the build there.
    virtual void BuildEntity(EcsWorld& world) const = 0;

    /// Appends. Of a type that is set twice, `GetComponent` gives the first value and the entity gets the
    /// last.
    template <class T>
    IContainerBlueprintEntity& SetComponent(T component = {}) {
        AddComponent(std::make_shared<ContainerBlueprintComponent<T>>(std::move(component)));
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

    virtual const Components& GetComponents() const = 0;

protected:
    virtual void AddComponent(std::shared_ptr<IContainerBlueprintComponent> component) = 0;

private:
    template <class T>
    const T* Find() const {
        for (const auto& each : GetComponents()) {
            if (auto* found = dynamic_cast<const ContainerBlueprintComponent<T>*>(each.get()))
                return &found->GetComponent();
        }
        return nullptr;
    }
};

/// A copy has a list of its own, and shares the component values.
class ContainerBlueprintEntity final : public IContainerBlueprintEntity {
public:
    static void Describe(Fields<ContainerBlueprintEntity>& fields);

    ContainerBlueprintEntity() = default;
    explicit ContainerBlueprintEntity(Components components) : components(std::move(components)) {}

    void BuildEntity(EcsWorld& world) const override;
    const Components& GetComponents() const override { return components; }

    Components components;

protected:
    void AddComponent(std::shared_ptr<IContainerBlueprintComponent> component) override {
        components.push_back(std::move(component));
    }
};

/// The same, as an asset of its own.
class ContainerBlueprintEntityAsset final : public IContainerBlueprintEntity {
public:
    static void Describe(Fields<ContainerBlueprintEntityAsset>& fields);

    void BuildEntity(EcsWorld& world) const override;
    const Components& GetComponents() const override { return _containers; }

protected:
    void AddComponent(std::shared_ptr<IContainerBlueprintComponent> component) override {
        _containers.push_back(std::move(component));
    }

private:
    Components _containers;
};

/// The starting entities of a world, in the order in which they are made.
class IContainerBlueprintWorld {
public:
    using Entities = std::vector<std::shared_ptr<IContainerBlueprintEntity>>;

    virtual ~IContainerBlueprintWorld() = default;

    virtual const Entities& GetEntities() const = 0;
    /// Every entity in order. What a failing value has left built stays in the world.
    void BuildWorld(EcsWorld& world) const {
        for (const auto& entity : GetEntities()) entity->BuildEntity(world);
    }
    virtual void AddEntity(std::shared_ptr<IContainerBlueprintEntity> entity) = 0;

    /// The first that has one, or null.
    template <class T>
    IContainerBlueprintEntity* FindEntityWith() const {
        for (const auto& entity : GetEntities()) {
            if (entity->HasComponent<T>()) return entity.get();
        }
        return nullptr;
    }
};

class ContainerBlueprintWorld final : public IContainerBlueprintWorld {
public:
    static void Describe(Fields<ContainerBlueprintWorld>& fields);

    ContainerBlueprintWorld() = default;
    explicit ContainerBlueprintWorld(Entities entities) : _entities(std::move(entities)) {}
    /// Entities of its own over the source's component values.
    explicit ContainerBlueprintWorld(const IContainerBlueprintWorld& other);
    ContainerBlueprintWorld(const ContainerBlueprintWorld& other)
        : ContainerBlueprintWorld(static_cast<const IContainerBlueprintWorld&>(other)) {}
    ContainerBlueprintWorld& operator=(const ContainerBlueprintWorld& other);
    ContainerBlueprintWorld(ContainerBlueprintWorld&&) noexcept = default;
    ContainerBlueprintWorld& operator=(ContainerBlueprintWorld&&) noexcept = default;

    const Entities& GetEntities() const override { return _entities; }
    void AddEntity(std::shared_ptr<IContainerBlueprintEntity> entity) override {
        _entities.push_back(std::move(entity));
    }

    /// `world.AddEntity().SetComponent<MarkerLevel>().SetComponent(config)`.
    IContainerBlueprintEntity& AddEntity() {
        auto entity = std::make_shared<ContainerBlueprintEntity>();
        AddEntity(entity);
        return *entity;
    }

private:
    Entities _entities;
};

/// The same, as an asset of its own.
class ContainerBlueprintWorldAsset final : public IContainerBlueprintWorld {
public:
    static void Describe(Fields<ContainerBlueprintWorldAsset>& fields);

    const Entities& GetEntities() const override { return _entities; }
    void AddEntity(std::shared_ptr<IContainerBlueprintEntity> entity) override {
        _entities.push_back(std::move(entity));
    }

private:
    Entities _entities;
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

    virtual void SetupContainerBlueprintWorld(std::shared_ptr<IContainerBlueprintWorld> blueprint) = 0;
    virtual void BuildWorld(EcsWorld& world) = 0;
    /// Throws std::logic_error when none was set up and there is no default.
    virtual std::shared_ptr<IContainerBlueprintWorld> GetOreCreateBlueprintWorld() = 0;
};

class ServiceBlueprintWorld final : public Owner, public IServiceBlueprintWorld {
public:
    explicit ServiceBlueprintWorld(IProviderBlueprintWorldDefault* providerBlueprintWorldDefault);

    void SetupContainerBlueprintWorld(std::shared_ptr<IContainerBlueprintWorld> blueprint) override;
    void BuildWorld(EcsWorld& world) override;
    std::shared_ptr<IContainerBlueprintWorld> GetOreCreateBlueprintWorld() override;

private:
    IProviderBlueprintWorldDefault* _providerBlueprintWorldDefault;
    std::shared_ptr<IContainerBlueprintWorld> _containerBlueprintWorld;
};

}  // namespace jigsaw::inline ecs
