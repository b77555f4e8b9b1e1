#include "puzzle/shuffle/tray_orders.hpp"

#include <algorithm>

#include "app/support/random_selection.hpp"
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

/// Takes the islands beyond `countKept` apart, in their order, and gives their pieces in a random order.
Pieces Dissolve(std::vector<Pieces>& islands, std::size_t countKept) {
    Pieces loose;
    for (std::size_t index = countKept; index < islands.size(); ++index) Append(loose, islands[index]);
    islands.resize(std::min(islands.size(), countKept));
    Shuffle(loose);
    return loose;
}

/// Orders the pieces from `next` on, depth first. A failure leaves them as they were.
bool SeparateNeighbours(Pieces& items, Pieces::iterator next) {
    if (next == items.end()) return true;
    for (auto candidate = next; candidate != items.end(); ++candidate) {
        const Pieces& neighbours = candidate->Get<ComponentPuzzleNeighbours>().Neighbours;
        if (next != items.begin() && Contains(neighbours, next[-1])) continue;
        std::rotate(next, candidate, candidate + 1);
        if (SeparateNeighbours(items, next + 1)) return true;
        std::rotate(next, next + 1, candidate + 1);
    }
    return false;
}

}  // namespace

bool ShuffleByGroup(Pieces& items, std::span<const ConfigSortByGroup> entries, IServicePuzzleGroup& groups) {
    const int count = static_cast<int>(items.size());
    const auto entry = std::ranges::find_if(entries, [&](auto& each) { return Contains(each.size, count); });
    if (entry == entries.end() || entry->puzzlesInGroup < 1) return false;

    Pieces lostItems;
    std::vector<Pieces> islands;
    groups.CreateGroups(items, *entry, lostItems, islands);
    Shuffle(islands);
    const float share = static_cast<float>(entry->puzzleInGroupPercent) / 100;
    const int target =
        CeilToInt(share * static_cast<float>(count) / static_cast<float>(entry->puzzlesInGroup));
    const bool dissolving = std::ssize(islands) - target >= 1;
    // The pieces that fit no island are drawn before those of the islands taken apart.
    if (dissolving) Shuffle(lostItems);
    const Pieces loose = dissolving ? Dissolve(islands, std::max(target, 0)) : Pieces();

    // First what fits no island, then each island with as many loose pieces after it, while they last.
    items = std::move(lostItems);
    auto nextLoose = loose.begin();
    for (int index = 0; const Pieces& island : islands) {
        for (const EcsEntity& piece : island) piece.Set(ComponentPuzzleShuffleGroupIndex{index});
        ++index;
        Append(items, island);
        const auto end = std::ranges::next(nextLoose, entry->puzzlesInGroup, loose.end());
        items.insert(items.end(), std::exchange(nextLoose, end), end);
    }
    items.insert(items.end(), nextLoose, loose.end());
    return true;
}

bool ShufflePuzzleNotMatch(Pieces& items) {
    Shuffle(items);
    return SeparateNeighbours(items, items.begin());
}

}  // namespace jigsaw::inline puzzle
