#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/owner.hpp"

namespace jigsaw::inline engine {

/// Whoever holds a resource: any object, of which only the identity counts. An owner's holder also keeps the
/// lifetime that the owner has as it is made, so that a load which ends later can tell that its holder went.
class ResourceHolder {
public:
    /// The cache itself.
    ResourceHolder(std::nullptr_t = nullptr) {}

    /// From a live object.
    template <class T>
    ResourceHolder(const T* object) {
        // An owner is the same holder whichever of its classes passes `this`.
        if constexpr (std::is_convertible_v<const T*, const Owner*>) {
            const Owner* owner = object;
            _identity = owner;
            if (owner) _lifetime = owner->GetLifetime();
        } else {
            _identity = object;
        }
    }

    /// Whether the owner has ended since this was made of it. Any other holder never ends.
    bool HasEnded() const { return _lifetime.HasEnded(); }

    /// By identity alone: an owner handed out again by its pool is the holder it was.
    bool operator==(const ResourceHolder& other) const { return _identity == other._identity; }

private:
    friend struct std::hash<ResourceHolder>;

    const void* _identity = nullptr;
    Lifetime _lifetime;
};

}  // namespace jigsaw::inline engine

template <>
struct std::hash<jigsaw::ResourceHolder> {
    std::size_t operator()(const jigsaw::ResourceHolder& holder) const noexcept {
        return std::hash<const void*>()(holder._identity);
    }
};
