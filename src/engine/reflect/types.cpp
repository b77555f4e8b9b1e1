/*
 * Keeps the process-wide table of types and answers lookups by name and by C++ type from it.
 * `RegisterType` fills both indexes; the functions on whole objects look up the object's type
 * there and leave the work to its codec, while `TypeOfRecord` picks the type that a YAML node asks
 * for.
 */
#include "engine/reflect/types.hpp"

#include <fmt/format.h>

#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/core/type_name.hpp"
#include "engine/reflect/record_codec.hpp"

namespace jigsaw::inline engine {
namespace {

/// Filled before `main`, constant from then on.
struct Registry {
    // A multimap, so that two types of one name can both stand here until a lookup of that name
    // reports them. Its nodes never move, which lets `byType` point into it.
    std::multimap<std::string, TypeInfo, std::less<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Made on first use, since static initialisers in different source files run in no fixed order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

const Codec& RegisteredCodec(ObjectRef object) {
    const TypeInfo* type = FindType(*object.type);
    if (!type) throw std::logic_error(TypeName(*object.type) + " lacks its JIGSAW_TYPE");
    return type->codec();
}

}  // namespace

bool TypeInfo::HasField(std::string_view fieldName) const {
    return fields().Find(fieldName) != nullptr;
}

// Both checks come before `create`, so a refusal leaves no object behind. The `base` part may lie
// at another address than the whole object, hence the upcast.
void* TypeInfo::CreateAs(const std::type_info& base) const {
    if (!IsAssignable(type, base)) throw std::logic_error(fmt::format("{} is no {}", name, TypeName(base)));
    if (!create)
        throw std::logic_error(name + " cannot be made: it is abstract or has no default constructor");
    return Upcast(create(), type, base);
}

SharedObject TypeInfo::CreateShared() const {
    void* object = CreateAs(type);
    // The deleter has to be named, since a plain `void*` does not know how to destroy its object.
    return {adopt ? adopt(object) : std::shared_ptr<void>(object, destroy), type};
}

const TypeInfo* FindType(std::string_view name) {
    const auto [first, last] = TheRegistry().byName.equal_range(name);
    if (first == last) return nullptr;
    if (const auto second = std::next(first); second != last) {
        throw std::logic_error(fmt::format("{} and {} are both registered as {}",
                                           FullTypeName(first->second.type),
                                           FullTypeName(second->second.type), name));
    }
    return &first->second;
}

const TypeInfo* FindType(const std::type_info& type) {
    const auto& byType = TheRegistry().byType;
    const auto found = byType.find(type);
    return found == byType.end() ? nullptr : found->second;
}

const TypeInfo& RequireType(std::string_view name, const YamlNode& where) {
    const TypeInfo* type = FindType(name);
    // The line shows which: a name that no type has is text from the file.
    if (!type) where.Fail("there is no type of this name");
    return *type;
}

const TypeInfo& RequireType(std::string_view name, const std::type_info& base, const YamlNode& where) {
    const TypeInfo& type = RequireType(name, where);
    if (!IsAssignable(type.type, base)) where.Fail(fmt::format("{} is no {}", name, TypeName(base)));
    return type;
}

const TypeInfo& TypeOfRecord(const YamlNode& node, const TypeInfo& expected) {
    // A tag wins over a `type` key, and that key is plain data when `expected` has a field of this
    // name.
    const YamlNode* typeKey = node.tag.empty() && !expected.HasField("type") ? node.Find("type") : nullptr;
    const std::string& name = typeKey ? typeKey->Text() : node.tag;
    const bool isExpected = name.empty() || name == expected.name;
    const TypeInfo& type =
        isExpected ? expected : RequireType(name, expected.type, typeKey ? *typeKey : node);

    // The type just found may have such a field although `expected` has none; the key would then
    // be both a choice of type and a value.
    if (typeKey && type.HasField("type")) {
        typeKey->Fail(fmt::format("{0} has a field called 'type', so name it by a tag: !{0}", name));
    }
    // This also stops an `expected` that cannot be made when the node names no other type.
    if (!type.create)
        node.Fail(fmt::format("{} cannot be made; name a concrete type with 'type:'", type.name));
    return type;
}

std::vector<const TypeInfo*> RegisteredTypes() {
    std::vector<const TypeInfo*> types;
    for (const auto& [name, type] : TheRegistry().byName) types.push_back(&type);
    return types;
}

bool RegisterType(std::string_view name, const TypeInfo& type) {
    Registry& registry = TheRegistry();
    // Repeating a registration changes nothing. A second name for the same type adds an entry, but
    // `byType` keeps the first.
    if (const TypeInfo* known = FindType(type.type); known && known->name == name) return true;
    TypeInfo& registered = registry.byName.emplace(name, type)->second;
    registered.name = name;
    registry.byType.emplace(type.type, &registered);
    return true;
}

void ReadFields(const YamlNode& node, ObjectRef object, ObjectRef scope) {
    YamlReader(scope).Read(node, RegisteredCodec(object), object.address);
}

void CopyFields(ObjectRef from, ObjectRef to, ObjectRef scope) {
    if (*from.type != *to.type) {
        throw std::invalid_argument(
            fmt::format("Cannot copy {} to {}", TypeName(*from.type), TypeName(*to.type)));
    }
    RegisteredCodec(from).Copy(from.address, to.address, scope);
}

void VisitFields(ObjectRef object, const ValueVisitor& visitor) {
    RegisteredCodec(object).Visit(object.address, visitor);
}

}  // namespace jigsaw::inline engine
