// Teaches described fields to hold a `Handle` to a scene object or a component.
#pragma once

#include <typeinfo>

#include "engine/core/cast.hpp"
#include "engine/core/handle.hpp"

namespace jigsaw::inline engine {

template <class T>
struct CodecFor;
struct YamlNode;
class YamlReader;

/// The node of the template being read that `name` names, or its component of that type. Null for no name.
void* ResolveReference(const YamlNode& name, const std::type_info& type, const YamlReader& reader);

/// What stands for `original` in the copy being made; nothing when it lies outside what is copied.
ObjectRef CounterpartOf(ObjectRef original, ObjectRef scope);

template <class T>
struct CodecFor<Handle<T>> {
    static void FromYaml(const YamlNode& node, Handle<T>& value, YamlReader& reader) {
        value = static_cast<T*>(ResolveReference(node, typeid(T), reader));
    }

    static void Copy(const Handle<T>& from, Handle<T>& to, ObjectRef scope) {
        const ObjectRef counterpart = CounterpartOf(ObjectRef::Of(from.Get()), scope);
        to = counterpart ? Handle<T>(counterpart.As<T>()) : from;
    }
};

}  // namespace jigsaw::inline engine
