// Blocking: a group that belongs to the frame and lies in its own place is fixed there for good.
#pragma once

#include <memory>
#include <span>

#include "engine/di/installer.hpp"
#include "puzzle/board/assembly/groups.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

/// The rule for which groups are fixed.
class IStrategyBlockGroup {
public:
    virtual ~IStrategyBlockGroup() = default;

    virtual bool ShouldBlockGroup(std::span<const EcsEntity> listGroup, double tolerancePositions) const = 0;
};

struct ComponentLevelStrategyBlockGroup {
    std::shared_ptr<const IStrategyBlockGroup> StrategyBlockGroup;
};

struct ComponentPuzzleBlocked {};

struct RequestTryBlockGroup {
    GroupPuzzles Group;
    /// The level is being set up; the player did nothing.
    bool InitialBlock = false;
};

/// Not raised again for pieces that join a blocked group.
struct EventGroupBlocked {
    GroupPuzzles Group;
    bool InitialBlock = false;
};

struct InstallerSystemsPuzzleBlock : FeatureInstaller<InstallerSystemsPuzzleBlock> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
