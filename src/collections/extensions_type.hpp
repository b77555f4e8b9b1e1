#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/cast.hpp"
#include "engine/core/type_name.hpp"

namespace jigsaw::inline collections {

/// Whether a type implements an interface, worked out once for each pair and then remembered. A type is
/// not taken to implement itself.
class MapImplementsInterface {
public:
    using Probe = bool (*)(const std::type_info& type, const std::type_info& interfaceType);

    explicit MapImplementsInterface(Probe probe = Implements) : _probe(probe) {}

    bool Get(const std::type_info& type, const std::type_info& interfaceType) {
        const auto [found, added] = _answers.try_emplace({type, interfaceType}, false);
        if (added) found->second = _probe(type, interfaceType);
        return found->second;
    }

    static bool Implements(const std::type_info& type, const std::type_info& interfaceType) {
        return type != interfaceType && IsAssignable(type, interfaceType);
    }

private:
    struct ItemImplementsInterface {
        std::type_index _type;
        std::type_index _interfaceType;
        bool operator==(const ItemImplementsInterface&) const = default;
    };
    struct HashItem {
        std::size_t operator()(const ItemImplementsInterface& item) const {
            const std::size_t type = std::hash<std::type_index>()(item._type);
            return type ^ (std::hash<std::type_index>()(item._interfaceType) + 0x9e3779b9 + (type << 6) +
                           (type >> 2));
        }
    };

    Probe _probe;
    std::unordered_map<ItemImplementsInterface, bool, HashItem> _answers;
};

/// For types known only at run time; `TypeName<T>()` and `std::derived_from` serve the others.
struct ExtensionsType {
    static const std::string& PrettyName(const std::type_info& type) { return TypeName(type); }

    /// Main thread only: the answers are kept for the life of the process.
    static bool ImplementsInterface(const std::type_info& type, const std::type_info& interfaceType) {
        static MapImplementsInterface mapImplementsInterface;
        return mapImplementsInterface.Get(type, interfaceType);
    }
};

}  // namespace jigsaw::inline collections
