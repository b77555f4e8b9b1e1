/*
 * Works out which entities match a chain of terms. Each `Narrow` steps to a child in a tree of
 * shared states, so equal chains use one entity list. Every read goes through `Seek`, which
 * rebuilds a stale list with `Refresh` and then skips entities destroyed since, so counting,
 * testing and iterating agree.
 */
#include "engine/entity/filter.hpp"

#include <algorithm>
#include <bit>

#include "engine/entity/world.hpp"

namespace jigsaw::inline engine {

using ecs_detail::EntityId;
using ecs_detail::FilterState;
using ecs_detail::SlotSet;

void EcsFilter::Narrow(const ecs_detail::ComponentType& type, bool isExcluded) {
    SlotSet& slots = _world->Store(type).Slots();
    // The order of terms matters: requiring A then B ends in another node than B then A, with a
    // list of its own.
    for (const auto& state : _state->narrower) {
        if (state->slots == &slots && state->isExcluded == isExcluded) {
            _state = state.get();
            return;
        }
    }
    _state = _state->narrower.emplace_back(std::make_unique<FilterState>(_state, &slots, isExcluded)).get();

    // The root's term is the set of all entities. It matters only to a filter that requires nothing else.
    bool requiresComponent = false;
    // The walk reaches the root last, when the flag has already taken in every other term.
    for (FilterState* term = _state; term; term = term->parent) {
        if (term->parent || !requiresComponent) term->slots->AddReader(*_state);
        requiresComponent |= !term->isExcluded;
    }
}

void EcsFilter::Refresh(const EcsWorld& world) const {
    _state->isStale = false;
    _state->entities.clear();
    for (std::size_t index = 0; index < world._entities.WordCount(); ++index) {
        std::uint64_t word = world._entities.PresentWord(index);
        for (const FilterState* term = _state; term && word; term = term->parent) {
            const std::uint64_t slots = term->slots->CommittedWord(index);
            // From word 1110, a required set 0110 leaves 0110, and an excluded set 0100 then
            // leaves 0010, which is bit 1.
            word &= term->isExcluded ? ~slots : slots;
        }
        for (; word; word &= word - 1) {
            const auto slot = static_cast<std::uint32_t>(index * SlotSet::WordBits + std::countr_zero(word));
            _state->entities.push_back({slot, world._serials[slot]});
        }
    }
    // The scan goes by slot, but a reused slot holds a later entity: slot 0 with serial 9 comes
    // before slot 1 with serial 2 until this sort.
    if (!std::ranges::is_sorted(_state->entities, {}, &EntityId::serial)) {
        std::ranges::sort(_state->entities, {}, &EntityId::serial);
    }
}

const EntityId* EcsFilter::Seek(std::size_t& position) const {
    const EcsWorld* world = _world.Get();
    if (!world) return nullptr;
    if (_state->isStale) Refresh(*world);
    for (; position < _state->entities.size(); ++position) {
        if (world->Contains(_state->entities[position])) return &_state->entities[position];
    }
    return nullptr;
}

bool EcsFilter::IsEmpty() const {
    std::size_t position = 0;
    return !Seek(position);
}

int EcsFilter::Count() const {
    int count = 0;
    for (std::size_t position = 0; Seek(position); ++position) ++count;
    return count;
}

EcsEntity EcsFilter::First() const {
    std::size_t position = 0;
    const EntityId* id = Seek(position);
    return id ? EcsEntity(_world, *id) : EcsEntity();
}

std::vector<EcsEntity> EcsFilter::ToVector() const {
    std::vector<EcsEntity> entities;
    for (EcsEntity entity : *this) entities.push_back(std::move(entity));
    return entities;
}

EcsFilter::Iterator EcsFilter::begin() const {
    return Iterator(*this);
}

EcsFilter::Iterator::Iterator(const EcsFilter& filter) : _filter(&filter) {
    ++*this;
}

EcsFilter::Iterator& EcsFilter::Iterator::operator++() {
    const EntityId* id = _filter->Seek(_next);
    // The id is copied because the pointer leads into the shared list, which a refresh rewrites.
    // An empty id has serial 0, which ends the loop.
    _current = id ? *id : EntityId{};
    ++_next;
    return *this;
}

}  // namespace jigsaw::inline engine
