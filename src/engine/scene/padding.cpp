/*
 * Lets padding be written in an asset as a number, a list or a map, and turns these forms into
 * four edges.
 */
#include "engine/scene/padding.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline engine {

void Padding::Describe(Fields<Padding>& fields) {
    fields("left", &Padding::left);
    fields("top", &Padding::top);
    fields("right", &Padding::right);
    fields("bottom", &Padding::bottom);
}

void CodecFor<Padding>::FromYaml(const YamlNode& node, Padding& value, YamlReader& reader) {
    if (node.IsMap() || node.IsNull()) return reader.Read(node, FieldsOf<Padding>(), &value);

    const auto edges =
        node.IsList() ? reader.Read<std::vector<float>>(node) : std::vector{reader.Read<float>(node)};
    const std::size_t count = edges.size();
    if (count != 1 && count != 2 && count != 4) node.Fail("expected 1, 2 or 4 numbers");
    // The indices wrap round: [8, 4] gives left 8, top 4, right 8 and bottom 4. An empty list has
    // to fail above, as count would be a divisor of zero here.
    value = {edges[0], edges[1 % count], edges[2 % count], edges[3 % count]};
}

}  // namespace jigsaw::inline engine
