/*
 * Keeps the registry of groups and their drawing order. A map by id and an ordered list share the
 * same group objects, and a set holds the ids of single pieces, so a change of membership has to
 * keep all three in step. Drawing numbers are derived from the list's order and are renewed by
 * sorting or by bringing a group to the top, not by adding or merging. A merge here leaves the
 * group number on the pieces as it was; the caller has to update it.
 */
#include "puzzle/board/assembly/groups.hpp"

#include <algorithm>
#include <tuple>

#include "engine/entity/world.hpp"
#include "puzzle/atlas/grid_strategies.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "puzzle/play/find_single.hpp"

namespace jigsaw::inline puzzle {

const std::shared_ptr<ModelGroupPuzzles> ModelGroupPuzzles::Empty = std::make_shared<ModelGroupPuzzles>(-1);

GroupBindPositionBounds ModelGroupPuzzles::GetBindPositions() const {
    // The maximum starts at 0, which suits places that are not negative. Places (1, 2) and (3, 1)
    // give a box from (1, 1) to (3, 2). Without pieces the minimum stays infinite.
    GroupBindPositionBounds bounds{.PosMin = {Infinity, Infinity}, .PosMax = {0, 0}};
    for (const EcsEntity& piece : _listEntities) {
        const Vector2 place = ExtensionsCore::GetBindPosition(piece);
        bounds = {Min(bounds.PosMin, place), Max(bounds.PosMax, place)};
    }
    return bounds;
}

void ModelGroupPuzzles::Add(EcsEntity entityPuzzle) {
    // The last piece added decides, so pieces should be turned alike before they are joined.
    _rotationEuler = entityPuzzle.GetOrDefault<ComponentPuzzleRotation>().rotation;
    _listEntities.push_back(std::move(entityPuzzle));
}

void ModelGroupPuzzles::AddRange(const std::vector<EcsEntity>& entitiesPuzzles) {
    for (const EcsEntity& piece : entitiesPuzzles) Add(piece);
}

void ModelGroupPuzzles::SetIndexSort(int indexSort) {
    _indexSort = indexSort;
    for (const EcsEntity& piece : _listEntities) piece.Set(ComponentPuzzleIndexSort{indexSort});
}

GroupPuzzles IContainerPuzzlesGroups::GetGroup(EcsEntity entityPuzzle) const {
    // Relies on the number that the piece carries, which is out of date between a move and the
    // marking that follows it.
    return GetGroupOrEmpty(entityPuzzle.Get<ComponentPuzzleGroup>().group);
}

const std::vector<EcsEntity>& IContainerPuzzlesGroups::GetPuzzlesInGroup(int indexGroup) const {
    return GetGroupOrEmpty(indexGroup)->GetPuzzles();
}

const std::vector<EcsEntity>& IContainerPuzzlesGroups::GetPuzzlesInGroup(EcsEntity entityPuzzle) const {
    // The pointer from GetGroup is temporary; the list stays valid because the registry, or the
    // static empty group, still owns it.
    return GetGroup(std::move(entityPuzzle))->GetPuzzles();
}

EcsEntity ContainerPuzzlesGroups::GetPuzzleByIndex(int indexPuzzle) const {
    const auto found = _mapPuzzlesIndexes.find(indexPuzzle);
    return found == _mapPuzzlesIndexes.end() ? EcsEntity() : found->second;
}

GroupPuzzles ContainerPuzzlesGroups::GetGroupOrEmpty(int indexGroup) const {
    const auto found = _mapGroups.find(indexGroup);
    return found == _mapGroups.end() ? GroupPuzzles(ModelGroupPuzzles::Empty) : found->second;
}

void ContainerPuzzlesGroups::SetGroupAsLastSibling(int indexGroup) {
    const auto found = std::ranges::find(_listGroups, indexGroup, &IModelGroupPuzzles::IdGroup);
    if (found == _listGroups.end()) return;
    // Shifts the later groups down by one and keeps their order: bringing b to the top of a, b, c,
    // d gives a, c, d, b.
    std::rotate(found, found + 1, _listGroups.end());
    UpdateIndexSort();
}

void ContainerPuzzlesGroups::SortGroups() {
    const bool byCount = _configScreenGame.Value().groupsSortByCountPuzzles;
    std::ranges::stable_sort(_listGroups, {}, [byCount](const GroupPuzzles& group) {
        // False sorts before true, so blocked groups come first, and the negated count puts 5
        // pieces before 1. The old drawing number settles what is left.
        return std::tuple(!group->Blocked(), byCount ? -group->Count() : 0, group->IndexSort());
    });
    UpdateIndexSort();
}

void ContainerPuzzlesGroups::SetGroupIndexSort(int groupId, int indexSort) {
    GetOrCreate(groupId).SetIndexSort(indexSort);
}

void ContainerPuzzlesGroups::Clear() {
    _mapGroups.clear();
    _listGroups.clear();
    _setGroupsSingle.clear();
}

void ContainerPuzzlesGroups::MovePuzzlesToGroup(int indexGroupFrom, int indexGroupTo) {
    // Otherwise the group would append its own list to itself and then be cleared and erased.
    if (indexGroupFrom == indexGroupTo) return;
    const auto found = _mapGroups.find(indexGroupFrom);
    if (found == _mapGroups.end()) return;
    // A copy of the pointer keeps the group alive after it is erased from the map and the list
    // below.
    const std::shared_ptr<ModelGroupPuzzles> source = found->second;

    ModelGroupPuzzles& target = GetOrCreate(indexGroupTo);
    target.AddRange(source->GetPuzzles());
    source->Clear();
    // Erased by id, not by the iterator, which GetOrCreate may have invalidated by inserting the
    // target.
    _mapGroups.erase(indexGroupFrom);
    std::erase(_listGroups, source);
    _setGroupsSingle.erase(indexGroupFrom);
    if (target.Count() > 1) _setGroupsSingle.erase(indexGroupTo);
}

void ContainerPuzzlesGroups::AddPuzzle(int indexGroup, EcsEntity entityPuzzle) {
    // Must come before the entity is moved into the group.
    _mapPuzzlesIndexes[entityPuzzle.Get<ComponentPuzzleIndex>().index] = entityPuzzle;
    ModelGroupPuzzles& group = GetOrCreate(indexGroup);
    group.Add(std::move(entityPuzzle));
    if (group.Count() == 1) {
        _setGroupsSingle.insert(indexGroup);
    } else {
        _setGroupsSingle.erase(indexGroup);
    }
}

ModelGroupPuzzles& ContainerPuzzlesGroups::GetOrCreate(int indexGroup) {
    // An unknown id inserts a null pointer, filled at once below. The new group joins the end of
    // the list, which is the top.
    std::shared_ptr<ModelGroupPuzzles>& group = _mapGroups[indexGroup];
    if (!group) {
        group = std::make_shared<ModelGroupPuzzles>(indexGroup);
        _listGroups.push_back(group);
    }
    return *group;
}

void ContainerPuzzlesGroups::UpdateIndexSort() {
    int countBeneath = 0;
    for (const GroupPuzzles& group : _listGroups) {
        // Goes through the map because the list's interface cannot set the number. Groups of 3, 1
        // and 2 pieces get 0, 3 and 4.
        _mapGroups.at(group->IdGroup())->SetIndexSort(countBeneath);
        countBeneath += group->Count();
    }
}

IContainerPuzzlesGroups* FindGroups(EcsWorld& world) {
    const EcsEntity entity =
        FindSingle(world.Filter().With<MarkerContainerPuzzlesGroups>(), "entityContainerGroups");
    // The pointer is borrowed: the component keeps ownership, so it should not outlive that
    // entity.
    return entity ? entity.Get<ComponentContainerPuzzlesGroups>().ContainerPuzzlesGroups.get() : nullptr;
}

}  // namespace jigsaw::inline puzzle
