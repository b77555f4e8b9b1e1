#pragma once

#include <utility>

namespace jigsaw::inline engine {

class Container;

/// A feature installer: `Self::InstallBindings(container, arguments...)` binds the feature's services, and
/// the static `Self::Install(container, arguments...)` is how another installer, or a test, runs it.
/// `Arguments` are what it takes after the container, none for most.
template <class Self, class... Arguments>
struct FeatureInstaller {
    static void Install(Container& container, Arguments... arguments) {
        Self().InstallBindings(container, std::forward<Arguments>(arguments)...);
    }
};

}  // namespace jigsaw::inline engine
