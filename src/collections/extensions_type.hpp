#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/type_name.hpp"
#include "engine/reflect/cast.hpp"

namespace jigsaw::inline collections {

/// For types known only at run time; `TypeName<T>()` and `std::derived_from` serve the others.
struct ExtensionsType {
    static const std::string& PrettyName(const std::type_info& type) { return TypeName(type); }

    static bool ImplementsInterface(const std::type_info& type, const std::type_info& interfaceType) {
        return type != interfaceType && IsAssignable(type, interfaceType);
    }
};

}  // namespace jigsaw::inline collections
