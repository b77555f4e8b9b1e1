// The groups of joined pieces. Every piece is in exactly one; groups grow by merging and never split.
#pragma once

#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/entity/entity.hpp"

namespace jigsaw::inline puzzle {

struct ConfigScreenGame;
struct GroupBindPositionBounds;

/// Pieces that move, turn and are drawn as one. A group that another has absorbed lives on, without pieces,
/// for whoever still holds it.
class IModelGroupPuzzles {
public:
    virtual ~IModelGroupPuzzles() = default;

    /// From the request for an align until that align completes.
    bool RequestedAlign = false;
    /// Fixed in its place.
    bool Blocked = false;

    /// The index of the piece that the group began with.
    int IdGroup() const { return _idGroup; }
    int Count() const { return static_cast<int>(_listEntities.size()); }
    /// How many pieces are drawn beneath it.
    int IndexSort() const { return _indexSort; }
    const std::vector<EcsEntity>& GetPuzzles() const { return _listEntities; }
    /// None when it has no pieces.
    EcsEntity GetFirst() const { return _listEntities.empty() ? EcsEntity() : _listEntities.front(); }
    /// The box around its pieces' own places in the picture, whatever the rotation.
    GroupBindPositionBounds GetBindPositions() const;
    /// True only for the group that a failed lookup gives.
    bool IsEmpty() const { return _idGroup == IdEmpty; }

    float GetRotationEuler() const { return _rotationEuler; }
    void SetRotationEuler(float value) { _rotationEuler = value; }

protected:
    static constexpr int IdEmpty = -1;

    explicit IModelGroupPuzzles(int idGroup) : _idGroup(idGroup) {}

    std::vector<EcsEntity> _listEntities;
    float _rotationEuler = 0;
    int _idGroup;
    int _indexSort = 0;
};

/// A group as its registry sees it.
class ModelGroupPuzzles final : public IModelGroupPuzzles {
public:
    explicit ModelGroupPuzzles(int idGroup = IdEmpty) : IModelGroupPuzzles(idGroup) {}

    /// The group takes on the piece's rotation.
    void Add(EcsEntity entityPuzzle);
    void Clear() { _listEntities.clear(); }
    /// Also writes it to the pieces, with which it is saved.
    void SetIndexSort(int indexSort);
};

/// Never null where the board hands one out.
using GroupPuzzles = std::shared_ptr<IModelGroupPuzzles>;

/// The groups of a level. The lists that it gives are live: they change with the next merge or sort.
class IContainerPuzzlesGroups {
public:
    virtual ~IContainerPuzzlesGroups() = default;

    /// None for an unknown index.
    virtual EcsEntity GetPuzzleByIndex(int indexPuzzle) const = 0;
    /// The ids of the groups that hold exactly one piece.
    virtual const std::set<int>& GetGroupsSingle() const = 0;
    /// In drawing order, bottom first.
    virtual const std::vector<GroupPuzzles>& GetGroups() const = 0;
    virtual GroupPuzzles GetGroupOrEmpty(int indexGroup) const = 0;
    GroupPuzzles GetGroup(EcsEntity entityPuzzle) const;
    const std::vector<EcsEntity>& GetPuzzlesInGroup(int indexGroup) const;
    const std::vector<EcsEntity>& GetPuzzlesInGroup(EcsEntity entityPuzzle) const;

    virtual void SetGroupAsLastSibling(int indexGroup) = 0;
    /// Blocked groups go to the bottom and, if so configured, larger ones beneath smaller ones.
    virtual void SortGroups() = 0;
    /// For restoring a saved order, before `SortGroups`. An unknown id makes a new, empty group.
    virtual void SetGroupIndexSort(int groupId, int indexSort) = 0;

    /// For the merge alone, which also tells the pieces of their new group.
    virtual void MovePuzzlesToGroup(int indexGroupFrom, int indexGroupTo) = 0;
};

class ContainerPuzzlesGroups final : public IContainerPuzzlesGroups {
public:
    explicit ContainerPuzzlesGroups(IProviderValue<ConfigScreenGame>& configScreenGame)
        : _configScreenGame(configScreenGame) {}

    EcsEntity GetPuzzleByIndex(int indexPuzzle) const override;
    const std::set<int>& GetGroupsSingle() const override { return _setGroupsSingle; }
    const std::vector<GroupPuzzles>& GetGroups() const override { return _listGroups; }
    GroupPuzzles GetGroupOrEmpty(int indexGroup) const override;

    void SetGroupAsLastSibling(int indexGroup) override;
    void SortGroups() override;
    void SetGroupIndexSort(int groupId, int indexSort) override;

    void MovePuzzlesToGroup(int indexGroupFrom, int indexGroupTo) override;
    void AddPuzzle(int indexGroup, EcsEntity entityPuzzle);

private:
    ModelGroupPuzzles& GetOrCreate(int indexGroup);
    void UpdateIndexSort();

    IProviderValue<ConfigScreenGame>& _configScreenGame;
    std::unordered_map<int, std::shared_ptr<ModelGroupPuzzles>> _mapGroups;
    std::unordered_map<int, EcsEntity> _mapPuzzlesIndexes;
    std::set<int> _setGroupsSingle;
    std::vector<GroupPuzzles> _listGroups;
    GroupPuzzles _empty = std::make_shared<ModelGroupPuzzles>();
};

struct MarkerContainerPuzzlesGroups {};

struct ComponentContainerPuzzlesGroups {
    std::shared_ptr<IContainerPuzzlesGroups> ContainerPuzzlesGroups;
};

/// On a piece whose group holds two or more.
struct ComponentPuzzleGrouped {};

/// On the level entity, in the frame in which one group holds every piece.
struct SignalPuzzleComplete {};

/// The world's groups. Logs their absence and gives null.
IContainerPuzzlesGroups* FindGroups(EcsWorld& world);

}  // namespace jigsaw::inline puzzle
