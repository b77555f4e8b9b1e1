/*
 * Cuts a list of pieces into islands of exactly the asked size and a rest of lost ones. The
 * builder sets the remainder aside, then picks a start, grows an island from it depth first
 * through shuffled neighbours, and repeats until no start is left. Before a piece joins, a flood
 * over the free pieces tells whether it would wall in a number that no longer comes out even. An
 * island's pieces are marked used only once it is complete, so a failed try costs nothing but its
 * start.
 */
#include "puzzle/shuffle/islands.hpp"

#include <algorithm>
#include <unordered_map>

#include "app/support/random_selection.hpp"
#include "engine/core/pools.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/shuffle/service_shuffle.hpp"

namespace jigsaw::inline puzzle {

ModelEntityGroup::ModelEntityGroup(const std::vector<EcsEntity>& entities)
    : Entities(PoolList<EcsEntity>::Spawn()) {
    Entities->assign(entities.begin(), entities.end());
}

void ModelEntityGroup::Dispose() {
    if (Entities) PoolList<EcsEntity>::Recycle(Entities);
}

namespace {

/// Works on the pieces' places in the list.
class IslandBuilder {
public:
    IslandBuilder(const std::vector<EcsEntity>& pieces, int size, int targetUseItems,
                  std::vector<EcsEntity>& lostItems, std::vector<ModelEntityGroup>& islands)
        : _pieces(pieces),
          _size(size),
          _targetUseItems(targetUseItems),
          _adjacent(pieces.size()),
          _neighbours(pieces.size()),
          _used(pieces.size()),
          _lostItems(lostItems),
          _islands(islands) {
        std::unordered_map<EcsEntity, int> places;
        for (int place = 0; place < Count(); ++place) places[pieces[place]] = place;
        const auto placesOf = [&](const std::vector<EcsEntity>& entities) {
            std::vector<int> result;
            // Throws when a neighbour is not in the list, so the list has to hold every neighbour
            // of its pieces.
            for (const EcsEntity& entity : entities) result.push_back(places.at(entity));
            return result;
        };
        for (int place = 0; place < Count(); ++place) {
            std::vector<EcsEntity> shuffled = pieces[place].Get<ComponentPuzzleNeighbours>().Neighbours;
            ListExtensions::Shuffle(shuffled);
            _adjacent[place] = placesOf(pieces[place].Get<ComponentPuzzleNeighbours>().Neighbours);
            _neighbours[place] = placesOf(shuffled);
            pieces[place].Set(ComponentPuzzleShuffledNeighbours{std::move(shuffled)});
        }
    }

    void Build() && {
        // The remainder stays out from the start, so that the rest can come out even.
        const int remainder = Count() - _targetUseItems;
        // With 50 pieces in fours, 48 can be used: the first two in the list are lost at once and
        // serve neither as starts nor as filling.
        for (int place = 0; place < remainder; ++place) Take(place, _lostItems);
        for (int place = remainder; place < Count(); ++place) _starts.push_back(place);

        while (!_starts.empty()) BuildIsland();

        for (int place = 0; place < Count(); ++place) {
            if (!_used[place]) Take(place, _lostItems);
        }
        // Each island has exactly the asked size, so the lost can come to that number only when
        // there was no remainder: of 48 pieces in fours, 11 islands leave 4, which become the
        // twelfth.
        if (std::ssize(_lostItems) == _size) {
            _islands.emplace_back(_lostItems);
            _lostItems.clear();
        }
    }

private:
    int Count() const { return static_cast<int>(_pieces.size()); }
    /// Negative when the island has swallowed too much.
    int Missing() const { return _size - static_cast<int>(_island.size()); }

    void Take(int place, std::vector<EcsEntity>& into) {
        _used[place] = true;
        into.push_back(_pieces[place]);
    }

    void BuildIsland() {
        const int start = PickStart();
        // PickStart may have completed the island already. TryCreateIsland would begin again from
        // the start alone and lose that.
        if (Missing() != 0 && !TryCreateIsland(start)) {
            // Only the start is struck off. The piece stays free, and a later island can still
            // take it in.
            std::erase(_starts, start);
            return;
        }
        ModelEntityGroup& island = _islands.emplace_back(std::vector<EcsEntity>());
        for (const int place : _island) Take(place, *island.Entities);
        std::erase_if(_starts, [this](int place) { return _used[place]; });
    }

    /// Drops the starts before the first that walls nothing in. Trying one may already complete the island.
    int PickStart() {
        const int fallback = _starts.front();
        const auto usable = std::ranges::find_if(_starts, [this](int place) {
            // Each trial overwrites the island, so after a match it holds the chosen start and
            // whatever completed it.
            _island = {place};
            return !WillCreateEmptySpace(place) || Missing() == 0;
        });
        const int start = usable == _starts.end() ? fallback : *usable;
        _starts.erase(_starts.begin(), usable);
        return start;
    }

    bool TryCreateIsland(int start) {
        _island = {start};
        std::vector<int> stack{start};
        while (!stack.empty() && Missing() > 0) {
            const int place = stack.back();
            stack.pop_back();
            for (const int neighbour : _neighbours[place]) {
                if (TrySetIslandItem(neighbour)) stack.push_back(neighbour);
                if (Missing() <= 0) break;
            }
        }
        // A completion larger than the gap brings the count below zero, which ends the loop too;
        // only an exact fit is an island.
        return Missing() == 0;
    }

    bool TrySetIslandItem(int place) {
        if (_used[place] || std::ranges::find(_island, place) != _island.end()) return false;
        _island.push_back(place);
        if (!WillCreateEmptySpace(place)) return true;
        // A refusal comes before any completion is added, so the last piece is still the one just
        // tried.
        _island.pop_back();
        return false;
    }

    /// Whether the island's newest piece cuts off free pieces that cannot make whole islands. When those are
    /// just what the island lacks, it takes them instead.
    bool WillCreateEmptySpace(int newest) {
        std::vector<bool> closed = _used;
        for (const int place : _island) closed[place] = true;

        std::vector<int> around;
        std::vector<int> completion;
        bool isDivisible = true;
        // Only regions that touch the newest piece can have been cut off by it. Flood closes what
        // it visits, so a region reached from two neighbours counts once.
        for (const int neighbour : _neighbours[newest]) {
            if (closed[neighbour]) continue;
            const int region = Flood(neighbour, closed, around);
            // What is left of a region after filling the gap must make whole islands. In fours
            // with 2 missing, a region of 6 passes, as 4 remain, and one of 5 does not. A region
            // smaller than the gap gives a negative rest, not zero, and fails too.
            isDivisible = isDivisible && (region - Missing()) % _size == 0;
            if (!isDivisible || !completion.empty()) continue;
            if (region == Missing()) {
                completion = around;
            } else if (region < _size) {
                return true;
            }
        }

        if (!isDivisible) {
            // Several pockets may fill the gap together: with 3 missing, pockets of 1 and 2 each
            // fail the test, yet the island takes both. This is why the loop floods on after a
            // failure.
            if (std::ssize(around) != Missing()) return true;
            completion = around;
        }
        _island.insert(_island.end(), completion.begin(), completion.end());
        return false;
    }

    /// Closes the open region around `from`, depth first through the pieces' neighbours in the picture,
    /// appends it to `reached`, and gives its size.
    int Flood(int from, std::vector<bool>& closed, std::vector<int>& reached) const {
        const std::size_t first = reached.size();
        closed[from] = true;
        reached.push_back(from);
        std::vector<int> stack{from};
        while (!stack.empty()) {
            const int place = stack.back();
            stack.pop_back();
            for (const int neighbour : _adjacent[place]) {
                if (closed[neighbour]) continue;
                closed[neighbour] = true;
                reached.push_back(neighbour);
                stack.push_back(neighbour);
            }
        }
        return static_cast<int>(reached.size() - first);
    }

    const std::vector<EcsEntity>& _pieces;
    int _size;
    int _targetUseItems;
    /// Each piece's neighbours in the picture, and in its shuffled order.
    std::vector<std::vector<int>> _adjacent;
    std::vector<std::vector<int>> _neighbours;
    std::vector<bool> _used;
    std::vector<int> _starts;
    std::vector<int> _island;
    std::vector<EcsEntity>& _lostItems;
    std::vector<ModelEntityGroup>& _islands;
};

}  // namespace

void ServicePuzzleGroup::CreateGroups(const std::vector<EcsEntity>& list, const ConfigSortByGroup& entry,
                                      std::vector<EcsEntity>& lostItems,
                                      std::vector<ModelEntityGroup>& islandsList) {
    const int size = entry.puzzlesInGroup;
    const int count = static_cast<int>(list.size());
    // Needs a size of at least 1 as the divisor; ShuffleByGroup turns smaller entries away
    // beforehand.
    _targetUseItems = count - count % size;
    IslandBuilder(list, size, _targetUseItems, lostItems, islandsList).Build();
}

}  // namespace jigsaw::inline puzzle
