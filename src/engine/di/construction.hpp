// How a container calls a constructor whose parameters nobody has listed for it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/owner.hpp"
#include "engine/di/injector.hpp"

namespace jigsaw::inline engine::di_detail {

// Tells whether T is made from the given template. A const T does not match, so callers strip
// const first where it may occur.
template <class T, template <class...> class Template>
inline constexpr bool IsA = false;
template <template <class...> class Template, class... Parameters>
inline constexpr bool IsA<Template<Parameters...>, Template> = true;

template <class T>
inline constexpr bool IsServiceList = false;
template <class T>
inline constexpr bool IsServiceList<std::vector<T*>> = true;

/// Parameters that the container puts together rather than finds.
template <class T>
inline constexpr bool IsComposed =
    IsServiceList<T> || IsA<T, std::shared_ptr> || IsA<T, std::optional> || IsA<T, Handle> || IsA<T, Lazy>;

// `object` must have been a T* when it became void*, as the cast back adjusts nothing. EndLifetime
// runs before the delete, while the object is still whole.
template <class T>
void Destroy(void* object) {
    if constexpr (std::is_base_of_v<Owner, T>) static_cast<T*>(object)->EndLifetime();
    delete static_cast<T*>(object);
}

std::shared_ptr<void> Own(void* object, void (*destroy)(void*));
std::shared_ptr<void> Borrow(const void* object);

/// A constructor argument given by hand: a value, or an object that is pointed to.
struct Argument {
    TypeKey type;
    std::shared_ptr<void> object;
    bool mustBeTaken = true;
};

// Reduces wrappers step by step until a pointer, a shared pointer or a plain value is left. Taking
// the value by copy turns a string literal into const char*.
template <class T>
Argument MakeArgument(T value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, std::string_view>) {
        // Stored as a std::string, so the argument does not depend on the characters it came from.
        return MakeArgument(std::string(value));
    } else if constexpr (std::is_pointer_v<T>) {
        return {TypeKey::Of<std::remove_pointer_t<T>>(), Borrow(value)};
    } else if constexpr (IsA<T, std::reference_wrapper>) {
        // From here on it is a pointer: the object is borrowed and has to be kept alive by its
        // owner.
        return MakeArgument(&value.get());
    } else if constexpr (IsA<T, Handle>) {
        return MakeArgument(value.Get());
    } else if constexpr (IsA<T, std::shared_ptr>) {
        using Object = std::remove_const_t<typename T::element_type>;
        // Shares ownership with the caller. Const has to go, as a shared_ptr<void> cannot hold a
        // pointer to const.
        return {TypeKey::Of<Object>(), std::const_pointer_cast<Object>(std::move(value))};
    } else {
        // The value moves to the heap and travels as void*, together with the one function that
        // knows how to destroy it.
        return {TypeKey::Of<T>(), Own(new T(std::move(value)), &Destroy<T>)};
    }
}

/// One call of a constructor. A parameter takes the first unused argument that fits it, else a binding.
class Construction : public Injector {
public:
    // The arguments are viewed, not copied, so they must outlive this object.
    Construction(Container& container, const std::type_info& type, std::span<const Argument> arguments);

    Container& Creator() const { return *_container; }
    void CheckArgumentsTaken() const;

    template <class T>
    T& Reference() {
        // Dereferenced without a check: for a required type Supply must return an object or throw.
        return *static_cast<T*>(Supply(TypeKey::Of<T>(), true));
    }

    // Finds out from the kind of T how to obtain it. Wrappers come before the plain case, which
    // would look them up as ordinary types.
    template <class T>
    T Value() {
        if constexpr (std::is_pointer_v<T>) {
            // Not required, so a pointer parameter may receive null where a reference may not.
            return static_cast<T>(Supply(TypeKey::Of<std::remove_pointer_t<T>>(), false));
        } else if constexpr (IsA<T, Lazy>) {
            return T(*this);
        } else if constexpr (IsA<T, Handle>) {
            // Resolves whatever pointer Get would return, then wraps it.
            return T(Value<decltype(std::declval<T>().Get())>());
        } else if constexpr (IsA<T, std::shared_ptr>) {
            using Object = typename T::element_type;
            // The cast from void is right only if the stored address is that of an Object, the
            // type asked for.
            return std::static_pointer_cast<Object>(SupplyShared(TypeKey::Of<Object>()));
        } else if constexpr (IsServiceList<T>) {
            // A list given by hand is taken as the complete list and is not merged with the bound
            // services.
            if (const T* given = Given<T>()) return *given;
            return All<std::remove_pointer_t<typename T::value_type>>();
        } else if constexpr (IsA<T, std::optional>) {
            // For std::optional<int>, a given std::optional<int> comes first, then an int from an
            // argument or a binding. With neither, the null pointer becomes an empty optional.
            if (const T* given = Given<T>()) return *given;
            const auto* value = Value<const typename T::value_type*>();
            return value ? T(*value) : T();
        } else {
            // The returned T is copied from the object supplied, so T must be copyable.
            return Reference<const T>();
        }
    }

private:
    template <class T>
    const T* Given() {
        // The temporary shared pointer ends here, so the raw pointer relies on the argument list
        // still holding the object.
        return static_cast<const T*>(Take(TypeKey::Of<T>()).value_or(nullptr).get());
    }

    std::optional<std::shared_ptr<void>> Take(TypeKey type);
    void* Supply(TypeKey type, bool required);
    std::shared_ptr<void> SupplyShared(TypeKey type);

    std::span<const Argument> _arguments;
    std::vector<bool> _taken;
};

/// Converts to whatever a constructor of `Consumer` asks for, other than a `Consumer` to copy.
template <class Consumer>
struct Parameter {
    Construction& construction;

    template <class T>
        requires(!std::is_same_v<std::remove_const_t<T>, Consumer>)
    operator T&() const {
        // Composed types are put together by Value for the call, so there is no lasting object to
        // refer to.
        static_assert(!IsComposed<std::remove_const_t<T>>, "Take this constructor parameter by value");
        return construction.Reference<T>();
    }

    // Not const, which makes it the better match for a parameter taken by value.
    template <class T>
        requires(!std::is_same_v<T, Consumer>)
    operator T() && {
        return construction.Value<T>();
    }

    // Only a non-template beats the converting constructor of std::optional, so there is no general form.
    operator std::optional<std::string>() && { return construction.Value<std::optional<std::string>>(); }
    operator std::optional<int>() && { return construction.Value<std::optional<int>>(); }
    // An optional of a further type needs its own operator here, unless the constructor takes a
    // const T* instead.
    operator std::optional<float>() && { return construction.Value<std::optional<float>>(); }
};

// The index is ignored. It is there so that a pack of indices expands to as many parameters.
template <class Consumer, std::size_t>
using ParameterAt = Parameter<Consumer>;

inline constexpr std::size_t MaxParameters = 20;

template <class T, class Indices>
inline constexpr bool Accepts = false;
// Only asks the compiler whether such a call would be valid; no conversion runs.
template <class T, std::size_t... Index>
inline constexpr bool Accepts<T, std::index_sequence<Index...>> =
    __is_constructible(T, ParameterAt<T, Index>...);

/// The longest parameter list that fits, so that a parameter with a default is injected too.
template <class T, std::size_t... Count>
consteval std::size_t CountParameters(std::index_sequence<Count...>) {
    // Counts are tried in rising order and the last fit stays: for T(A, B = b) both 1 and 2 fit,
    // and 2 is chosen. If none fits, 0 is left and the assertion in New reports it.
    std::size_t longest = 0;
    ((longest = Accepts<T, std::make_index_sequence<Count>> ? Count : longest), ...);
    // C++20 lets parentheses initialise an aggregate's members, which would pass for a
    // constructor. An aggregate is made without arguments instead.
    return std::is_aggregate_v<T> ? 0 : longest;
}

template <class T, std::size_t... Index>
T* New([[maybe_unused]] Construction& construction, std::index_sequence<Index...> indices) {
    static_assert(!std::is_abstract_v<T>, "Bind a concrete class: a pure virtual function is left");
    static_assert(Accepts<T, decltype(indices)>,
                  "Needs one public constructor, with any std::optional as const T*");
    // Each Parameter is a temporary, which opens the conversions to values that are marked &&.
    return new T(ParameterAt<T, Index>{construction}...);
}

template <class T>
std::shared_ptr<void> Construct(Construction& construction) {
    // One more than the maximum, as the sequence starts at 0 and the maximum itself must be tried.
    constexpr std::size_t count = CountParameters<T>(std::make_index_sequence<MaxParameters + 1>());
    T* object = New<T>(construction, std::make_index_sequence<count>());
    std::shared_ptr<void> owned;
    if constexpr (requires { object->weak_from_this(); }) {
        // Only a shared_ptr made from a T* sets up weak_from_this. One made from void* would leave
        // it empty.
        owned = std::shared_ptr<T>(object, &Destroy<T>);
    } else {
        owned = Own(object, &Destroy<T>);
    }
    // Runs after ownership is settled, so the object is destroyed if Inject throws. The cast to
    // the interface also reaches an override that T keeps private.
    if constexpr (std::is_base_of_v<IInjectable, T>) static_cast<IInjectable*>(object)->Inject(construction);
    return owned;
}

using Constructor = std::shared_ptr<void> (*)(Construction&);

}  // namespace jigsaw::inline engine::di_detail
