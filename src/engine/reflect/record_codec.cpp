/*
 * Reads, writes, copies and walks a record in memory through a list of fields, each with a name, a
 * codec and either a byte offset or a property. The describe callback fills that list during
 * construction, and AddBase merges in a base record's fields. The later operations loop over the
 * fields and reach each value through Field::Access. Reading from JSON or YAML also checks the
 * limits set on a field, and reading and copying end by running the after-load hooks.
 */
#include "engine/reflect/record_codec.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "engine/core/format.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/type_name.hpp"
#include "engine/net/url.hpp"
#include "engine/reflect/assets.hpp"

namespace jigsaw::inline engine {
namespace {

// Drops const so that one path serves reading and writing; callers that only read must not write
// through the result.
void* Shift(const void* record, std::ptrdiff_t offset) {
    return static_cast<char*>(const_cast<void*>(record)) + offset;
}

// A registered type name is accepted if that type is assignable to this one; any other text must
// equal this type's own name.
bool Names(const YamlNode& node, const std::type_info& type) {
    const TypeInfo* named = FindType(node.text);
    return named ? IsAssignable(type, named->type) : node.text == TypeName(type);
}

}  // namespace

// Hands the callback a pointer to the field's value. A plain member is used in place and ignores
// the store flag, which matters only to a property.
template <class Use>
void Field::Access(const void* record, bool store, Use use) const {
    if (_property) {
        _property->Access(Shift(record, _offset), std::ref(use), store);
    } else {
        use(Shift(record, _offset));
    }
}

// Both ends are included.
Field& Field::Within(double lowest, double highest) {
    _range.emplace(lowest, highest);
    return *this;
}

Field& Field::TemplateOf(int count) {
    _templateArguments = count;
    return *this;
}

Field& Field::UrlOfScheme(std::initializer_list<std::string_view> schemes) {
    _schemes.assign(schemes.begin(), schemes.end());
    return *this;
}

Field& Field::AtMost(std::size_t count) {
    _mostItems = count;
    return *this;
}

// The limit itself is allowed: with AtMost(3), three items pass and four throw.
void Field::CheckCount(std::size_t count) const {
    if (_mostItems && count > *_mostItems)
        throw JsonError(fmt::format("holds more than {} items", *_mostItems));
}

// Going through JSON lets one check reach numbers and texts inside lists and nested records. The
// item limit is absent here because the readers test it before they read the value.
void Field::Check(const void* value) const {
    if (_range || _templateArguments || !_schemes.empty()) Check(ValueCodec().ToJson(value));
}

// Descends to every number and text: with Within(0, 1), [0.5, [2]] fails at the 2. Booleans, nulls
// and member names are not checked.
void Field::Check(const Json& json) const {
    if (json.IsArray()) {
        for (const Json& item : json.Items()) Check(item);
    } else if (json.IsObject()) {
        for (const auto& [name, member] : json.Members()) Check(member);
    } else if (_range && json.IsNumber()) {
        const double number = json.AsDouble();
        // Written this way round so that NaN fails too.
        if (!(number >= _range->first && number <= _range->second))
            throw JsonError(fmt::format("a number is not within {} and {}", _range->first, _range->second));
    } else if (json.IsString()) {
        CheckText(json);
    }
}

// An empty text passes the scheme check, so such a field may be left blank.
void Field::CheckText(const Json& json) const {
    if (!_schemes.empty() && !json.AsString().empty() &&
        std::ranges::find(_schemes, SchemeOf(json.AsString())) == _schemes.end()) {
        throw JsonError(fmt::format("a text is no address of a scheme in {}", fmt::join(_schemes, ", ")));
    }
    if (_templateArguments) {
        // A trial run with as many placeholder arguments as the field promises. The formatted text
        // is dropped; only an invalid_argument counts.
        const std::vector<FormatArgument> arguments(*_templateArguments, FormatArgument(""));
        try {
            FormatArguments(Culture::Invariant(), json.AsString(), arguments);
        } catch (const std::invalid_argument&) {
            throw JsonError(fmt::format("a text is no template of {} values", *_templateArguments));
        }
    }
}

// Ignores the field's JSON options, so a field that ToJson leaves out or writes by name still
// gives its full value here.
Json Field::ValueToJson(const void* record) const {
    Json json;
    Access(record, false, [&](void* value) { json = ValueCodec().ToJson(value); });
    return json;
}

RecordCodec::RecordCodec(const std::type_info& type, void (*describe)(RecordCodec&)) : Codec(type) {
    describe(*this);
}

RecordCodec::~RecordCodec() = default;

// Names must be unique in a record, since every lookup goes by name. A name already taken, an
// inherited one included, throws logic_error.
Field& RecordCodec::AddMember(std::string_view name, CodecGetter codec, std::ptrdiff_t offset) {
    if (Find(name)) throw std::logic_error(fmt::format("{} describes '{}' twice", TypeName(Type()), name));
    Field& field = _fields.emplace_back();
    field._name = name;
    field._codec = codec;
    field._offset = offset;
    return field;
}

Field& RecordCodec::AddProperty(std::string_view name, CodecGetter codec,
                                std::unique_ptr<const Property> property) {
    // Offset 0 gives the property the record itself; AddBase later shifts it to the base part of a
    // derived record.
    Field& field = AddMember(name, codec, 0);
    field._property = std::move(property);
    return field;
}

// Copies the base's fields as they are now; fields added to the base later do not appear here.
void RecordCodec::AddBase(const RecordCodec& base, std::ptrdiff_t offset) {
    for (const Field& inherited : base._fields) {
        Field& field = AddMember(inherited._name, inherited._codec, 0);
        // AddMember has checked the name; this assignment then brings over the limits and options
        // along with the base's own offset. A field at 8 in a base at 16 ends up at 24.
        field = inherited;
        field._offset += offset;
    }
    for (const Hook& hook : base._hooks) _hooks.push_back({hook.run, hook.offset + offset});
    _positional |= base._positional;
}

void RecordCodec::AddAfterLoad(std::function<void(void*)> hook) {
    _hooks.push_back({std::move(hook), 0});
}

const Field* RecordCodec::Find(std::string_view name) const {
    const auto field = std::ranges::find(_fields, name, &Field::_name);
    return field == _fields.end() ? nullptr : &*field;
}

// An exact name wins over one that differs in case, and among the latter the first field counts.
// An exact match that is read-only or kept out of JSON gives null, with no second search.
const Field* RecordCodec::FindForJson(std::string_view name) const {
    const Field* found = Find(name);
    for (auto field = _fields.begin(); !found && field != _fields.end(); ++field) {
        if (EqualsIgnoreCase(field->_name, name)) found = &*field;
    }
    return found && !found->_notInJson && found->IsWritable() ? found : nullptr;
}

Json RecordCodec::ToJson(const void* record) const {
    std::vector<Json::Member> members;
    members.reserve(_fields.size());
    for (const Field& field : _fields) {
        if (field._notInJson) continue;
        field.Access(record, false, [&](void* value) {
            const Codec& codec = field.ValueCodec();
            Json json = field._byName ? codec.ToJsonName(value) : codec.ToJson(value);
            // Null is left out only for fields that ask for it; other fields write it.
            if (!json.IsNull() || !field._omitWhenNull) members.emplace_back(field._name, std::move(json));
        });
    }
    return Json::Object(std::move(members));
}

// Members that match no field are ignored, and fields without a member keep their present value.
// If two members match one field, such as "hp" and "HP", the later wins. A throw leaves what was
// read so far in the record, with the hooks not run.
void RecordCodec::FromJson(const Json& json, void* record) const {
    std::vector<const Field*> given;
    for (const Json::Member& member : json.Members()) {
        const Field* field = FindForJson(member.first);
        if (!field) continue;
        // A null does not satisfy a required field, though it still goes to the codec.
        if (field->_required && !member.second.IsNull()) given.push_back(field);
        try {
            // Tested before the codec runs, so an overlong list is refused before it is read into
            // the record.
            if (member.second.IsArray()) field->CheckCount(member.second.Items().size());
            if (member.second.IsObject()) field->CheckCount(member.second.Members().size());
            field->Access(record, true, [&](void* value) {
                field->ValueCodec().FromJson(member.second, value);
                field->Check(value);
            });
        } catch (const JsonError& error) {
            // Each level of nesting adds its member name in front, giving "stats: hp: ...", the
            // form JsonError::Members takes apart.
            throw JsonError(fmt::format("{}: {}", member.first, error.what()));
        }
    }
    for (const Field& field : _fields) {
        // A required field kept out of JSON is exempt, as JSON cannot supply it.
        if (field._required && !field._notInJson && std::ranges::count(given, &field) == 0) {
            throw JsonError(fmt::format("{} requires '{}'", TypeName(Type()), field._name));
        }
    }
    RunHooks(record);
}

// Brings each way of writing a record to a map and then starts over with it: "use" is expanded
// first, unless the record has a field of that name, and scalars and lists go through LongForm.
// Unlike in FromJson, an unknown key is an error.
void RecordCodec::FromYaml(const YamlNode& node, void* record, YamlReader& reader) const {
    if (node.Find("use") && !Find("use")) return FromYaml(Assets::ExpandUse(node), record, reader);
    if (node.IsScalar() || node.IsList()) return FromYaml(LongForm(node), record, reader);

    for (const YamlNode& member : node.Members()) ReadMember(member, record, reader);
    for (const Field& field : _fields) {
        if (!field._required) continue;
        const YamlNode* member = node.Find(field._name);
        if (!member || member->IsNull())
            node.Fail(fmt::format("{} requires '{}'", TypeName(Type()), field._name));
    }
    RunHooks(record);
}

// For a positional record with fields x and y, [1, 2] becomes {x: 1, y: 2}; a shorter list leaves
// the last fields out. Otherwise the whole node, list or scalar, goes to the first field marked as
// the short form. The map takes over the node's file and line.
YamlNode RecordCodec::LongForm(const YamlNode& node) const {
    YamlNode map{.kind = YamlNode::Kind::Map, .file = node.file, .line = node.line};
    if (_positional && node.IsList()) {
        // Must come before the loop, which indexes the fields by the list's positions.
        if (node.children.size() > _fields.size()) {
            node.Fail(fmt::format("{} has only {} values", TypeName(Type()), _fields.size()));
        }
        for (std::size_t i = 0; i < node.children.size(); ++i) map.Set(_fields[i]._name, node.children[i]);
    } else {
        const auto field = std::ranges::find_if(_fields, &Field::_shortForm);
        if (field == _fields.end()) node.Fail(fmt::format("expected the fields of {}", TypeName(Type())));
        YamlNode value = node;
        // In `!Record value` the tag has named this record, and says nothing of the value.
        if (value.tag == TypeName(Type())) value.tag.clear();
        map.Set(field->_name, std::move(value));
    }
    return map;
}

void RecordCodec::ReadMember(const YamlNode& member, void* record, YamlReader& reader) const {
    const Field* field = Find(member.key);
    // A "type" key only confirms the record's type and stores nothing, unless the record has a
    // field of that name.
    if (!field && member.key == "type") {
        if (!Names(member, Type())) member.Fail(fmt::format("the type named is not {}", TypeName(Type())));
        return;
    }
    if (!field || !field->IsWritable()) {
        std::vector<std::string_view> names;
        for (const Field& known : _fields) {
            if (known.IsWritable()) names.push_back(known._name);
        }
        // The line shows which: a key that the record does not know is text from the file.
        member.Fail(fmt::format("{} has no field of this name (it has: {})", TypeName(Type()),
                                fmt::join(names, ", ")));
    }
    // A field that holds JSON as text may be written as a YAML map or list, which is dumped to
    // compact JSON and read as a scalar.
    const bool isInlineJson = field->_jsonText && (member.IsMap() || member.IsList());
    try {
        if (member.IsList() || member.IsMap()) field->CheckCount(member.children.size());
        field->Access(record, true, [&](void* value) {
            if (isInlineJson) {
                reader.Read(member.ScalarHere(member.ToJson().Dump()), field->ValueCodec(), value,
                            field->_name);
            } else {
                reader.Read(member, field->ValueCodec(), value, field->_name);
            }
            field->Check(value);
        });
    } catch (const std::logic_error& refusedBySetter) {
        member.Fail(refusedBySetter.what());
    } catch (const JsonError& refused) {
        member.Fail(fmt::format("{}: {}", member.key, refused.what()));
    }
}

// Read-only fields are skipped and limits are not checked again. The source stays open while the
// target is stored, so each value goes across without a temporary here.
void RecordCodec::Copy(const void* from, void* to, ObjectRef scope) const {
    for (const Field& field : _fields) {
        if (!field.IsWritable()) continue;
        field.Access(from, false, [&](void* source) {
            field.Access(to, true, [&](void* target) { field.ValueCodec().Copy(source, target, scope); });
        });
    }
    RunHooks(to);
}

void RecordCodec::Visit(void* record, const ValueVisitor& visitor) const {
    Codec::Visit(record, visitor);
    for (const Field& field : _fields) {
        // Opened for reading, so a property is not told to store what a visitor changes, while a
        // plain member is changed in place.
        field.Access(record, false, [&](void* value) { field.ValueCodec().Visit(value, visitor); });
    }
}

// Hooks run in the order they were added. An inherited one gets a pointer to its base's part of
// the record, not to the whole.
void RecordCodec::RunHooks(void* record) const {
    for (const Hook& hook : _hooks) hook.run(Shift(record, hook.offset));
}

}  // namespace jigsaw::inline engine
