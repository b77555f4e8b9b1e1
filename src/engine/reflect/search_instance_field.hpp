// Finding objects by what their fields hold, as a search box over a list of them does.
#pragma once

#include <string_view>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline engine {

struct SearchInstanceField {
    /// Whether the text form of any described field's value contains the pattern: data members first, then
    /// getters, each in the order of description. A text is its own form, other values are compact JSON,
    /// and null values are skipped. What a getter throws reaches the caller.
    static bool MatchInstance(std::string_view fieldPattern, const RecordCodec& fields, const void* instance);

    template <class T>
    static bool MatchInstance(std::string_view fieldPattern, const T& instance) {
        return MatchInstance(fieldPattern, FieldsOf<T>(), &instance);
    }
};

}  // namespace jigsaw::inline engine
