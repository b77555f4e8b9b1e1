// Any value that has a codec, to and from JSON and YAML, and its deep copy.
#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline engine {

template <class T>
Json ToJsonValue(const T& value) {
    return CodecOf<T>().ToJson(&value);
}

/// Compact text.
template <class T>
std::string ToJson(const T& value) {
    return ToJsonValue(value).Dump();
}

/// Absent members keep their values, and lists and maps are added to. Throws JsonError.
template <class T>
void FillFromJson(const Json& json, T& value) {
    CodecOf<T>().FromJson(json, &value);
}

/// Throws JsonError.
template <class T>
T FromJsonValue(const Json& json) {
    T value{};
    FillFromJson(json, value);
    return value;
}

/// Throws JsonError.
template <class T>
T FromJson(std::string_view text) {
    return FromJsonValue<T>(Json::Parse(text));
}

/// For YAML that is no asset, such as a settings file. `file` serves the messages. Throws AssetError.
template <class T>
T FromYaml(std::string_view text, std::string file = "text") {
    return YamlReader().Read<T>(YamlNode::Parse(text, std::move(file)));
}

/// A copy of the described fields that shares nothing but loaded assets and pointers to const.
template <class T>
T DeepCopy(const T& value, ObjectRef scope = {}) {
    T copy{};
    CodecOf<T>().Copy(&value, &copy, scope);
    return copy;
}

/// Calls `use` for every `Wanted`, which may be a base or an interface, in the fields of `value` at any
/// depth.
template <class Wanted, class T, class Use>
void ForEachValue(T& value, Use use) {
    const ValueVisitor visitor = [&use](ObjectRef found) {
        if (Wanted* wanted = found.As<Wanted>()) use(*wanted);
    };
    if (const ObjectRef whole = ObjectRef::Of(&value); *whole.type != typeid(T)) {
        VisitFields(whole, visitor);
    } else {
        TypeOf<T>().codec().Visit(&value, visitor);
    }
}

}  // namespace jigsaw::inline engine
