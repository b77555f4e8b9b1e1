/*
 * Signals that the puzzle is complete once all its pieces hang together in one group. The check
 * runs only in updates that find a published progress change.
 */
#include "features/game/puzzle_complete.hpp"

#include "ecs/world/bind_systems.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/level/level.hpp"
#include "puzzle/state/progress.hpp"

namespace jigsaw::inline features {
namespace {

class SystemPuzzleCompleted final : public IEcsSystem {
public:
    explicit SystemPuzzleCompleted(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        if (_world.Published<EventStateProgressChanged>().IsEmpty()) return;
        const IContainerPuzzlesGroups* container = FindGroups(_world);
        const EcsEntity level = container ? FindLevel(_world) : EcsEntity();
        if (!level) return;

        const std::vector<GroupPuzzles>& groups = container->GetGroups();
        // Both tests are needed: a single group may still lack pieces, as with 40 joined out of
        // 100.
        if (groups.size() == 1 &&
            groups[0]->Count() == level.Get<ComponentLevelCountPuzzles>().CountPuzzles) {
            level.Set<SignalPuzzleComplete>();
        }
    }

private:
    EcsWorld& _world;
};

}  // namespace

void InstallerSystemsPuzzleComplete::Install(Container& container) {
    // The cleanup comes first, so a signal lasts until the next update and is gone before the
    // check runs again.
    BindSystems<SystemCleanup<SignalPuzzleComplete>, SystemPuzzleCompleted>(container);
}

}  // namespace jigsaw::inline features
