#pragma once

#include "engine/controls/grid_scroll_adapter.hpp"

namespace jigsaw {

/// Numbered, coloured cards for the showcase scene and the benchmark.
class CardGrid final : public GridScrollAdapter<GridAdapterParams, ScrollCellViewHolder> {
public:
    static void Describe(Fields<CardGrid>& fields);

    int count = 0;
    int cardsMade = 0;

private:
    void OnStart() override;
    void OnCellViewHolderCreated(ScrollCellViewHolder&) override { ++cardsMade; }
    void UpdateCellViewHolder(ScrollCellViewHolder& cell) override;
};

}  // namespace jigsaw
