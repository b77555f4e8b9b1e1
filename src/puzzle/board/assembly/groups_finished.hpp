#pragma once

#include <algorithm>

#include "engine/core/ordered_map.hpp"
#include "engine/entity/world.hpp"
#include "puzzle/board/assembly/groups.hpp"

namespace jigsaw::inline puzzle {

/// Turns the pieces that finish a move in one frame into one report for each group whose move is thereby
/// over. `Pending` is the component that a piece has until it finishes.
template <class Pending>
class GroupsFinished {
public:
    explicit GroupsFinished(const IContainerPuzzlesGroups& groups) : _groups(groups) {}

    void Finish(const EcsEntity& piece) {
        EcsEntity& firstFromInput = _finished[_groups.GetGroup(piece)->IdGroup()];
        if (!firstFromInput && piece.Get<Pending>().FromInput) firstFromInput = piece;
        piece.Remove<Pending>();
    }

    /// Each `Report` is made of the group, whether the move came from input, and then a piece that had it.
    template <class Report>
    std::vector<Report> Reports() const {
        std::vector<Report> reports;
        for (const auto& [id, firstFromInput] : _finished) {
            const GroupPuzzles group = _groups.GetGroupOrEmpty(id);
            if (std::ranges::any_of(group->GetPuzzles(), &EcsEntity::Has<Pending>)) continue;
            reports.push_back({group, firstFromInput.IsAlive(), firstFromInput});
        }
        return reports;
    }

private:
    const IContainerPuzzlesGroups& _groups;
    OrderedMap<int, EcsEntity> _finished;
};

}  // namespace jigsaw::inline puzzle
