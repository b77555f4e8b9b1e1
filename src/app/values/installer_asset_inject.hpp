#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline app {

/// The assets that need the project's services, such as chains that name condition classes.
struct ConfigAssetInject {
    std::vector<std::shared_ptr<IInjectable>> injects;

    static void Describe(Fields<ConfigAssetInject>& fields);
};

/// Has the container inject the assets of `injects`, and keeps them loaded. Each must be an `Owner`.
struct InstallerAssetInject
    : FeatureInstaller<InstallerAssetInject, std::vector<std::shared_ptr<IInjectable>>> {
    explicit InstallerAssetInject(std::vector<std::shared_ptr<IInjectable>> injects)
        : injects(std::move(injects)) {}

    void InstallBindings(Container& container);
    /// Queues each asset, in order, to be filled when the container has installed its bindings.
    void BindServices(Container& container);

    std::vector<std::shared_ptr<IInjectable>> injects;
};

}  // namespace jigsaw::inline app
