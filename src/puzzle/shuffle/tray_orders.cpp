/*
 * Gives the tray its order by one of two logics. The first has islands built, keeps as many as the
 * configured share asks for, and strings them together with the pieces of the others. The second
 * shuffles, then searches with backtracking for an order without fitting neighbours side by side.
 * Both work in place, and on false the list still holds all its pieces.
 */
#include "puzzle/shuffle/tray_orders.hpp"

#include <algorithm>

#include "app/support/random_selection.hpp"
#include "engine/core/pools.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/shuffle/islands.hpp"

namespace jigsaw::inline puzzle {
namespace {

using Pieces = std::vector<EcsEntity>;

bool Contains(const auto& range, const auto& value) {
    return std::ranges::find(range, value) != range.end();
}

void Append(Pieces& to, const Pieces& pieces) {
    to.insert(to.end(), pieces.begin(), pieces.end());
}

/// Takes the islands beyond `countKept` apart, in their order, into `loose`, and gives their pieces a random
/// order there.
void Dissolve(std::vector<ModelEntityGroup>& islands, std::size_t countKept, Pieces& loose) {
    for (std::size_t index = countKept; index < islands.size(); ++index) {
        Append(loose, *islands[index].Entities);
        islands[index].Dispose();
    }
    islands.erase(islands.begin() + static_cast<std::ptrdiff_t>(std::min(islands.size(), countKept)),
                  islands.end());
    ListExtensions::Shuffle(loose);
}

/// Orders the pieces from `next` on, depth first. A failure leaves them as they were.
bool SeparateNeighbours(Pieces& items, Pieces::iterator next) {
    if (next == items.end()) return true;
    for (auto candidate = next; candidate != items.end(); ++candidate) {
        const Pieces& neighbours = candidate->Get<ComponentPuzzleNeighbours>().Neighbours;
        if (next != items.begin() && Contains(neighbours, next[-1])) continue;
        std::rotate(next, candidate, candidate + 1);
        if (SeparateNeighbours(items, next + 1)) return true;
        // Undoes the rotation above exactly: for candidate D, A B C D became D A B C and is now A
        // B C D again, so the loop goes on over an unchanged order.
        std::rotate(next, next + 1, candidate + 1);
    }
    return false;
}

}  // namespace

bool ShuffleByGroup(Pieces& items, std::span<const ConfigSortByGroup> entries, IServicePuzzleGroup& groups) {
    const int count = static_cast<int>(items.size());
    const auto entry = std::ranges::find_if(entries, [&](auto& each) { return Contains(each.size, count); });
    // Refused before anything is moved. Below 1 the group size could not serve as a divisor
    // further on.
    if (entry == entries.end() || entry->puzzlesInGroup < 1) return false;

    const std::shared_ptr<Pieces> lostItems = PoolList<EcsEntity>::Spawn();
    const std::shared_ptr<std::vector<ModelEntityGroup>> modelEntityGroups =
        PoolList<ModelEntityGroup>::Spawn();
    groups.CreateGroups(items, *entry, *lostItems, *modelEntityGroups);
    ListExtensions::Shuffle(*modelEntityGroups);
    const float share = static_cast<float>(entry->puzzleInGroupPercent) / 100;
    // 50 pieces in fours at 50 percent give 6.25, so 7 islands are kept. Of 12 built, 5 are then
    // dissolved into 20 loose pieces.
    const int target =
        CeilToInt(share * static_cast<float>(count) / static_cast<float>(entry->puzzlesInGroup));
    const bool dissolving = std::ssize(*modelEntityGroups) - target >= 1;

    // First what fits no island, then each island with as many pieces of the dissolved ones after it, while
    // they last.
    items.clear();
    if (dissolving) ListExtensions::Shuffle(*lostItems);
    Append(items, *lostItems);
    // The list is used again for the loose pieces; without this the lost ones would enter the tray
    // twice.
    lostItems->clear();
    if (dissolving) Dissolve(*modelEntityGroups, std::max(target, 0), *lostItems);
    auto nextLoose = lostItems->cbegin();
    for (int index = 0; ModelEntityGroup & island : *modelEntityGroups) {
        for (const EcsEntity& piece : *island.Entities) piece.Set(ComponentPuzzleShuffleGroupIndex{index});
        ++index;
        Append(items, *island.Entities);
        island.Dispose();
        // Stops where the loose pieces end: 20 of them last for 5 of 7 islands in fours, and the
        // remaining 2 islands lie side by side.
        const auto end = std::ranges::next(nextLoose, entry->puzzlesInGroup, lostItems->cend());
        items.insert(items.end(), std::exchange(nextLoose, end), end);
    }
    // Something is left when few islands are kept: at 20 percent, 3 of 12 stay and take 12 of the
    // 36 loose pieces, so 24 follow here.
    items.insert(items.end(), nextLoose, lostItems->cend());
    PoolList<EcsEntity>::Recycle(lostItems);
    PoolList<ModelEntityGroup>::Recycle(modelEntityGroups);
    return true;
}

bool ShufflePuzzleNotMatch(Pieces& items) {
    ListExtensions::Shuffle(items);
    // Two pieces that fit each other have no such order, and the result is false.
    return SeparateNeighbours(items, items.begin());
}

}  // namespace jigsaw::inline puzzle
