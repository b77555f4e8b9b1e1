/*
 * Runs the two tray shuffles on small grids of linked pieces and judges them by the resulting
 * order and the components left on the pieces. Cut builds a grid in the fixture's world, a test
 * shuffles a copy of that list, and the untouched list shows that no piece was lost or doubled.
 * Clusters are recovered from the group index on the pieces and checked against the neighbours
 * that the grid gave.
 */
#include "puzzle/shuffle/tray_orders.hpp"

#include <algorithm>
#include <map>

#include "engine/core/random.hpp"
#include "engine/entity/world.hpp"
#include "puzzle/spawn/create_pieces.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using Pieces = std::vector<EcsEntity>;

bool Fit(EcsEntity a, EcsEntity b) {
    return std::ranges::count(a.Get<ComponentPuzzleNeighbours>().Neighbours, b) == 1;
}

// Floods the cluster in place: the pieces before reached are known to hang together, and each
// visited one pulls its neighbours in front of that mark. If the walk catches up with the mark
// early, the rest has no link to the first piece. Needs at least one piece, and takes a copy
// because it reorders.
bool AreConnected(Pieces pieces) {
    auto reached = pieces.begin() + 1;
    for (auto each = pieces.begin(); each != reached; ++each) {
        reached = std::partition(reached, pieces.end(), [&](EcsEntity other) { return Fit(*each, other); });
    }
    return reached == pieces.end();
}

class TrayOrders : public RuntimeTest {
protected:
    // The fixture is built anew for every test, so each starts from the same random sequence
    // whatever ran before.
    TrayOrders() { EngineRandom() = RandomGenerator(7); }

    Pieces Cut(int columns, int rows) {
        return CreatePuzzles(world, std::vector<ModelPuzzleCellRaw>(columns * rows),
                             StrategyAdjacentIndexesGrid({.sizeGrid{columns, rows}}));
    }

    EcsWorld world;
    ServicePuzzleGroup groups;
};

TEST_F(TrayOrders, ByGroupKeepsTheConfiguredNumberOfConnectedClustersSideBySide) {
    struct Case {
        int side, percent, size, clusters;
    };
    // The expected count is rounded up: 100 pieces in fours make 25 clusters, and half of those,
    // 12.5, gives 13. A size above the 16 pieces or a negative percentage leaves no cluster, yet
    // the shuffle still succeeds.
    for (const auto [side, percent, size, clusters] : {Case{4, 25, 2, 2},
                                                       {8, 40, 3, 9},
                                                       {10, 50, 4, 13},
                                                       {20, 50, 4, 50},
                                                       {4, 50, 17, 0},
                                                       {4, -5, 2, 0}}) {
        SCOPED_TRACE(side);
        const Pieces pieces = Cut(side, side);
        Pieces tray = pieces;
        ASSERT_TRUE(ShuffleByGroup(tray, {{{{side * side}, percent, size}}}, groups));
        EXPECT_TRUE(std::ranges::is_permutation(tray, pieces));

        std::map<int, Pieces> found;
        for (const EcsEntity& piece : tray) {
            if (const auto* group = piece.TryGet<ComponentPuzzleShuffleGroupIndex>()) {
                // Filled in tray order, so finding the cluster as one run in the tray proves that
                // its pieces lie side by side.
                found[group->Value].push_back(piece);
            }
        }
        EXPECT_EQ(std::ssize(found), clusters);
        for (const auto& [index, cluster] : found) {
            EXPECT_EQ(std::ssize(cluster), size);
            EXPECT_TRUE(AreConnected(cluster));
            EXPECT_FALSE(std::ranges::search(tray, cluster).empty());
        }
    }
}

TEST_F(TrayOrders, ByGroupDeclinesWithoutAUsableEntry) {
    Pieces tray = Cut(4, 4);
    // The entry is for 36 pieces and the tray has 16.
    EXPECT_FALSE(ShuffleByGroup(tray, {{{{36}, 50, 4}}}, groups));
    EXPECT_FALSE(ShuffleByGroup(tray, {{{{16}, 50, 0}}}, groups));
    EXPECT_EQ(tray.size(), 16u);
}

TEST_F(TrayOrders, ByGroupPutsFirstThePiecesLeftOutForTheClustersToComeOutEven) {
    // 10 pieces in clusters of 4: the first 2 by index stay out before any cluster is made, and with every
    // cluster kept the tray begins with what fits none, in index order.
    const Pieces ten = Cut(5, 2);
    Pieces tray = ten;
    ASSERT_TRUE(ShuffleByGroup(tray, {{{{10}, 100, 4}}}, groups));
    EXPECT_TRUE(std::ranges::is_permutation(tray, ten));
    EXPECT_EQ(tray[0], ten[0]);
    EXPECT_EQ(tray[1], ten[1]);
    EXPECT_FALSE(tray[0].Has<ComponentPuzzleShuffleGroupIndex>());
    for (const EcsEntity& piece : ten) {
        const auto& shuffled = piece.Get<ComponentPuzzleShuffledNeighbours>().Neighbours;
        EXPECT_TRUE(std::ranges::is_permutation(shuffled, piece.Get<ComponentPuzzleNeighbours>().Neighbours));
    }

    // Clusters larger than the puzzle: no piece is in one, and the order is that of the indices.
    const Pieces four = Cut(2, 2);
    tray = four;
    ASSERT_TRUE(ShuffleByGroup(tray, {{{{4}, 50, 5}}}, groups));
    EXPECT_EQ(tray, four);
}

TEST_F(TrayOrders, NotMatchSeparatesAllNeighboursOrGivesUpWithEveryPiece) {
    for (const int side : {2, 3, 3, 3, 4, 20}) {
        const Pieces pieces = Cut(side, side);
        Pieces tray = pieces;
        // In a 2 by 2 grid only the two diagonal pairs do not fit, while a row of four needs three
        // such pairs. The repeated 3 tries several orders, as the random sequence moves on.
        const bool isPossible = side > 2;
        EXPECT_EQ(ShufflePuzzleNotMatch(tray), isPossible);
        EXPECT_TRUE(std::ranges::is_permutation(tray, pieces));
        EXPECT_EQ(std::ranges::adjacent_find(tray, Fit) == tray.end(), isPossible);
    }
}

}  // namespace
}  // namespace jigsaw
