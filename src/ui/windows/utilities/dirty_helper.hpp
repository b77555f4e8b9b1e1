#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace jigsaw::inline engine {
class Component;
}

namespace jigsaw::inline ui {

/// A pointer or a handle: a reference to an object, whose identity is what `Get` gives (none once the
/// object is gone).
template <class T>
concept ObjectReference = std::is_pointer_v<T> || requires(const T& reference) {
    { reference.Get() } -> std::convertible_to<const void*>;
};

/// Stores what a validation pass derives for an object, assigning a field only when the new value differs
/// and remembering that something changed: a pass over an object that is already valid changes nothing and
/// leaves `isDirty` false. Each setter answers whether it assigned.
class DirtyHelper {
public:
    /// Set by every assignment; never cleared.
    bool isDirty = false;

    explicit DirtyHelper(const Component* obj = nullptr) : _obj(obj) {}

    /// A value, compared by its own equality.
    template <class T>
    bool Set(T& fieldValue, std::type_identity_t<T> newValue) {
        return fieldValue == newValue ? false : Assign(fieldValue, std::move(newValue));
    }

    /// A list, compared element by element as `Set` compares one. An equal list keeps its own storage.
    template <class T>
    bool Set(std::vector<T>& fieldValue, std::type_identity_t<std::vector<T>> newValue) {
        const auto same = [](const T& a, const T& b) { return a == b; };
        return CheckArr(fieldValue, newValue, same) ? false : Assign(fieldValue, std::move(newValue));
    }

    /// A reference to an object, compared by the object it names: one whose object is gone counts as none.
    template <ObjectReference T>
    bool SetObj(T& fieldValue, std::type_identity_t<T> newValue) {
        return Identity(fieldValue) == Identity(newValue) ? false : Assign(fieldValue, std::move(newValue));
    }

    /// A list of references, compared element by element as `SetObj` compares one.
    template <ObjectReference T>
    bool SetObj(std::vector<T>& fieldValue, std::type_identity_t<std::vector<T>> newValue) {
        const auto same = [](const T& a, const T& b) { return Identity(a) == Identity(b); };
        return CheckArr(fieldValue, newValue, same) ? false : Assign(fieldValue, std::move(newValue));
    }

    template <class T>
        requires std::is_enum_v<T>
    bool SetEnum(T& fieldValue, std::type_identity_t<T> newValue) {
        return Set(fieldValue, newValue);
    }

    /// Ends a pass. Every change is in place already.
    void Apply() {}

private:
    /// Whether two lists are equal: of one length, and pair by pair. Every pair that differs marks the pass.
    template <class T, class Same>
    bool CheckArr(const std::vector<T>& current, const std::vector<T>& next, const Same& same) {
        if (current.size() != next.size()) return false;
        bool equal = true;
        for (std::size_t i = 0; i < current.size(); ++i) {
            if (same(current[i], next[i])) continue;
            isDirty = true;
            equal = false;
        }
        return equal;
    }

    template <class T>
    static const void* Identity(const T& reference) {
        if constexpr (std::is_pointer_v<T>) {
            return reference;
        } else {
            return reference.Get();
        }
    }

    template <class T>
    bool Assign(T& fieldValue, T&& newValue) {
        fieldValue = std::move(newValue);
        isDirty = true;
        return true;
    }

    /// The object that the pass validates.
    [[maybe_unused]] const Component* _obj;
};

}  // namespace jigsaw::inline ui
