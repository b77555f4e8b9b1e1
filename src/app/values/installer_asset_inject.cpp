#include "app/values/installer_asset_inject.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"

namespace jigsaw::inline app {
namespace {

struct ConfigAssetInject {
    std::vector<std::shared_ptr<IInjectable>> injects;

    static void Describe(Fields<ConfigAssetInject>& fields) {
        fields("injects", &ConfigAssetInject::injects);
    }
};

JIGSAW_TYPE(ConfigAssetInject);

}  // namespace

void InstallerAssetInject::InstallBindings(Container& container) {
    BindServices(container);
}

void InstallerAssetInject::BindServices(Container& container) {
    const auto config = Assets::Load<ConfigAssetInject>("config/asset_inject");
    for (const auto& asset : config->injects) {
        if (asset) container.QueueForInject(*asset);
    }
}

}  // namespace jigsaw::inline app
