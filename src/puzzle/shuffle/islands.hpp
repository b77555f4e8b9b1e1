#pragma once

#include <memory>
#include <vector>

#include "engine/entity/entity.hpp"

namespace jigsaw::inline puzzle {

struct ConfigSortByGroup;

/// One island. Its list is borrowed from the list pool, and `Dispose` gives it back.
struct ModelEntityGroup {
    explicit ModelEntityGroup(const std::vector<EcsEntity>& entities);

    void Dispose();

    std::shared_ptr<std::vector<EcsEntity>> Entities;
};

/// Tiles the picture with randomly shaped clusters ("islands") of pieces that fit together, all of the
/// entry's size. It is greedy: it avoids walling in pieces that could no longer make a cluster, and what is
/// left over all the same is lost.
class IServicePuzzleGroup {
public:
    virtual ~IServicePuzzleGroup() = default;

    /// Also gives each piece its `ComponentPuzzleShuffledNeighbours`. The entry's size is at least 1.
    virtual void CreateGroups(const std::vector<EcsEntity>& list, const ConfigSortByGroup& entry,
                              std::vector<EcsEntity>& lostItems,
                              std::vector<ModelEntityGroup>& islandsList) = 0;
};

class ServicePuzzleGroup final : public IServicePuzzleGroup {
public:
    void CreateGroups(const std::vector<EcsEntity>& list, const ConfigSortByGroup& entry,
                      std::vector<EcsEntity>& lostItems, std::vector<ModelEntityGroup>& islandsList) override;

private:
    /// How many pieces can go into islands in the current run.
    int _targetUseItems = 0;
};

}  // namespace jigsaw::inline puzzle
