/*
 * Turns a cutting id into a loader for the texture that draws that cutting's lines. The id is
 * given directly or taken from the saved level state in a view model context, and both ways end in
 * the same lookup over the configured entries. The installer hands the config to the provider,
 * which keeps its own copy.
 */
#include "features/start/provider_graphics_level_grid.hpp"

#include <algorithm>

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/start/context_level.hpp"
#include "textures/graphics/model_texture_source.hpp"
#include "ui/widgets/graphics/container_load_sprite.hpp"

namespace jigsaw::inline features {

void ConfigTextureGrid::Describe(Fields<ConfigTextureGrid>& fields) {
    fields("cuttingId", &ConfigTextureGrid::cuttingId);
    fields("resource", &ConfigTextureGrid::resource);
}

void ConfigLevelImageGrid::Describe(Fields<ConfigLevelImageGrid>& fields) {
    fields("pathTemplate", &ConfigLevelImageGrid::pathTemplate);
    fields("resources", &ConfigLevelImageGrid::resources);
}

JIGSAW_TYPE(ConfigLevelImageGrid);

namespace {

class ProviderGraphicsLevelGrid final : public IProviderGraphicsLevelGrid,
                                        public IProviderGraphicsByContainerLoad {
public:
    ProviderGraphicsLevelGrid(IFactoryContainerLoadFromResource& factory, ConfigLevelImageGrid config)
        : _factory(factory), _config(std::move(config)) {}

    GraphicsLoader GetValue(const IContextViewModel& context) override {
        return GetValue(context.GetComponent<ComponentContextStateLevel>().StateLevel.cuttingId);
    }

    GraphicsLoader GetValue(const std::string& cuttingId) override {
        const std::vector<ConfigTextureGrid>& grids = _config.resources;
        // A linear search that stops at the first match: with entries "a", "b", "b", asking for
        // "b" gives the resource of the second entry.
        const auto grid = std::ranges::find(grids, cuttingId, &ConfigTextureGrid::cuttingId);
        // An id without an entry is no error here. The factory gets an empty `Resource` with the
        // id, so the caller still receives a loader.
        return _factory.CreateLoadTexture(cuttingId, grid == grids.end() ? Resource() : grid->resource,
                                          std::string(KeyTextureQuality::High));
    }

private:
    // Held by reference, so the factory has to outlive the provider.
    IFactoryContainerLoadFromResource& _factory;
    ConfigLevelImageGrid _config;
};

}  // namespace

void InstallerGraphicsLevelGrid::InstallBindings(Container& container, const ConfigLevelImageGrid& config) {
    container.Bind<ProviderGraphicsLevelGrid>()
        .As<IProviderGraphicsLevelGrid, ProviderGraphicsLevelGrid>()
        .WithArguments(config);
}

}  // namespace jigsaw::inline features
