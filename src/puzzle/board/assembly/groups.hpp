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

    /// The index of the piece that the group began with.
    virtual int IdGroup() const = 0;
    /// From the request for an align until that align completes.
    virtual bool RequestedAlign() const = 0;
    virtual void SetRequestedAlign(bool value) = 0;
    virtual int Count() const = 0;
    /// How many pieces are drawn beneath it.
    virtual int IndexSort() const = 0;
    /// Fixed in its place.
    virtual bool Blocked() const = 0;
    virtual void SetBlocked(bool value) = 0;
    /// Live: it changes with the next merge.
    virtual const std::vector<EcsEntity>& GetPuzzles() const = 0;
    /// The box around its pieces' own places in the picture, whatever the rotation.
    virtual GroupBindPositionBounds GetBindPositions() const = 0;
    /// True only for the one group that a failed lookup gives.
    virtual bool IsEmpty() const = 0;
    virtual float GetRotationEuler() const = 0;
    virtual void SetRotationEuler(float value) = 0;

    /// None when it has no pieces.
    EcsEntity GetFirst() const { return GetPuzzles().empty() ? EcsEntity() : GetPuzzles().front(); }
};

/// A group as its registry sees it; groups are equal and ordered by id.
class ModelGroupPuzzles final : public IModelGroupPuzzles {
public:
    /// The group that lookups give when they find none, shared by every registry: id -1, no pieces.
    static const std::shared_ptr<ModelGroupPuzzles> Empty;

    explicit ModelGroupPuzzles(int idGroup) : _idGroup(idGroup) {}

    int IdGroup() const override { return _idGroup; }
    bool RequestedAlign() const override { return _requestedAlign; }
    void SetRequestedAlign(bool value) override { _requestedAlign = value; }
    int Count() const override { return static_cast<int>(_listEntities.size()); }
    int IndexSort() const override { return _indexSort; }
    bool Blocked() const override { return _blocked; }
    void SetBlocked(bool value) override { _blocked = value; }
    const std::vector<EcsEntity>& GetPuzzles() const override { return _listEntities; }
    GroupBindPositionBounds GetBindPositions() const override;
    bool IsEmpty() const override { return this == Empty.get(); }
    float GetRotationEuler() const override { return _rotationEuler; }
    void SetRotationEuler(float value) override { _rotationEuler = value; }

    /// The group takes on the piece's rotation.
    void Add(EcsEntity entityPuzzle);
    void AddRange(const std::vector<EcsEntity>& entitiesPuzzles);
    /// Rotation, flags and place in the drawing stay.
    void Clear() { _listEntities.clear(); }
    /// Also writes it to the pieces, with which it is saved.
    void SetIndexSort(int indexSort);

    int CompareTo(const ModelGroupPuzzles& other) const {
        return _idGroup < other._idGroup ? -1 : _idGroup > other._idGroup;
    }
    /// False for none.
    bool Equals(const ModelGroupPuzzles* other) const { return other && other->_idGroup == _idGroup; }

private:
    std::vector<EcsEntity> _listEntities;
    float _rotationEuler = 0;
    int _idGroup;
    bool _requestedAlign = false;
    int _indexSort = 0;
    bool _blocked = false;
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

    // For the groups' own initializer and merge alone; the merge also tells the pieces of their new group.
    /// Forgets every group, not the pieces by index.
    virtual void Clear() = 0;
    virtual void MovePuzzlesToGroup(int indexGroupFrom, int indexGroupTo) = 0;
    virtual void AddPuzzle(int indexGroup, EcsEntity entityPuzzle) = 0;

    /// Blocked groups go to the bottom and, if so configured, larger ones beneath smaller ones.
    virtual void SortGroups() = 0;
    /// For restoring a saved order, before `SortGroups`. An unknown id makes a new, empty group.
    virtual void SetGroupIndexSort(int groupId, int indexSort) = 0;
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
    void Clear() override;
    void MovePuzzlesToGroup(int indexGroupFrom, int indexGroupTo) override;
    void AddPuzzle(int indexGroup, EcsEntity entityPuzzle) override;
    void SortGroups() override;
    void SetGroupIndexSort(int groupId, int indexSort) override;

private:
    ModelGroupPuzzles& GetOrCreate(int indexGroup);
    void UpdateIndexSort();

    IProviderValue<ConfigScreenGame>& _configScreenGame;
    std::unordered_map<int, std::shared_ptr<ModelGroupPuzzles>> _mapGroups;
    std::unordered_map<int, EcsEntity> _mapPuzzlesIndexes;
    std::set<int> _setGroupsSingle;
    std::vector<GroupPuzzles> _listGroups;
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
