// Describing a type's fields, once, for JSON, assets and copies. docs/assets.md explains it.
#pragma once

#include <bit>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/type_name.hpp"
#include "engine/reflect/container_codecs.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/reflect/record_codec.hpp"
#include "engine/reflect/types.hpp"
#include "engine/reflect/value_codecs.hpp"

namespace jigsaw::inline engine {

/// What `static void T::Describe(Fields<T>& fields)` is given. A class without a `Describe` of its own has
/// the fields of the base whose `Describe` it inherits.
template <class T>
class Fields {
public:
    explicit Fields(RecordCodec& record) : _record(record) {}

    /// A data member: `fields("w", &StateWallet::_wallet)`.
    template <class Value, class Class>
        requires std::is_object_v<Value>
    Field& operator()(std::string_view name, Value Class::* member) {
        return _record.AddMember(name, CodecOf<Value>, OffsetOf<Value>(member));
    }

    /// A getter and a setter, as member functions or as lambdas that take the object first.
    /// Without a setter the value is only written to JSON.
    template <std::invocable<T&> Getter, class Setter = std::nullptr_t>
        requires(!std::is_member_object_pointer_v<Getter> || !std::is_null_pointer_v<Setter>)
    Field& operator()(std::string_view name, Getter getter, Setter setter = nullptr) {
        using Accessors = TypedProperty<Getter, Setter>;
        return _record.AddProperty(name, CodecOf<typename Accessors::Value>,
                                   std::unique_ptr<const Property>(new Accessors(getter, setter)));
    }

    /// Takes over the fields and hooks of a base class, which must not be a virtual one.
    template <class Parent>
    void Base() {
        if constexpr (codecs::Described<Parent>) {
            _record.AddBase(FieldsOf<Parent>(),
                            OffsetOf<char>(std::bit_cast<char Parent::*>(std::ptrdiff_t{0})));
        }
    }

    /// Runs `hook` on the object whenever its fields have been read or copied. It may throw to refuse them.
    template <std::invocable<T&> Hook>
    void AfterLoad(Hook hook) {
        _record.AddAfterLoad([hook](void* record) { std::invoke(hook, *static_cast<T*>(record)); });
    }

    /// An asset may write the record as a list of its fields, `[1, 2]`, and a list of such records as a map
    /// from the first field to the second.
    void Positional() { _record.SetPositional(); }

private:
    template <class Getter, class Setter>
    struct TypedProperty final : Property {
        using Value = std::remove_cvref_t<std::invoke_result_t<Getter, T&>>;

        TypedProperty(Getter getter, Setter setter) : getter(getter), setter(setter) {}

        bool HasSetter() const override { return !std::is_null_pointer_v<Setter>; }

        void Access(void* object, const Use& use, [[maybe_unused]] bool store) const override {
            Value value = std::invoke(getter, *static_cast<T*>(object));
            use(&value);
            if constexpr (!std::is_null_pointer_v<Setter>) {
                if (store) std::invoke(setter, *static_cast<T*>(object), std::move(value));
            }
        }

        Getter getter;
        Setter setter;
    };

    // In the Itanium ABI a pointer to a data member is its offset, so that a field costs no code of its own.
    template <class Value>
    static std::ptrdiff_t OffsetOf(Value T::* member) {
        return std::bit_cast<std::ptrdiff_t>(member);
    }

    RecordCodec& _record;
};

namespace codecs {

template <class T, class Declaring>
void Describe(RecordCodec& record, void (*describe)(Fields<Declaring>&)) {
    Fields<T> fields(record);
    if constexpr (std::is_same_v<T, Declaring>) {
        describe(fields);
    } else {
        fields.template Base<Declaring>();
    }
}

template <class T>
const Codec& FieldsAsCodec() {
    return FieldsOf<T>();
}

template <class T>
concept HasOperations = Customised<T> || (!Described<T> && requires { OperationsOf<T>(); });

}  // namespace codecs

template <class T>
const RecordCodec& FieldsOf() {
    static const RecordCodec record(typeid(T), []([[maybe_unused]] RecordCodec& filled) {
        if constexpr (codecs::Described<T>) codecs::Describe<T>(filled, &T::Describe);
    });
    return record;
}

template <class T>
const Codec& CodecOf() {
    if constexpr (codecs::Value<T>) {
        return codecs::ValueCodec<T>();
    } else if constexpr (codecs::HasOperations<T>) {
        static const Codec& codec = codecs::Make(typeid(T), codecs::OperationsOf<T>());
        return codec;
    } else {
        static_assert(
            codecs::Described<T> || std::is_empty_v<T>,
            "The type needs a public static Describe, or the header with its CodecFor is not included");
        return FieldsOf<T>();
    }
}

/// Of any complete type, registered or not.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo made{TypeName(typeid(T)), typeid(T), std::is_abstract_v<T>};
        made.fields = FieldsOf<T>;
        if constexpr (codecs::Value<T> || codecs::HasOperations<T>) {
            made.codec = CodecOf<T>;
        } else {
            made.codec = codecs::FieldsAsCodec<T>;
        }
        if constexpr (std::is_default_constructible_v<T>) {
            made.create = []() -> void* { return new T(); };
            made.destroy = [](void* object) { std::default_delete<T>()(static_cast<T*>(object)); };
            if constexpr (requires(T& object) { object.weak_from_this(); }) {
                made.adopt = [](void* object) -> std::shared_ptr<void> {
                    return std::shared_ptr<T>(static_cast<T*>(object));
                };
            }
        }
        return made;
    }();
    return info;
}

}  // namespace jigsaw::inline engine

#define JIGSAW_JOIN_EXPANDED(a, b) a##b
#define JIGSAW_JOIN(a, b) JIGSAW_JOIN_EXPANDED(a, b)

/// In the type's source file: lets assets name it, as it is spelt here.
#define JIGSAW_TYPE(...)                                                          \
    [[maybe_unused]] static const bool JIGSAW_JOIN(registeredType, __COUNTER__) = \
        ::jigsaw::RegisterType(#__VA_ARGS__, ::jigsaw::TypeOf<__VA_ARGS__>())
