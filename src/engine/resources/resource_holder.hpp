#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/owner.hpp"

namespace jigsaw::inline engine {

/// Whoever holds a resource: any object, of which only the identity counts.
class ResourceHolder {
public:
    /// The cache itself.
    ResourceHolder(std::nullptr_t = nullptr) {}

    template <class T>
    ResourceHolder(const T* object) {
        // An owner is the same holder whichever of its classes passes `this`.
        if constexpr (std::is_convertible_v<const T*, const Owner*>) {
            _identity = static_cast<const Owner*>(object);
        } else {
            _identity = object;
        }
    }

    bool operator==(const ResourceHolder&) const = default;

private:
    friend struct std::hash<ResourceHolder>;

    const void* _identity = nullptr;
};

}  // namespace jigsaw::inline engine

template <>
struct std::hash<jigsaw::ResourceHolder> {
    std::size_t operator()(const jigsaw::ResourceHolder& holder) const noexcept {
        return std::hash<const void*>()(holder._identity);
    }
};
