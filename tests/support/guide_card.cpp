/*
 * Ties the names of fields in an asset to the members of a card, its panel and its badges, for
 * reading and writing.
 */
#include "support/guide_card.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"

namespace jigsaw {

void ConfigPanel::Describe(Fields<ConfigPanel>& fields) {
    fields("size", &ConfigPanel::size);
    fields("color", &ConfigPanel::color);
    fields("edges", &ConfigPanel::edges);
}

void BadgeNew::Describe(Fields<BadgeNew>& fields) {
    fields("days", &BadgeNew::days);
}

void BadgeSale::Describe(Fields<BadgeSale>&) {}

void BadgeTyped::Describe(Fields<BadgeTyped>& fields) {
    fields("type", &BadgeTyped::type);
}

void ConfigCard::Describe(Fields<ConfigCard>& fields) {
    fields.Base<ConfigPanel>();
    fields("title", &ConfigCard::title).Required();
    fields("price", &ConfigCard::price).OmitWhenNull();
    fields("badges", &ConfigCard::badges);
    fields("alpha", &ConfigCard::Alpha, &ConfigCard::SetAlpha);
    // Once loaded, the badges go by `Order`, whatever their order in the asset: new, typed, sale
    // becomes sale (0), typed (1), new (2). Equal ones have no set order among themselves.
    fields.AfterLoad(&ConfigCard::SortBadges);
    fields("frame", &ConfigCard::frame);
    fields("tags", &ConfigCard::tags);
    fields("defaultValueText", &ConfigCard::defaultValueText).JsonText();
}

JIGSAW_TYPE(ConfigCard);  // only for a type that an asset names
JIGSAW_TYPE(ConfigPanel);
JIGSAW_TYPE(BadgeNew);
JIGSAW_TYPE(BadgeSale);
JIGSAW_TYPE(BadgeTyped);

}  // namespace jigsaw
