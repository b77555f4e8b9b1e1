/*
 * Guards each nested YAML read with a depth limit and a place for its errors, and gives codecs
 * their defaults: YAML falls back on JSON, and JSON on an error.
 */
#include "engine/reflect/codec.hpp"

#include <fmt/format.h>

#include "engine/core/type_name.hpp"

namespace jigsaw::inline engine {

void YamlReader::Read(const YamlNode& node, const Codec& codec, void* value, std::string_view field) {
    constexpr int MaxDepth = 100;
    if (_depth > MaxDepth) node.Fail("nested too deeply; does a file use itself?");

    // Counting in a copy makes the depth grow with nesting, not with siblings, and leaves nothing
    // to undo after an exception.
    YamlReader inner = *this;
    ++inner._depth;
    try {
        codec.FromYaml(node, value, inner);
    } catch (const AssetError&) {
        // One from a nested `Read` has its place already.
        throw;
    } catch (const std::exception& error) {
        node.Fail(field.empty() ? std::string(error.what()) : fmt::format("{}: {}", field, error.what()));
    }
}

Json Codec::ToJson(const void*) const {
    throw JsonError(TypeName(Type()) + " cannot be written as JSON");
}

Json Codec::ToJsonName(const void* value) const {
    return ToJson(value);
}

void Codec::FromJson(const Json&, void*) const {
    throw JsonError(TypeName(Type()) + " cannot be read from JSON");
}

void Codec::FromYaml(const YamlNode& node, void* value, YamlReader&) const {
    FromJson(node.ToJson(), value);
}

void Codec::Visit(void* value, const ValueVisitor& visitor) const {
    visitor({value, _type});
}

}  // namespace jigsaw::inline engine
