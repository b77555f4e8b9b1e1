#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/owner.hpp"

namespace jigsaw::inline engine {

class EcsWorld;

/// A member of a world. It is made for that world, which owns it; its tasks and callbacks end with it.
class IEcsInitializer : public Owner {
public:
    /// The world whose systems group it was added to; null before that.
    EcsWorld* World() const { return _world; }

    /// Called once, in the world's first update.
    virtual void OnAwake() {}
    /// Called when the world ends, while its entities still exist.
    virtual void Dispose() {}

private:
    friend class EcsSystemsGroup;

    EcsWorld* _world = nullptr;
};

class IEcsSystem : public IEcsInitializer {
public:
    virtual void OnUpdate(float deltaTime) = 0;
    /// Whether it also updates while its world is held, as one that keeps a screen laid out does.
    virtual bool UpdatesWhileHeld() const { return false; }
};

/// The members of a world. They awaken, and the systems update, in the order in which they were added.
class EcsSystemsGroup {
public:
    explicit EcsSystemsGroup(EcsWorld& world) : _world(world) {}

    EcsWorld& World() const { return _world; }

    void AddInitializer(std::shared_ptr<IEcsInitializer> initializer);
    /// Does nothing for a system that the group already holds.
    void AddSystem(std::shared_ptr<IEcsSystem> system);

private:
    friend class EcsWorld;

    /// Held, only the systems that update while held do, and only once every member has awakened.
    void Update(float deltaTime, bool held);
    void Dispose();

    EcsWorld& _world;
    std::vector<std::shared_ptr<IEcsInitializer>> _members;
    std::vector<IEcsSystem*> _systems;
    std::size_t _countAwake = 0;
};

}  // namespace jigsaw::inline engine
