// How values of one type are written, read, copied and walked. `CodecOf<T>()` is defined in fields.hpp.
#pragma once

#include <functional>
#include <string_view>
#include <typeinfo>

#include "engine/core/cast.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/yaml.hpp"

namespace jigsaw::inline engine {

class Codec;
class RecordCodec;

template <class T>
const Codec& CodecOf();

/// The described fields of `T`; none when it has no `Describe`.
template <class T>
const RecordCodec& FieldsOf();

/// Specialise this to teach a value type to fields. Each of its functions is optional; one that is absent
/// falls back on the type's `Describe` if it has one, `Copy` otherwise on assignment and `FromYaml` on
/// `FromJson`.
///
///     template <> struct CodecFor<Angle> {
///         static void FromYaml(const YamlNode& node, Angle& value, YamlReader& reader);
///         static void FromJson(const Json& json, Angle& value);
///         static Json ToJson(const Angle& value);
///         static void Copy(const Angle& from, Angle& to, ObjectRef scope);
///     };
template <class T>
struct CodecFor;

/// Reads YAML into existing values. Every failure is an AssetError with file and line.
class YamlReader {
public:
    /// `scope` is for the codecs of values that refer to their surroundings: `reader.Scope().As<Template>()`.
    explicit YamlReader(ObjectRef scope = {}) : _scope(scope) {}

    ObjectRef Scope() const { return _scope; }

    template <class T>
    void Read(const YamlNode& node, T& value) {
        Read(node, CodecOf<T>(), &value);
    }

    template <class T>
    T Read(const YamlNode& node) {
        T value{};
        Read(node, value);
        return value;
    }

    /// A value that the codec refuses fails as the node, after the name of its `field` where it is one.
    void Read(const YamlNode& node, const Codec& codec, void* value, std::string_view field = {});

private:
    ObjectRef _scope;
    int _depth = 0;
};

using ValueVisitor = std::function<void(ObjectRef value)>;

/// One immutable instance to a type, usable from any thread. Every `void*` points to a value of that type.
class Codec {
public:
    explicit Codec(const std::type_info& type) : _type(&type) {}
    virtual ~Codec() = default;

    const std::type_info& Type() const { return *_type; }

    virtual Json ToJson(const void* value) const;
    /// The form for a key of a map. It differs for an enumeration, which gives its name.
    virtual Json ToJsonName(const void* value) const;
    virtual void FromJson(const Json& json, void* value) const;
    virtual void FromYaml(const YamlNode& node, void* value, YamlReader& reader) const;
    virtual void Copy(const void* from, void* to, ObjectRef scope) const = 0;
    /// Offers the value and then everything inside it.
    virtual void Visit(void* value, const ValueVisitor& visitor) const;

private:
    const std::type_info* _type;
};

/// Codecs refer to each other through these, so that a type may contain itself.
using CodecGetter = const Codec& (*)();

}  // namespace jigsaw::inline engine
