// What the back button and the button that leads home have in common.
#pragma once

#include "engine/entity/world.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"

namespace jigsaw::inline features {

/// Shows the window's component of that id if the context has the marker, and hides it otherwise. Gives it if
/// it is shown.
template <class Marker, class T>
T* ShowIfContextHas(WindowWidgets& window, ConfigIdComponent configId) {
    T* component = window.GetLayoutComponent<T>(configId.id);
    if (!component) return nullptr;

    const bool isWanted = window.ViewModel() && window.ViewModel()->Context()->HasComponent<Marker>();
    component->hiddenByDefault = !isWanted;
    component->ShowHide(isWanted, {.data = {.immediately = true}}).Forget();
    return isWanted ? component : nullptr;
}

/// Publishes one request in each frame in which an entity has all the components.
template <class Request, class... Components>
class SystemRequestOn final : public IEcsSystem {
public:
    explicit SystemRequestOn(EcsWorld& world)
        : _world(world), _causes(world.Filter().With<Components...>()) {}

    void OnUpdate(float) override {
        if (!_causes.IsEmpty()) _world.Publish(Request{});
    }

private:
    EcsWorld& _world;
    EcsFilter _causes;
};

/// Publishes one request for each entity that has all the components.
template <class Request, class... Components>
class SystemRequestForEach final : public IEcsSystem {
public:
    explicit SystemRequestForEach(EcsWorld& world)
        : _world(world), _causes(world.Filter().With<Components...>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity cause : _causes) {
            (void)cause;
            _world.Publish(Request{});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _causes;
};

}  // namespace jigsaw::inline features
