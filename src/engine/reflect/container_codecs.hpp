// The codecs of enumerations, containers and pointers: one class for each kind, and a table of small
// functions for each type.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/reflect/enums.hpp"
#include "engine/reflect/record_codec.hpp"
#include "engine/reflect/types.hpp"

namespace jigsaw::inline engine::codecs {

using UseValue = std::function<void(void* value)>;
using UseEntry = std::function<void(void* key, void* value)>;

// Every enumeration crosses this table as a 64-bit number. `set` narrows it with a plain cast and
// checks no range, so the caller has to check the number first, as `EnumTable::Parse` does.
struct EnumOperations {
    const EnumTable& (*table)();
    std::int64_t (*get)(const void* value);
    void (*set)(void* value, std::int64_t number);
};

struct ListOperations {
    // A function rather than a codec, so filling this table does not build the item's codec. A
    // type that holds a list of itself could otherwise ask for a codec that is still being made.
    CodecGetter item;
    const RecordCodec& (*itemFields)();
    void (*clear)(void* list);
    // `fill` gets a new item that is not in the list yet; if it throws, the list stays as it was.
    void (*add)(void* list, const UseValue& fill);
    void (*each)(const void* list, const UseValue& use);
};

// The items lie side by side, so no functions are needed: item i begins `i * stride` bytes after
// the first. In a `std::array<std::int32_t, 3>`, with count 3 and stride 4, the last begins at
// byte 8.
struct ArrayOperations {
    CodecGetter item;
    std::size_t count;
    std::size_t stride;
};

struct MapOperations {
    CodecGetter key;
    CodecGetter value;
    void (*clear)(void* map);
    void (*put)(void* map, const UseEntry& fill);
    void (*each)(const void* map, const UseEntry& use);
};

struct OptionalOperations {
    CodecGetter value;
    void* (*get)(const void* optional);  ///< Null while it is empty.
    void* (*emplace)(void* optional);
    void (*reset)(void* optional);
};

struct PointerOperations {
    const TypeInfo& (*pointee)();
    // `pointee` describes the type without its const, so this flag is what still tells
    // `shared_ptr<const T>` from `shared_ptr<T>`.
    bool toConst;
    SharedObject (*get)(const void* pointer);
    void (*set)(void* pointer, const SharedObject& object);
};

/// Any but `copy` may be null, and is then left to `fields`, if there are any.
struct CustomOperations {
    const RecordCodec& (*fields)() = nullptr;
    Json (*toJson)(const void* value) = nullptr;
    void (*fromJson)(const Json& json, void* value) = nullptr;
    void (*fromYaml)(const YamlNode& node, void* value, YamlReader& reader) = nullptr;
    void (*copy)(const void* from, void* to, ObjectRef scope) = nullptr;
};

// The codecs live as long as the process.
const Codec& Make(const std::type_info& type, const EnumOperations& operations);
const Codec& Make(const std::type_info& type, const ListOperations& operations);
const Codec& Make(const std::type_info& type, const ArrayOperations& operations);
const Codec& Make(const std::type_info& type, const MapOperations& operations);
const Codec& Make(const std::type_info& type, const OptionalOperations& operations);
const Codec& Make(const std::type_info& type, const PointerOperations& operations);
const Codec& Make(const std::type_info& type, const CustomOperations& operations);

template <class T>
concept Described = requires { &T::Describe; };

// `sizeof` needs a complete type, so this holds only once `CodecFor<T>` has been defined. Include
// its header before the first use of the type's codec: the answer must be the same throughout the
// program.
template <class T>
concept Customised = requires { sizeof(CodecFor<T>); };

template <class T>
concept Map = requires { typename T::mapped_type; };

// Maps have these members too and must be ruled out, or two overloads of `OperationsOf` would fit
// them. `std::array` has no `clear` and drops out by itself.
template <class T>
concept List = !Map<T> && requires(T list) {
    typename T::value_type;
    list.begin();
    list.clear();
};

template <class T>
concept Array = requires(T array) {
    array.data();
    std::tuple_size<T>::value;
};

template <class T>
concept Optional = std::is_same_v<T, std::optional<typename T::value_type>>;

template <class T>
concept Pointer = std::is_same_v<T, std::shared_ptr<typename T::element_type>>;

template <class T>
T& As(const void* value) {
    return *static_cast<T*>(const_cast<void*>(value));
}

// Drops the const only to fit `UseValue` and `UseEntry`. What `each` hands out must not be written
// to: a changed set item or map key would break the container's order.
template <class T>
void* Erased(const T& value) {
    return const_cast<T*>(std::addressof(value));
}

template <class T>
    requires(std::is_enum_v<T> && !Customised<T>)
EnumOperations OperationsOf() {
    return {
        .table = EnumTableOf<T>,
        .get = [](const void* value) { return static_cast<std::int64_t>(As<T>(value)); },
        .set = [](void* value, std::int64_t number) { As<T>(value) = static_cast<T>(number); },
    };
}

template <List T>
    requires(!Customised<T>)
ListOperations OperationsOf() {
    using Item = T::value_type;
    ListOperations operations{
        .item = CodecOf<Item>,
        .clear = [](void* list) { As<T>(list).clear(); },
        .add =
            [](void* list, const UseValue& fill) {
                Item item{};
                fill(&item);
                // A `key_type` marks a set, where `insert` finds the place and drops an equal
                // item: adding 3 twice to a `std::set` leaves one 3.
                if constexpr (requires { typename T::key_type; }) {
                    As<T>(list).insert(std::move(item));
                } else {
                    As<T>(list).push_back(std::move(item));
                }
            },
        .each =
            [](const void* list, const UseValue& use) {
                // `std::vector<bool>` yields its items by value here, so the pointer may be to a
                // temporary and must not be kept after the call.
                for (const Item& item : As<const T>(list)) use(Erased(item));
            },
    };
    if constexpr (Described<Item>) operations.itemFields = FieldsOf<Item>;
    return operations;
}

template <Array T>
    requires(!Customised<T>)
ArrayOperations OperationsOf() {
    return {CodecOf<typename T::value_type>, std::tuple_size_v<T>, sizeof(typename T::value_type)};
}

template <Map T>
    requires(!Customised<T>)
MapOperations OperationsOf() {
    return {
        .key = CodecOf<typename T::key_type>,
        .value = CodecOf<typename T::mapped_type>,
        .clear = [](void* map) { As<T>(map).clear(); },
        .put =
            [](void* map, const UseEntry& fill) {
                typename T::key_type key{};
                typename T::mapped_type value{};
                fill(&key, &value);
                // The key has to be filled before it is looked up. A repeated key overwrites:
                // putting a = 1 and then a = 2 leaves 2.
                As<T>(map)[key] = std::move(value);
            },
        .each =
            [](const void* map, const UseEntry& use) {
                for (const auto& entry : As<const T>(map)) use(Erased(entry.first), Erased(entry.second));
            },
    };
}

template <Optional T>
    requires(!Customised<T>)
OptionalOperations OperationsOf() {
    // `get` tests whether a value is held, not the value itself, so an optional holding `false`
    // still gives a pointer. `emplace` discards the old value and returns the address of a fresh
    // one to fill.
    return {
        .value = CodecOf<typename T::value_type>,
        .get = [](const void* optional) { return As<T>(optional) ? Erased(*As<T>(optional)) : nullptr; },
        .emplace = [](void* optional) { return Erased(As<T>(optional).emplace(typename T::value_type{})); },
        .reset = [](void* optional) { As<T>(optional).reset(); },
    };
}

template <Pointer T>
    requires(!Customised<T>)
PointerOperations OperationsOf() {
    using Pointee = T::element_type;
    return {
        .pointee = TypeOf<std::remove_const_t<Pointee>>,
        .toConst = std::is_const_v<Pointee>,
        .get = [](const void* pointer) { return SharedObject(As<T>(pointer)); },
        .set = [](void* pointer, const SharedObject& object) { As<T>(pointer) = object.As<Pointee>(); },
    };
}

template <Customised T>
CustomOperations OperationsOf() {
    using Custom = CodecFor<T>;
    CustomOperations operations;
    if constexpr (Described<T>) operations.fields = FieldsOf<T>;
    if constexpr (requires { &Custom::ToJson; }) {
        operations.toJson = [](const void* value) -> Json { return Custom::ToJson(As<const T>(value)); };
    }
    if constexpr (requires { &Custom::FromJson; }) {
        operations.fromJson = [](const Json& json, void* value) { Custom::FromJson(json, As<T>(value)); };
    }
    if constexpr (requires { &Custom::FromYaml; }) {
        operations.fromYaml = [](const YamlNode& node, void* value, YamlReader& reader) {
            Custom::FromYaml(node, As<T>(value), reader);
        };
    }
    operations.copy = [](const void* from, void* to, [[maybe_unused]] ObjectRef scope) {
        // The custom `Copy` goes first, then the described fields, then plain assignment, so a
        // type needs to be assignable only if it has neither of the first two.
        if constexpr (requires { &Custom::Copy; }) {
            Custom::Copy(As<const T>(from), As<T>(to), scope);
        } else if constexpr (Described<T>) {
            FieldsOf<T>().Copy(from, to, scope);
        } else {
            As<T>(to) = As<const T>(from);
        }
    };
    return operations;
}

}  // namespace jigsaw::inline engine::codecs
