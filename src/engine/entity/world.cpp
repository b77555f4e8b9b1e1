/*
 * Ticks the world and keeps the books on its entities. An entity is a slot plus a serial number;
 * creating or destroying one changes slot sets whose changes reach the filters at the next commit.
 * An update commits first and then runs the systems, and a disposal requested meanwhile is put off
 * until that update has unwound.
 */
#include "engine/entity/world.hpp"

namespace jigsaw::inline engine {

using ecs_detail::ComponentStore;

EcsWorld::EcsWorld() {
    _entities.AddReader(_allEntities);
}

EcsWorld::~EcsWorld() {
    Dispose();
}

void EcsWorld::Update(float deltaTime) {
    Update(deltaTime, /*held*/ false);
}

void EcsWorld::UpdateHeld(float deltaTime) {
    Update(deltaTime, /*held*/ true);
}

void EcsWorld::Update(float deltaTime, bool held) {
    if (_isDisposed || _isUpdating) return;
    const auto keepAlive = weak_from_this().lock();
    // Runs on an exception too, so the flag can't stay set. `keepAlive` is declared earlier and
    // thus released later, which keeps a shared world alive through the tear-down.
    const Finally finish([this] {
        _isUpdating = false;
        if (_isDisposed) TearDown();
    });

    _isUpdating = true;
    Commit();
    _systems.Update(deltaTime, held);
}

void EcsWorld::CleanupUpdate() {
    if (_isUpdating) return;
    for (std::size_t i = 0; i < _channels.size(); ++i) _channels[i]->EndFrame();
}

void EcsWorld::CommitChanges() {
    for (ecs_detail::SlotSet* slots : _changed) slots->Commit();
    _changed.clear();
    // Reversed because `NewEntity` takes from the back: slots retired as 3, 5 are appended as 5,
    // 3, and 3 is reused first.
    _freeSlots.insert(_freeSlots.end(), _retiredSlots.rbegin(), _retiredSlots.rend());
    _retiredSlots.clear();
}

void EcsWorld::Dispose() {
    if (std::exchange(_isDisposed, true)) return;
    if (!_isUpdating) TearDown();
}

void EcsWorld::TearDown() {
    const auto keepAlive = weak_from_this().lock();
    _systems.Dispose();
    EndLifetime();
    for (const auto& store : _stores) store->RemoveAll();
    OnDisposed();
}

EcsFilter EcsWorld::Filter() {
    return EcsFilter(this, _allEntities);
}

ComponentStore& EcsWorld::Store(const ecs_detail::ComponentType& type) {
    if (ComponentStore* store = FindStore(type)) return *store;
    if (type.index >= _storeByType.size()) _storeByType.resize(type.index + 1);
    _storeByType[type.index] = _stores.emplace_back(std::make_unique<ComponentStore>(type, _changed)).get();
    return *_stores.back();
}

void EcsWorld::AddChannel(std::size_t index, ecs_detail::Channel* adopted) {
    _channels.emplace_back(adopted);
    if (index >= _channelByType.size()) _channelByType.resize(index + 1);
    _channelByType[index] = adopted;
}

EcsEntity EcsWorld::NewEntity() {
    if (_freeSlots.empty()) {
        _freeSlots.push_back(static_cast<std::uint32_t>(_serials.size()));
        _serials.push_back(0);
    }
    // Serials start at 1, which leaves 0 to mark a vacant slot. If slot 0 held serial 1 and is
    // reused with serial 2, an old id {0, 1} fails `Contains`.
    const ecs_detail::EntityId id{_freeSlots.back(), ++_lastSerial};
    _freeSlots.pop_back();
    _serials[id.slot] = id.serial;
    _entities.Insert(id.slot);
    return EcsEntity(this, id);
}

void EcsWorld::DestroyEntity(std::uint32_t slot) {
    // Cleared first, so that component destructors run below already find the entity gone.
    _serials[slot] = 0;
    _entities.Erase(slot);
    // By index: a component's destructor may add a store.
    for (std::size_t i = 0; i < _stores.size(); ++i) _stores[i]->Remove(slot);
    _retiredSlots.push_back(slot);
}

}  // namespace jigsaw::inline engine
