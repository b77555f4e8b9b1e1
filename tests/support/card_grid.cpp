/*
 * Fills a scrolling grid with `count` cards, each coloured and numbered from its item's index
 * alone, so that an item looks the same whenever it is bound again.
 */
#include "support/card_grid.hpp"

#include <array>
#include <string>

#include "engine/reflect/fields.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"

namespace jigsaw {

JIGSAW_TYPE(CardGrid);

void CardGrid::Describe(Fields<CardGrid>& fields) {
    fields("count", &CardGrid::count);
    fields("params", &CardGrid::Params);
}

void CardGrid::OnStart() {
    Init();
    ResetItems(count);
}

void CardGrid::UpdateCellViewHolder(ScrollCellViewHolder& cell) {
    static constexpr std::array Hues{0x0F766Eu, 0x5BB5A2u, 0xF5B031u, 0xE8743Bu,
                                     0xD1495Bu, 0x7B5EA7u, 0x3D7EB8u};
    const SceneObject& card = cell.Root->Object();
    Gradient& gradient = card.RequireComponent<Image>().gradient;
    // Steps of 3 through 7 hues: item 0 takes hues 0 and 1, item 1 takes 3 and 4, item 2 takes 6
    // and, wrapped round, 0.
    gradient.from = Color::FromRgb(Hues[cell.ItemIndex * 3 % Hues.size()]);
    gradient.to = Color::FromRgb(Hues[(cell.ItemIndex * 3 + 1) % Hues.size()]);
    card.GetComponentInChildren<Text>()->SetText(std::to_string(cell.ItemIndex + 1));
}

}  // namespace jigsaw
