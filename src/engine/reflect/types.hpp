// Types as values: found by name, made, and read into. `TypeOf<T>()` and `JIGSAW_TYPE` are in fields.hpp.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/reflect/codec.hpp"

namespace jigsaw::inline engine {

/// Lives as long as the process. Two stand for the same type when their `type` is equal.
struct TypeInfo {
    std::string name;
    const std::type_info& type;
    bool isAbstract = false;
    CodecGetter codec = nullptr;
    const RecordCodec& (*fields)() = nullptr;
    void* (*create)() = nullptr;  ///< Null without a default constructor.
    void (*destroy)(void*) = nullptr;
    std::shared_ptr<void> (*adopt)(void*) = nullptr;  ///< Set for a class that shares from `this`.

    /// Whether this is `Base` or derives from it.
    template <class Base>
    bool Is() const {
        return IsAssignable(type, typeid(Base));
    }

    bool HasField(std::string_view fieldName) const;

    /// Throws std::logic_error when the type has no default constructor.
    SharedObject CreateShared() const;

    /// Throws std::logic_error when the type is no `Base` or has no default constructor.
    template <class Base>
        requires std::has_virtual_destructor_v<Base>
    std::unique_ptr<Base> Create() const {
        return std::unique_ptr<Base>(static_cast<Base*>(CreateAs(typeid(Base))));
    }

    /// The caller owns the object, of which this is the `base` part.
    void* CreateAs(const std::type_info& base) const;
};

template <class T>
const TypeInfo& TypeOf();

/// Among the registered types; null when there is none. Throws std::logic_error for a name that two types
/// share.
const TypeInfo* FindType(std::string_view name);
const TypeInfo* FindType(const std::type_info& type);

/// The registered type called `name`; else fails at `where`.
const TypeInfo& RequireType(std::string_view name, const YamlNode& where);
/// The registered type called `name`, which must be a `base`; else fails at `where`.
const TypeInfo& RequireType(std::string_view name, const std::type_info& base, const YamlNode& where);

/// The type of the record that `node` describes: the one named by its tag or its `type:`, else `expected`
/// itself. A record with a field of its own called "type" can be named by a tag only.
const TypeInfo& TypeOfRecord(const YamlNode& node, const TypeInfo& expected);

/// In the order of their names.
std::vector<const TypeInfo*> RegisteredTypes();

/// For `JIGSAW_TYPE`: before `main` only, since the registry takes no lock.
bool RegisterType(std::string_view name, const TypeInfo& type);

// These take whole objects of registered types, as `ObjectRef::Of(component)` gives them.

/// Sets the fields that `node` names. `scope` reaches the codecs through `YamlReader::Scope`.
void ReadFields(const YamlNode& node, ObjectRef object, ObjectRef scope = {});

/// Copies every described field, deeply, between two objects of one type. Loaded assets and pointers to const
/// stay shared. `scope` reaches each `CodecFor<T>::Copy`, which is where references are remapped.
void CopyFields(ObjectRef from, ObjectRef to, ObjectRef scope = {});

/// Offers the object and every value in its fields, at any depth, but nothing inside another asset.
void VisitFields(ObjectRef object, const ValueVisitor& visitor);

}  // namespace jigsaw::inline engine
