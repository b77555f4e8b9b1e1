#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/codec.hpp"

namespace jigsaw::inline engine {

/// A field that is reached through a getter and a setter.
class Property {
public:
    using Use = std::function<void(void* value)>;

    virtual ~Property() = default;
    virtual bool HasSetter() const = 0;
    /// Calls `use` with a copy of the value, and then, if `store` is set, hands that copy to the setter.
    virtual void Access(void* object, const Use& use, bool store) const = 0;
};

/// One described field. Its options chain: `fields("id", &Level::id).Required().OmitWhenNull();`.
class Field {
public:
    /// Reading fails when the field is absent or null.
    Field& Required() { return Enable(_required); }
    /// JSON leaves the field out while it is null.
    Field& OmitWhenNull() { return Enable(_omitWhenNull); }
    /// JSON writes this enumeration by name, not by number.
    Field& ByName() { return Enable(_byName); }
    /// JSON neither writes nor reads the field.
    Field& NotInJson() { return Enable(_notInJson); }
    /// The field is a text that holds JSON, and an asset may write it as inline YAML.
    Field& JsonText() { return Enable(_jsonText); }
    /// An asset may write this field's value, unless it is a map, in place of the whole record.
    Field& ShortForm() { return Enable(_shortForm); }
    /// Reading fails for a number in the value, at any depth (each coin amount of a map, say), that lies
    /// outside `lowest` to `highest`.
    Field& Within(double lowest, double highest);
    /// Reading fails for a text in the value, at any depth, that `FormatText` could not fill with `count`
    /// values: an unknown placeholder such as "{5}" in a template of two. The empty text passes.
    Field& TemplateOf(int count);
    /// Reading fails for a text in the value, at any depth, whose scheme (what stands before "://") is none
    /// of `schemes`: an address that nothing could ever fetch. The empty text passes.
    Field& UrlOfScheme(std::initializer_list<std::string_view> schemes);
    /// Reading fails for a list or a map of more than `count` items, before any of them is read: one that
    /// the game shows item by item, say.
    Field& AtMost(std::size_t count);

    const std::string& Name() const { return _name; }
    const Codec& ValueCodec() const { return _codec(); }
    /// Reached through a getter, rather than a data member.
    bool IsProperty() const { return _property != nullptr; }
    /// The value in `record`, as JSON, whatever the options for JSON say.
    Json ValueToJson(const void* record) const;

private:
    friend class RecordCodec;

    Field& Enable(bool& option) {
        option = true;
        return *this;
    }

    bool IsWritable() const { return !_property || _property->HasSetter(); }
    /// Throws JsonError for a value that `Within`, `TemplateOf` or `UrlOfScheme` refuse. The
    /// message names the fault, never the value, which comes from outside and may be long.
    void Check(const void* value) const;
    void Check(const Json& json) const;
    void CheckText(const Json& json) const;
    /// Throws JsonError for more items than `AtMost` allows.
    void CheckCount(std::size_t count) const;
    template <class Use>
    void Access(const void* record, bool store, Use use) const;

    std::string _name;
    CodecGetter _codec = nullptr;
    std::ptrdiff_t _offset = 0;  ///< Of the member, or of the base class that has the property.
    std::shared_ptr<const Property> _property;
    bool _required = false;
    bool _omitWhenNull = false;
    bool _byName = false;
    bool _notInJson = false;
    bool _jsonText = false;
    bool _shortForm = false;
    std::optional<std::pair<double, double>> _range;
    std::optional<int> _templateArguments;
    std::optional<std::size_t> _mostItems;
    std::vector<std::string> _schemes;
};

/// The codec of a class that describes its fields. `Fields<T>` is the typed front through which it is filled.
class RecordCodec : public Codec {
public:
    RecordCodec(const std::type_info& type, void (*describe)(RecordCodec&));
    ~RecordCodec() override;

    Field& AddMember(std::string_view name, CodecGetter codec, std::ptrdiff_t offset);
    Field& AddProperty(std::string_view name, CodecGetter codec, std::unique_ptr<const Property> property);
    void AddBase(const RecordCodec& base, std::ptrdiff_t offset);
    void AddAfterLoad(std::function<void(void* record)> hook);
    void SetPositional() { _positional = true; }

    /// Inherited ones included, in the order of description.
    const std::deque<Field>& All() const { return _fields; }
    const Field* Find(std::string_view name) const;
    /// Whether reading JSON takes a member of this name into a field: of its name in any case, and written.
    bool ReadsMember(std::string_view name) const { return FindForJson(name) != nullptr; }
    bool IsPositional() const { return _positional; }

    Json ToJson(const void* record) const override;
    void FromJson(const Json& json, void* record) const override;
    void FromYaml(const YamlNode& node, void* record, YamlReader& reader) const override;
    void Copy(const void* from, void* to, ObjectRef scope) const override;
    void Visit(void* record, const ValueVisitor& visitor) const override;

private:
    struct Hook {
        std::function<void(void*)> run;
        std::ptrdiff_t offset;
    };

    const Field* FindForJson(std::string_view name) const;
    /// The same record as a map, for a node in one of the short forms.
    YamlNode LongForm(const YamlNode& node) const;
    void ReadMember(const YamlNode& member, void* record, YamlReader& reader) const;
    void RunHooks(void* record) const;

    std::deque<Field> _fields;
    std::vector<Hook> _hooks;
    bool _positional = false;
};

}  // namespace jigsaw::inline engine
