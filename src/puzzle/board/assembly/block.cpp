/*
 * Decides when a group is fixed in its place, fixes it, and answers with a blink and a sound. At
 * the start a rule is chosen from the settings and stored on the level, and a check is requested
 * for each group. Later, merges, landings and turns request further checks; one system consumes
 * them, applies the rule, marks the pieces and raises an event that the blink and the sound
 * follow. Apart from this, a group that the player leaves near its place under free movement is
 * pulled onto it.
 */
#include "puzzle/board/assembly/block.hpp"

#include <algorithm>
#include <set>
#include <vector>

#include "ecs/input/pointer.hpp"
#include "ecs/world/bind_systems.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/atlas/atlas.hpp"
#include "puzzle/atlas/grid_strategies.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/connect.hpp"
#include "puzzle/board/assembly/feedback.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "puzzle/play/level.hpp"
#include "services/audio_localization/audio/key_audio.hpp"

namespace jigsaw::inline puzzle {
namespace {

/// Any frame piece in place fixes its group.
class StrategyBlockAllBorderGroups final : public IStrategyBlockGroup {
public:
    explicit StrategyBlockAllBorderGroups(
        std::shared_ptr<const IStrategyAdjacentIndexes> strategyAdjacentIndexes)
        : _strategyAdjacentIndexes(std::move(strategyAdjacentIndexes)) {}

    // Both conditions must hold for the same piece: an inner piece in place, or a frame piece out
    // of place, fixes nothing. A group without pieces gives false.
    bool ShouldBlockGroup(std::span<const EcsEntity> listGroup, double tolerancePositions) const override {
        return std::ranges::any_of(listGroup, [&](const EcsEntity& piece) {
            return ExtensionsCore::IsAbsoluteBindPosition(piece, tolerancePositions) &&
                   _strategyAdjacentIndexes->IsBorderPuzzle(piece.Get<ComponentPuzzleIndex>().index);
        });
    }

private:
    std::shared_ptr<const IStrategyAdjacentIndexes> _strategyAdjacentIndexes;
};

/// Fixes only a group that could lie nowhere else: one with a corner, or with three sides of the frame.
class StrategyBlockBorderCornersGroups final : public IStrategyBlockGroup {
public:
    static constexpr int MinCrossCount = 3;

    StrategyBlockBorderCornersGroups(std::shared_ptr<const IStrategyAdjacentIndexes> strategyAdjacentIndexes,
                                     std::shared_ptr<const IModelAtlasLevel> modelAtlasLevel)
        : _strategyAdjacentIndexes(std::move(strategyAdjacentIndexes)),
          _modelAtlasLevel(std::move(modelAtlasLevel)) {
        _borderCrossing.reserve(4);
    }

    // Counts the different sides of the frame on which the group has a piece in place. With 4
    // columns and 3 rows, pieces 4, 1 and 7 in place cover left, bottom and right, which makes
    // three and fixes the group.
    bool ShouldBlockGroup(std::span<const EcsEntity> listGroup, double tolerancePositions) const override {
        const int columns = _modelAtlasLevel->SizePuzzle().x;
        // The buffer is a member that outlives the call, so sides found for the previous group
        // have to be wiped first.
        _borderCrossing.assign(4, false);
        int crossed = 0;
        for (const EcsEntity& piece : listGroup) {
            if (!ExtensionsCore::IsAbsoluteBindPosition(piece, tolerancePositions)) continue;
            const int index = piece.Get<ComponentPuzzleIndex>().index;
            // One such piece in place settles the matter at once, whatever number of sides has
            // been counted so far.
            if (_strategyAdjacentIndexes->IsLockedBorderPuzzle(index)) return true;
            if (!_strategyAdjacentIndexes->IsBorderPuzzle(index)) continue;
            const int side = GetBorderIndex(index, columns);
            // A side counts once, so a long run of pieces along a single edge still gives 1.
            if (_borderCrossing[side]) continue;
            _borderCrossing[side] = true;
            if (++crossed >= MinCrossCount) return true;
        }
        return false;
    }

private:
    /// Left, bottom, right, top.
    static int GetBorderIndex(int index, int columns) {
        // Indexes run row by row from the bottom left. With 4 columns, 4 gives left, 2 bottom, 7
        // right and 9 top. The index must already be known to lie on the border: the inner piece 5
        // would also come out as top.
        const int column = index % columns;
        if (column == 0) return 0;
        if (index < columns) return 1;
        return column == columns - 1 ? 2 : 3;
    }

    std::shared_ptr<const IStrategyAdjacentIndexes> _strategyAdjacentIndexes;
    std::shared_ptr<const IModelAtlasLevel> _modelAtlasLevel;
    /// Which sides of the frame the group covers, refilled at each look.
    mutable std::vector<bool> _borderCrossing;
};

using Tolerance = double ComponentLevelTolerancePositions::*;

// The caller picks the tolerance by member pointer: fixing a group uses `tolerancePositionMove`,
// pulling it into place uses `tolerancePositionBlock`. A level that carries no rule gives false.
bool ShouldBlock(EcsWorld& world, const IModelGroupPuzzles& group, Tolerance tolerance) {
    const EcsEntity level = FindLevel(world);
    const auto* rule = level.TryGet<ComponentLevelStrategyBlockGroup>();
    return rule && rule->StrategyBlockGroup->ShouldBlockGroup(
                       group.GetPuzzles(), level.Get<ComponentLevelTolerancePositions>().*tolerance);
}

/// Asks for a check of each group, once. If any check belongs to the set-up, all count as such.
void PublishBlockChecks(EcsWorld& world, const std::set<int>& bufferGroups, bool isInitial) {
    // The ids come as a set, so five pieces of one group that land together lead to one request.
    // Because the flag is shared, a group that the player completes in the same frame as a set-up
    // merge is fixed without blink or sound.
    if (bufferGroups.empty()) return;
    const IContainerPuzzlesGroups* groups = FindGroups(world);
    if (!groups) return;
    for (const int id : bufferGroups)
        world.Publish(RequestTryBlockGroup{groups->GetGroupOrEmpty(id), isInitial});
}

// Reads the setting once, on awake, and stores the finished rule on the level; a setting changed
// afterwards does not alter that rule.
class InitializerLevelGroupStrategy final : public IEcsInitializer {
public:
    InitializerLevelGroupStrategy(EcsWorld& world, IProviderValue<ConfigScreenGame>& configGameSettings)
        : _world(world), _config(configGameSettings) {}

    void OnAwake() override {
        const EcsEntity level = FindLevel(_world);
        if (!level) return;
        // The rule is built from the atlas. Without one the level keeps no rule, and ShouldBlock
        // then answers false for its groups.
        if (!level.Has<ComponentLevelAtlas>()) {
            return RirEreruv::Exception(
                "Couldn't update system, entityLevel doesn't have ComponentLevelAtlas");
        }
        level.Set(
            ComponentLevelStrategyBlockGroup{MakeRule(level.Get<ComponentLevelAtlas>().ModelAtlasLevel)});
    }

private:
    std::shared_ptr<IStrategyBlockGroup> MakeRule(
        const std::shared_ptr<const IModelAtlasLevel>& atlas) const {
        // With the setting on, a lone edge piece in place is enough to fix its group. With it off,
        // that piece stays loose until its group has a corner or a third side in place.
        if (_config.Value().fixingSingleFrameFragments) {
            return std::make_shared<StrategyBlockAllBorderGroups>(atlas->StrategyAdjacentIndexes());
        }
        return std::make_shared<StrategyBlockBorderCornersGroups>(atlas->StrategyAdjacentIndexes(), atlas);
    }

    EcsWorld& _world;
    IProviderValue<ConfigScreenGame>& _config;
};

// Covers groups that already lie in place when the level opens, for which no merge or landing need
// follow. The checks are marked initial, so fixing these groups stays silent.
class InitializerPuzzleBlock final : public IEcsInitializer {
public:
    explicit InitializerPuzzleBlock(EcsWorld& world) : _world(world) {}

    void OnAwake() override {
        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;
        for (const GroupPuzzles& group : groups->GetGroups())
            _world.Publish(RequestTryBlockGroup{group, true});
    }

private:
    EcsWorld& _world;
};

// Collects the groups that merged or landed, by id, so that one that did both is checked once.
class SystemPuzzleBlockOnMove final : public IEcsSystem {
public:
    explicit SystemPuzzleBlockOnMove(EcsWorld& world)
        : _world(world), _aligned(world.Filter().With<SignalPuzzleAlignedOnAssembly>()) {}

    void OnUpdate(float) override {
        _bufferGroups.clear();
        bool isInitial = false;
        for (const auto& merge : _world.Scheduled<EventGroupsMerged>()) {
            _bufferGroups.insert(merge.GroupId);
            isInitial |= merge.InitialMerge;
        }
        for (const EcsEntity piece : _aligned) {
            _bufferGroups.insert(piece.Get<ComponentPuzzleGroup>().group);
            isInitial |= piece.Has<SignalPuzzleAlignedInitially>();
        }
        PublishBlockChecks(_world, _bufferGroups, isInitial);
    }

private:
    EcsWorld& _world;
    EcsFilter _aligned;
    std::set<int> _bufferGroups;
};

// The counterpart for turns: the groups come from the turned pieces, and the set-up flag is
// carried by the signal itself.
class SystemPuzzleBlockOnRotate final : public IEcsSystem {
public:
    explicit SystemPuzzleBlockOnRotate(EcsWorld& world)
        : _world(world), _turned(world.Filter().With<SignalSyncedPuzzleRotation>()) {}

    void OnUpdate(float) override {
        _bufferGroups.clear();
        bool isInitial = false;
        for (const EcsEntity piece : _turned) {
            _bufferGroups.insert(piece.Get<ComponentPuzzleGroup>().group);
            isInitial |= piece.Get<SignalSyncedPuzzleRotation>().Initial;
        }
        PublishBlockChecks(_world, _bufferGroups, isInitial);
    }

private:
    EcsWorld& _world;
    EcsFilter _turned;
    std::set<int> _bufferGroups;
};

// The one place here where groups become blocked. Nothing in it lifts the block again, so a group
// that has been fixed stays so as far as these systems go.
class SystemBlockGroup final : public IEcsSystem {
public:
    explicit SystemBlockGroup(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& [group, isInitial] : _world.Consume<RequestTryBlockGroup>()) {
            // A blocked group goes through again for the sake of the pieces that have joined it.
            if (!group->Blocked() &&
                !ShouldBlock(_world, *group, &ComponentLevelTolerancePositions::tolerancePositionMove)) {
                continue;
            }
            // Losing `MarkerInputTarget` goes with being blocked. It is done for all pieces of the
            // group, old and new, since setting and removing the same markers again changes
            // nothing.
            for (const EcsEntity& piece : group->GetPuzzles()) {
                piece.Set<ComponentPuzzleBlocked>();
                piece.Remove<MarkerInputTarget>();
            }
            // The event marks the change from free to blocked, so a second request for the same
            // group, or a piece joining it later, raises no further event. The flag is set first,
            // so that those who receive the event find the group blocked.
            if (!group->Blocked()) {
                group->SetBlocked(true);
                _world.Raise(EventGroupBlocked{group, isInitial});
            }
        }
    }

private:
    EcsWorld& _world;
};

class SystemAnimateBlinkOnBlock final : public IEcsSystem {
public:
    explicit SystemAnimateBlinkOnBlock(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& [group, isInitial] : _world.Scheduled<EventGroupBlocked>()) {
            // Groups that were fixed during set-up do not blink.
            if (isInitial) continue;
            for (const EcsEntity& piece : group->GetPuzzles()) _world.Publish(RequestAnimateBlink{piece});
        }
    }

private:
    EcsWorld& _world;
};

/// With free movement, pulls a group that the player left near the place where it would be fixed onto it.
class SystemAlignToBlock final : public IEcsSystem {
public:
    explicit SystemAlignToBlock(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        // Leaves before looking for the board in the many frames where no group has come to rest.
        if (_world.Scheduled<EventAlignGroupCompleted>().IsEmpty() &&
            _world.Scheduled<EventPuzzleGroupRotationCompleted>().IsEmpty())
            return;
        const EcsEntity board = FindAssembly(_world);
        // While groups align to the grid there is no pull; this is for free movement only.
        if (!board || !FindGroups(_world) || board.Get<MarkerAssembly>().ActiveAlignOnGrid) return;
        for (const auto& event : _world.Scheduled<EventAlignGroupCompleted>())
            TryPull(event.ModelGroupPuzzles, event.FromInput);
        for (const auto& event : _world.Scheduled<EventPuzzleGroupRotationCompleted>())
            TryPull(event.ModelGroupPuzzles, event.FromInput);
    }

private:
    // Only asks for the slide and fixes nothing; the group is blocked when a later check finds it
    // in place.
    void TryPull(const GroupPuzzles& group, bool fromInput) {
        // A pull is not a move from input, so its landing does not start another one. RequestPull
        // marks the group, so a second event for it in this frame, or a pull already requested
        // towards a neighbour, ends here.
        if (!fromInput || group->Blocked() || group->RequestedAlign()) return;
        if (!ShouldBlock(_world, *group, &ComponentLevelTolerancePositions::tolerancePositionBlock)) return;
        // Both rules answer false for a group without pieces, so a first piece exists at this
        // point.
        const EcsEntity first = group->GetFirst();
        // The whole group slides by the distance its first piece is off: a piece that belongs at
        // (300, 200) and lies at (296, 203) gives (4, -3).
        RequestPull(group, ExtensionsCore::GetBindPosition(first) - GetPositionAssembly(first), false);
    }

    EcsWorld& _world;
};

class SystemAudioOnBlock final : public IEcsSystem {
public:
    explicit SystemAudioOnBlock(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        // The sound is requested once for each fixed group, not for each piece as the blink is.
        for (const auto& event : _world.Published<EventGroupBlocked>()) {
            if (!event.InitialBlock) _world.Publish(RequestPlayAudio{KeyAudio::s_puzzle_match_r});
        }
    }

private:
    EcsWorld& _world;
};

}  // namespace

// The classes hold no references to each other and meet only through the world's requests, events
// and components. Without SystemBlockGroup among them, the checks would be published with nothing
// here to consume them.
void InstallerSystemsPuzzleBlock::InstallBindings(Container& container) {
    BindSystems<InitializerLevelGroupStrategy, InitializerPuzzleBlock, SystemPuzzleBlockOnMove,
                SystemPuzzleBlockOnRotate, SystemBlockGroup, SystemAnimateBlinkOnBlock, SystemAlignToBlock,
                SystemAudioOnBlock>(container);
}

}  // namespace jigsaw::inline puzzle
