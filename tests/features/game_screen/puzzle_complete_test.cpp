// The completion check, on a world of its own whose groups the test lays out.
#include "features/game_screen/puzzle_complete.hpp"

#include <vector>

#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/play/level.hpp"
#include "support/progress_world_test.hpp"

namespace jigsaw {
namespace {

/// Groups of the sizes given, of pieces made for them.
class Groups final : public IContainerPuzzlesGroups {
public:
    // Numbers the groups 0, 1, 2 by the count already added. The pieces are bare entities, since
    // the cases here differ only in how many groups there are and how many pieces each one holds.
    Groups(EcsWorld& world, const std::vector<int>& sizes) {
        for (const int size : sizes) {
            auto group = std::make_shared<ModelGroupPuzzles>(static_cast<int>(_groups.size()));
            for (int i = 0; i < size; ++i) group->Add(world.CreateEntity());
            _groups.push_back(group);
        }
    }

    // GetGroups hands out what the constructor built. The other queries give an empty answer and
    // the changing calls do nothing, so the layout stays fixed for the whole case.
    EcsEntity GetPuzzleByIndex(int) const override { return {}; }
    const std::set<int>& GetGroupsSingle() const override { return _single; }
    const std::vector<GroupPuzzles>& GetGroups() const override { return _groups; }
    GroupPuzzles GetGroupOrEmpty(int) const override { return ModelGroupPuzzles::Empty; }
    void SetGroupAsLastSibling(int) override {}
    void Clear() override {}
    void MovePuzzlesToGroup(int, int) override {}
    void AddPuzzle(int, EcsEntity) override {}
    void SortGroups() override {}
    void SetGroupIndexSort(int, int) override {}

private:
    std::set<int> _single;
    std::vector<GroupPuzzles> _groups;
};

class PuzzleComplete : public ProgressWorldTest {
protected:
    // Builds a new world holding one level with its piece count and one container of groups, and
    // points level at the new entity, which Signalled then asks. The setup lambda captures groups
    // and countPuzzles by reference, so it must run before Start returns.
    void Start(std::vector<int> groups, int countPuzzles) {
        StartWorld([](Container& container) { InstallerSystemsPuzzleComplete::Install(container); },
                   [&](EcsWorld& world) {
                       level = world.CreateEntity(MarkerLevel{}, ComponentLevelCountPuzzles{countPuzzles});
                       world.CreateEntity(
                           MarkerContainerPuzzlesGroups{},
                           ComponentContainerPuzzlesGroups{std::make_shared<Groups>(world, groups)});
                   });
    }

    bool Signalled() const { return level.Has<SignalPuzzleComplete>(); }

    EcsEntity level;
};

TEST_F(PuzzleComplete, OnlyAProgressChangeWithOneGroupOfEveryPieceSignalsAndForOneFrame) {
    struct Case {
        std::vector<int> groups;
        int countPuzzles;
        bool complete;
    };
    // Four pieces are wanted each time: {4} is complete, {3, 1} has all four but in two groups,
    // and {3} is one group that lacks a piece.
    for (const auto& [groups, countPuzzles, complete] : {
             Case{{4}, 4, true},
             Case{{3, 1}, 4, false},
             Case{{3}, 4, false},
         }) {
        Start(groups, countPuzzles);
        Frames(2);
        EXPECT_FALSE(Signalled()) << "no progress has changed yet";
        // Raised as the progress system does, and seen in the frame after.
        world->Raise(EventStateProgressChanged{At(0.9f), At(1)});
        Frames(2);
        EXPECT_EQ(Signalled(), complete) << groups.size() << " groups of " << countPuzzles;
        Frames(1);
        EXPECT_FALSE(Signalled()) << "a signal lives one frame";
    }
}

}  // namespace
}  // namespace jigsaw
