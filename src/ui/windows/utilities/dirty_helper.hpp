#pragma once

#include <type_traits>
#include <utility>

namespace jigsaw::inline ui {

/// Remembers whether a validation changed anything.
struct DirtyHelper {
    bool isDirty = false;

    /// Assigns only a value that differs, and answers whether it did.
    template <class T>
    bool Set(T& field, std::type_identity_t<T> value) {
        if (field == value) return false;
        field = std::move(value);
        return isDirty = true;
    }
};

}  // namespace jigsaw::inline ui
