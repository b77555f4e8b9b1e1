/*
 * Describes the configured list of injectable assets for reflection, and hands an installer's list
 * to the container's injection queue.
 */
#include "app/values/installer_asset_inject.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline app {

void ConfigAssetInject::Describe(Fields<ConfigAssetInject>& fields) {
    fields("injects", &ConfigAssetInject::injects);
}

JIGSAW_TYPE(ConfigAssetInject);

void InstallerAssetInject::InstallBindings(Container& container) {
    BindServices(container);
}

void InstallerAssetInject::BindServices(Container& container) {
    for (const auto& asset : injects) {
        // Null entries are skipped, since the queue takes a reference.
        if (asset) container.QueueForInject(*asset);
    }
}

}  // namespace jigsaw::inline app
