#pragma once

#include <type_traits>
#include <utility>

namespace jigsaw::inline engine {

class Container;

/// A feature installer: `Self::InstallBindings(container)` binds the feature's services, and the static
/// `Self::Install(container, arguments...)` is how another installer, or a test, runs it. `Arguments` are
/// what it takes after the container, none for most. An installer that holds them as its fields is made from
/// them, and binds from its fields; one without such a constructor is handed them in `InstallBindings`. The
/// installer is gone once `Install` returns, so a binding keeps a copy of a field, never the installer.
template <class Self, class... Arguments>
struct FeatureInstaller {
    static void Install(Container& container, Arguments... arguments) {
        if constexpr (std::is_constructible_v<Self, Arguments...>) {
            Self(std::forward<Arguments>(arguments)...).InstallBindings(container);
        } else {
            Self().InstallBindings(container, std::forward<Arguments>(arguments)...);
        }
    }
};

}  // namespace jigsaw::inline engine
