/*
 * Reads, writes, copies and walks values whose types are known only at run time, with one codec
 * class to each shape of value. A codec reaches its value through the operations that `Make` was
 * given and passes items, keys and pointees on to their own codecs, so nested values are handled
 * by recursion. Nested YAML goes back through the `YamlReader`, which counts the depth and adds
 * the place to errors. Pointers need the most care: `PointerCodec` has to tell a record that
 * belongs to one pointer from an object that is shared, and only the former is written into,
 * cloned or walked.
 */
#include "engine/reflect/container_codecs.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/type_name.hpp"
#include "engine/reflect/assets.hpp"

namespace jigsaw::inline engine::codecs {
namespace {

template <class Operations>
class CodecWith : public Codec {
public:
    CodecWith(const std::type_info& type, const Operations& operations) : Codec(type), _do(operations) {}

protected:
    // A copy, so the operations handed to `Make` may be a temporary.
    const Operations _do;
};

class EnumCodec final : public CodecWith<EnumOperations> {
public:
    using CodecWith::CodecWith;

    Json ToJson(const void* value) const override { return _do.get(value); }
    // Keys are written by name and plain values by number; `FromJson` takes both forms.
    Json ToJsonName(const void* value) const override { return _do.table().Name(_do.get(value)); }

    void FromJson(const Json& json, void* value) const override {
        if (json.IsString()) return _do.set(value, Parse(json.AsString()));
        // A number that names nothing would pass every switch over the enumeration unnoticed.
        if (!_do.table().IsNamed(json.AsInteger())) Refuse("a number");
        _do.set(value, json.AsInteger());
    }

    void FromYaml(const YamlNode& node, void* value, YamlReader&) const override {
        // A list combines flags: names worth 1 and 4 give 5, and an empty list gives 0. A single
        // name is parsed here and the loop then finds no children.
        std::int64_t number = node.IsList() ? 0 : Parse(node.Text());
        for (const YamlNode& flag : node.children) number |= Parse(flag.Text());
        _do.set(value, number);
    }

    void Copy(const void* from, void* to, ObjectRef) const override { _do.set(to, _do.get(from)); }

private:
    std::int64_t Parse(std::string_view text) const {
        if (const auto number = _do.table().Parse(text)) return *number;
        Refuse("a name");
    }

    /// The names that it knows, but never the value, which comes from a file or from outside.
    [[noreturn]] void Refuse(std::string_view kind) const {
        std::vector<std::string_view> names;
        for (const EnumTable::Entry& entry : _do.table().Entries()) names.push_back(entry.name);
        throw JsonError(
            fmt::format("{} is no {} (it has: {})", kind, TypeName(Type()), fmt::join(names, ", ")));
    }
};

class ListCodec final : public CodecWith<ListOperations> {
public:
    using CodecWith::CodecWith;

    Json ToJson(const void* list) const override {
        Json json = Json::Array();
        _do.each(list, [&](void* item) { json.Add(_do.item().ToJson(item)); });
        return json;
    }

    void FromJson(const Json& json, void* list) const override {
        if (json.IsNull()) return _do.clear(list);
        for (const Json& source : json.Items())
            _do.add(list, [&](void* item) { _do.item().FromJson(source, item); });
    }

    void FromYaml(const YamlNode& node, void* list, YamlReader& reader) const override {
        // Goes through the reader rather than straight to the item's codec, so that a bad item is
        // reported at its own line.
        const auto add = [&](const YamlNode& source) {
            _do.add(list, [&](void* item) { reader.Read(source, _do.item(), item); });
        };
        _do.clear(list);
        // A shorthand for items whose fields can be given by position: each entry of a map becomes
        // one item. `itemFields` may be null and must be checked before it is called.
        if (node.IsMap() && _do.itemFields && _do.itemFields().IsPositional()) {
            for (const YamlNode& entry : node.children) add(AsPair(entry));
        } else {
            for (const YamlNode& source : node.Items()) add(source);
        }
    }

    void Copy(const void* from, void* to, ObjectRef scope) const override {
        // `from` and `to` must be two different lists, since clearing comes first and would empty
        // the source. The same holds for maps and optionals below.
        _do.clear(to);
        _do.each(from, [&](void* source) {
            _do.add(to, [&](void* item) { _do.item().Copy(source, item, scope); });
        });
    }

    void Visit(void* list, const ValueVisitor& visitor) const override {
        // The list itself is offered before the walk begins, so items that a visitor adds or
        // removes at this point are taken into account.
        Codec::Visit(list, visitor);
        _do.each(list, [&](void* item) { _do.item().Visit(item, visitor); });
    }

private:
    // Turns the entry `gold: 5` into the list of "gold" and 5, with the entry's file and line so
    // that errors still point to it.
    static YamlNode AsPair(const YamlNode& entry) {
        return {.kind = YamlNode::Kind::List,
                .children = {entry.ScalarHere(entry.key), entry},
                .file = entry.file,
                .line = entry.line};
    }
};

class ArrayCodec final : public CodecWith<ArrayOperations> {
public:
    using CodecWith::CodecWith;

    Json ToJson(const void* array) const override {
        Json json = Json::Array();
        for (std::size_t i = 0; i < _do.count; ++i) json.Add(_do.item().ToJson(At(array, i)));
        return json;
    }

    void FromJson(const Json& json, void* array) const override {
        // Checked before the first item is read, so a wrong count leaves the array as it was.
        CheckCount(json.Items().size());
        for (std::size_t i = 0; i < _do.count; ++i) _do.item().FromJson(json.Items()[i], At(array, i));
    }

    void FromYaml(const YamlNode& node, void* array, YamlReader& reader) const override {
        CheckCount(node.Items().size());
        for (std::size_t i = 0; i < _do.count; ++i) reader.Read(node.children[i], _do.item(), At(array, i));
    }

    void Copy(const void* from, void* to, ObjectRef scope) const override {
        for (std::size_t i = 0; i < _do.count; ++i) _do.item().Copy(At(from, i), At(to, i), scope);
    }

    void Visit(void* array, const ValueVisitor& visitor) const override {
        Codec::Visit(array, visitor);
        for (std::size_t i = 0; i < _do.count; ++i) _do.item().Visit(At(array, i), visitor);
    }

private:
    // The stride is in bytes: with a stride of 12, item 2 starts 24 bytes in. The result is
    // writable even for a const array, so `ToJson` and the source side of `Copy` must only read
    // through it.
    void* At(const void* array, std::size_t index) const { return &As<char>(array) + index * _do.stride; }

    void CheckCount(std::size_t count) const {
        if (count != _do.count) throw JsonError(fmt::format("expected {} items, found {}", _do.count, count));
    }
};

class MapCodec final : public CodecWith<MapOperations> {
public:
    using CodecWith::CodecWith;

    Json ToJson(const void* map) const override {
        std::vector<Json::Member> members;
        _do.each(map, [&](void* key, void* value) {
            const Json name = _do.key().ToJsonName(key);
            // JSON allows only strings as keys, so a key whose codec gives something else, such as
            // the number 7, is stored as its JSON text, "7".
            members.emplace_back(name.IsString() ? name.AsString() : name.Dump(), _do.value().ToJson(value));
        });
        return Json::Object(std::move(members));
    }

    void FromJson(const Json& json, void* map) const override {
        if (json.IsNull()) return _do.clear(map);
        const std::vector<Json::Member>& members = json.Members();
        for (std::size_t index = 0; index < members.size(); ++index) {
            // Nested maps each add their place: a bad first value inside the second member reads
            // "member 2: member 1: ...".
            try {
                _do.put(map, [&](void* key, void* value) {
                    _do.key().FromJson(members[index].first, key);
                    _do.value().FromJson(members[index].second, value);
                });
            } catch (const JsonError& error) {
                // By its place, counted from 1: its name is text from outside too.
                throw JsonError(fmt::format("member {}: {}", index + 1, error.what()));
            }
        }
    }

    void FromYaml(const YamlNode& node, void* map, YamlReader& reader) const override {
        _do.clear(map);
        for (const YamlNode& member : node.Members()) {
            _do.put(map, [&](void* key, void* value) {
                // The key is wrapped in a node of its own, so that a bad key fails with the place
                // of its entry.
                reader.Read(member.ScalarHere(member.key), _do.key(), key);
                reader.Read(member, _do.value(), value);
            });
        }
    }

    void Copy(const void* from, void* to, ObjectRef scope) const override {
        _do.clear(to);
        _do.each(from, [&](void* sourceKey, void* sourceValue) {
            _do.put(to, [&](void* key, void* value) {
                _do.key().Copy(sourceKey, key, scope);
                _do.value().Copy(sourceValue, value, scope);
            });
        });
    }

    void Visit(void* map, const ValueVisitor& visitor) const override {
        Codec::Visit(map, visitor);
        // Keys are not offered. A visitor gets a writable pointer, and a key changed in place
        // would no longer fit its position in the map.
        _do.each(map, [&](void*, void* value) { _do.value().Visit(value, visitor); });
    }
};

class OptionalCodec final : public CodecWith<OptionalOperations> {
public:
    using CodecWith::CodecWith;

    Json ToJson(const void* optional) const override {
        const void* value = _do.get(optional);
        return value ? _do.value().ToJson(value) : nullptr;
    }

    Json ToJsonName(const void* optional) const override {
        const void* value = _do.get(optional);
        return value ? _do.value().ToJsonName(value) : nullptr;
    }

    void FromJson(const Json& json, void* optional) const override {
        if (json.IsNull()) return _do.reset(optional);
        _do.value().FromJson(json, Engaged(optional));
    }

    void FromYaml(const YamlNode& node, void* optional, YamlReader& reader) const override {
        if (node.IsNull()) return _do.reset(optional);
        reader.Read(node, _do.value(), Engaged(optional));
    }

    void Copy(const void* from, void* to, ObjectRef scope) const override {
        _do.reset(to);
        if (const void* value = _do.get(from)) _do.value().Copy(value, _do.emplace(to), scope);
    }

    void Visit(void* optional, const ValueVisitor& visitor) const override {
        Codec::Visit(optional, visitor);
        if (void* value = _do.get(optional)) _do.value().Visit(value, visitor);
    }

private:
    // A value that is present is read into, not replaced, so whatever its codec does not set
    // stays. After a failed read the optional remains engaged.
    void* Engaged(void* optional) const {
        void* value = _do.get(optional);
        return value ? value : _do.emplace(optional);
    }
};

/// Marks an object as being written, to refuse one that contains itself.
class CycleGuard {
public:
    explicit CycleGuard(ObjectRef object) : _object(object), _outer(_innermost) {
        // The guards form a list through the stack, from the innermost outwards. When a holds b
        // and b holds a, the third guard meets the address of a and throws. An object that two
        // neighbours share is fine, as the first guard is gone before the second is made.
        for (const CycleGuard* guard = _outer; guard; guard = guard->_outer) {
            if (guard->_object.address == object.address)
                throw JsonError(TypeName(*object.type) + " contains itself");
        }
        // Set only after the check, so a refused object leaves the list untouched. Guards must end
        // in the reverse order of their making, which locals do.
        _innermost = this;
    }
    CycleGuard(const CycleGuard&) = delete;
    ~CycleGuard() { _innermost = _outer; }

private:
    // One list to each thread, because codecs may be used from several at once.
    static inline thread_local const CycleGuard* _innermost = nullptr;

    ObjectRef _object;
    const CycleGuard* _outer;
};

class PointerCodec final : public CodecWith<PointerOperations> {
public:
    using CodecWith::CodecWith;

    Json ToJson(const void* pointer) const override {
        const ObjectRef object = _do.get(pointer).Ref();
        if (!object) return nullptr;
        const CycleGuard guard(object);
        // A derived type that `FindType` does not know is written as the pointee, through an
        // address adjusted to that base.
        const TypeInfo* known = RealType(object);
        const TypeInfo& type = known ? *known : _do.pointee();
        return type.codec().ToJson(Upcast(object.address, *object.type, type.type));
    }

    void FromJson(const Json& json, void* pointer) const override {
        if (json.IsNull()) return _do.set(pointer, {});
        SharedObject object = _do.get(pointer);
        // A record of its own is read in place and keeps its real type. For null or something
        // shared a new pointee is made, because writing into an asset would change it for all its
        // holders.
        const TypeInfo* type = OwnedType(object);
        if (!type) {
            type = &_do.pointee();
            if (!type->create) throw JsonError(type->name + " cannot be read from JSON");
            object = type->CreateShared();
        }
        type->codec().FromJson(json, object.Ref().address);
        // Set last, so that a new object whose read failed is never attached.
        _do.set(pointer, object);
    }

    void FromYaml(const YamlNode& node, void* pointer, YamlReader& reader) const override {
        // A null with a tag is not a null pointer: `!Sword` with nothing after it asks for a Sword
        // with its defaults.
        _do.set(pointer, node.IsNull() && node.tag.empty() ? SharedObject() : Read(node, reader));
    }

    void Copy(const void* from, void* to, ObjectRef scope) const override {
        const SharedObject source = _do.get(from);
        const TypeInfo* type = OwnedType(source);
        // Assets and other shared objects, like null, are passed on as the same pointer. Only a
        // record of its own is cloned, with its real type.
        if (!type) return _do.set(to, source);
        const SharedObject copy = type->CreateShared();
        type->codec().Copy(source.Ref().address, copy.Ref().address, scope);
        _do.set(to, copy);
    }

    void Visit(void* pointer, const ValueVisitor& visitor) const override {
        Codec::Visit(pointer, visitor);
        // Fetched after the visitor has seen the pointer, so a replacement is the one walked. The
        // local also keeps the object alive should the visitor drop it further down.
        const SharedObject object = _do.get(pointer);
        if (const TypeInfo* type = OwnedType(object)) type->codec().Visit(object.Ref().address, visitor);
    }

private:
    SharedObject Read(const YamlNode& node, YamlReader& reader) const {
        if (node.IsScalar() && node.tag.empty()) {
            // Plain text is a type name if one is known and an asset's address otherwise, so a
            // type hides an asset of the same name. The node built for the type has a tag and
            // therefore skips this branch the second time.
            if (!FindType(node.text)) return ReadReference(node);
            return Read({.tag = node.text, .file = node.file, .line = node.line}, reader);
        }
        // `ExpandUse` leaves no `use` in its result, so this recursion ends after one step.
        if (node.Find("use")) return Read(Assets::ExpandUse(node), reader);

        const TypeInfo& type = TypeOfRecord(node, _do.pointee());
        // YAML fills a new object instead of the one the pointer holds, which therefore stays as
        // it was if the read fails.
        const SharedObject object = type.CreateShared();
        // A bare `!Name` parses as an empty text.
        const bool isBare = node.IsScalar() && node.text.empty();
        // The empty text would otherwise reach the type's codec as a value. The place is kept for
        // errors.
        reader.Read(isBare ? YamlNode{.file = node.file, .line = node.line} : node, type.codec(),
                    object.Ref().address);
        return object;
    }

    SharedObject ReadReference(const YamlNode& node) const {
        try {
            // `Share`, not `Load`: the field's own pointer keeps the asset alive, and no `Release`
            // has to follow.
            return Assets::Share(node.text, _do.pointee());
        } catch (const AssetError& error) {
            node.Fail(error.what());
        }
    }

    const TypeInfo* RealType(ObjectRef object) const {
        // The pointee is compared first, so it need not be known to `FindType`; a derived type
        // must be, or the result is null.
        return *object.type == _do.pointee().type ? &_do.pointee() : FindType(*object.type);
    }

    /// The type of a record that belongs to this pointer alone. Null for what is shared with others: assets,
    /// constants, and things such as pictures that fields cannot reproduce.
    const TypeInfo* OwnedType(const SharedObject& object) const {
        if (!object || _do.toConst || !Assets::AddressOf(object.Pointer()).empty()) return nullptr;
        const TypeInfo* type = RealType(object.Ref());
        if (!type || !type->create) return nullptr;
        // No described fields and no codec of its own: a clone would lose the contents without a
        // word. Such a type passes only if `FindType` knows it, as a registered record may simply
        // have no fields.
        const bool isOpaque = &type->codec() == &type->fields() && type->fields().All().empty();
        return isOpaque && !FindType(type->type) ? nullptr : type;
    }
};

class CustomCodec final : public CodecWith<CustomOperations> {
public:
    using CodecWith::CodecWith;

    Json ToJson(const void* value) const override {
        if (_do.toJson) return _do.toJson(value);
        return _do.fields ? _do.fields().ToJson(value) : Codec::ToJson(value);
    }

    void FromJson(const Json& json, void* value) const override {
        if (_do.fromJson) return _do.fromJson(json, value);
        return _do.fields ? _do.fields().FromJson(json, value) : Codec::FromJson(json, value);
    }

    void FromYaml(const YamlNode& node, void* value, YamlReader& reader) const override {
        if (_do.fromYaml) return _do.fromYaml(node, value, reader);
        // The base's `FromYaml` calls the virtual `FromJson`, which leads back to this class. A
        // type that supplies only `fromJson` can therefore be read from YAML as well.
        return _do.fields ? _do.fields().FromYaml(node, value, reader) : Codec::FromYaml(node, value, reader);
    }

    // Unlike the other operations, `copy` is called without a check, so it must be set for each
    // type.
    void Copy(const void* from, void* to, ObjectRef scope) const override { _do.copy(from, to, scope); }

    void Visit(void* value, const ValueVisitor& visitor) const override {
        return _do.fields ? _do.fields().Visit(value, visitor) : Codec::Visit(value, visitor);
    }
};

}  // namespace

// Never freed: each is held by a static reference in its `CodecOf`.

const Codec& Make(const std::type_info& type, const EnumOperations& operations) {
    // Each call makes another codec, so a type keeps a single instance only if its caller calls
    // once and holds on to the result.
    return *new EnumCodec(type, operations);
}

const Codec& Make(const std::type_info& type, const ListOperations& operations) {
    return *new ListCodec(type, operations);
}

const Codec& Make(const std::type_info& type, const ArrayOperations& operations) {
    return *new ArrayCodec(type, operations);
}

const Codec& Make(const std::type_info& type, const MapOperations& operations) {
    return *new MapCodec(type, operations);
}

const Codec& Make(const std::type_info& type, const OptionalOperations& operations) {
    return *new OptionalCodec(type, operations);
}

const Codec& Make(const std::type_info& type, const PointerOperations& operations) {
    return *new PointerCodec(type, operations);
}

const Codec& Make(const std::type_info& type, const CustomOperations& operations) {
    return *new CustomCodec(type, operations);
}

}  // namespace jigsaw::inline engine::codecs
