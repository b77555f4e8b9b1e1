/*
 * Finds the line picture of a cutting and wraps it in a loader, to be laid over a level's picture.
 * The table from cutting id to resource is a shared configuration value read from
 * `cuttings/grids`. A widget passes its context, from which the saved run's cutting id is taken;
 * other code can pass the id directly, and both ways end in the same lookup.
 */
#include "features/content/cards/provider_graphics_level_grid.hpp"

#include <algorithm>

#include "app/values/provider_value_resource.hpp"
#include "engine/reflect/fields.hpp"
#include "features/content/cards/context_level.hpp"
#include "textures/model_texture_source.hpp"
#include "ui/widgets/graphics/container_load_sprite.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigTextureGrid {
    static void Describe(Fields<ConfigTextureGrid>& fields) {
        fields("cuttingId", &ConfigTextureGrid::cuttingId);
        fields("resource", &ConfigTextureGrid::resource);
    }

    std::string cuttingId;
    Resource resource;
};

struct ConfigLevelImageGrid {
    static void Describe(Fields<ConfigLevelImageGrid>& fields) {
        fields("resources", &ConfigLevelImageGrid::resources);
    }

    std::vector<ConfigTextureGrid> resources;
};

JIGSAW_TYPE(ConfigLevelImageGrid);

class ProviderGraphicsLevelGrid final : public IProviderGraphicsLevelGrid,
                                        public IProviderGraphicsByContainerLoad {
public:
    ProviderGraphicsLevelGrid(IProviderShared<ConfigLevelImageGrid>& config,
                              IFactoryContainerLoadFromResource& factory)
        : _config(config), _factory(factory) {}

    // Needs `ComponentContextStateLevel` in the context, since the cutting belongs to a run and
    // not to the level.
    GraphicsLoader GetValue(const ContextViewModel& context) override {
        return GetValue(context.GetComponent<ComponentContextStateLevel>().StateLevel.cuttingId);
    }

    GraphicsLoader GetValue(const std::string& cuttingId) override {
        const std::vector<ConfigTextureGrid>& grids = _config.Value()->resources;
        // A linear search, so if an id is listed twice the earlier entry wins.
        const auto grid = std::ranges::find(grids, cuttingId, &ConfigTextureGrid::cuttingId);
        // An unknown id still yields a loader, made over an empty `Resource`, so callers need no
        // special case for it.
        return _factory.CreateLoadTexture(cuttingId, grid == grids.end() ? Resource() : grid->resource,
                                          std::string(KeyTextureQuality::High));
    }

private:
    IProviderShared<ConfigLevelImageGrid>& _config;
    IFactoryContainerLoadFromResource& _factory;
};

}  // namespace

void InstallerGraphicsLevelGrid::Install(Container& container) {
    BindValueResource<ConfigLevelImageGrid>(container, "cuttings/grids");
    container.Bind<ProviderGraphicsLevelGrid>().As<IProviderGraphicsLevelGrid, ProviderGraphicsLevelGrid>();
}

}  // namespace jigsaw::inline features
