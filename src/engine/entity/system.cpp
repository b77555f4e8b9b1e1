/*
 * Drives a world's members from awakening to disposal. `Update` awakens those still waiting and
 * then runs the systems, committing the world after each call so that the next one's filters see
 * the changes. A system sits in two lists: `_members` shares its ownership, and `_systems` gives
 * the update order.
 */
#include "engine/entity/system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/entity/world.hpp"

namespace jigsaw::inline engine {

void EcsSystemsGroup::AddInitializer(std::shared_ptr<IEcsInitializer> initializer) {
    initializer->_world = &_world;
    _members.push_back(std::move(initializer));
}

void EcsSystemsGroup::AddSystem(std::shared_ptr<IEcsSystem> system) {
    if (std::ranges::find(_systems, system.get()) != _systems.end()) return;
    system->_world = &_world;
    _systems.push_back(system.get());
    _members.push_back(std::move(system));
}

void EcsSystemsGroup::Update(float deltaTime, bool held) {
    if (held && _countAwake < _members.size()) return;
    while (_countAwake < _members.size() && !_world.IsDisposed()) {
        // The count moves on before the call, so a member that throws is not awakened twice. The
        // size is read anew each time, so a member added by `OnAwake` awakens in this same update.
        _members[_countAwake++]->OnAwake();
        _world.Commit();
    }
    // A system that is added from here on has not awakened, and waits for the next update.
    for (std::size_t i = 0, count = _systems.size(); i < count && !_world.IsDisposed(); ++i) {
        if (held && !_systems[i]->UpdatesWhileHeld()) continue;
        _systems[i]->OnUpdate(deltaTime);
        _world.Commit();
    }
}

void EcsSystemsGroup::Dispose() {
    // The local copies keep the members alive to the end, and anything added during disposal does
    // not disturb these loops.
    const auto members = std::exchange(_members, {});
    const auto systems = std::exchange(_systems, {});
    const auto dispose = [this](IEcsInitializer& member) {
        _world.Commit();
        Guarded([&] { member.Dispose(); });
    };

    // Systems first: they use what the initialisers have set up.
    for (IEcsSystem* system : systems) dispose(*system);
    for (const auto& member : members) {
        if (std::ranges::find(systems, member.get()) == systems.end()) dispose(*member);
    }
    // Lifetimes end in a pass of their own, so none ends while another member has yet to be
    // disposed.
    for (const auto& member : members) member->EndLifetime();
}

}  // namespace jigsaw::inline engine
