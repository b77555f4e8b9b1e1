// The lines of a cutting, to lay over a level's picture.
#pragma once

#include <string>
#include <vector>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"

namespace jigsaw::inline features {

/// The lines of one cutting.
struct ConfigTextureGrid {
    std::string cuttingId;
    Resource resource;

    static void Describe(Fields<ConfigTextureGrid>& fields);
};

/// The build writes it, one entry for each cutting, as "cuttings/grids".
struct ConfigLevelImageGrid {
    /// Kept with the pictures; nothing reads it.
    std::string pathTemplate;
    /// The first entry of a cutting counts.
    std::vector<ConfigTextureGrid> resources;

    static void Describe(Fields<ConfigLevelImageGrid>& fields);
};

class IProviderGraphicsLevelGrid {
public:
    virtual ~IProviderGraphicsLevelGrid() = default;

    /// The loader for an unknown cutting loads nothing.
    virtual GraphicsLoader GetValue(const std::string& cuttingId) = 0;
};

/// Configurations name it `ProviderGraphicsLevelGrid`, and get the cutting of the context's saved state.
struct InstallerGraphicsLevelGrid
    : FeatureInstaller<InstallerGraphicsLevelGrid, const ConfigLevelImageGrid&> {
    void InstallBindings(Container& container, const ConfigLevelImageGrid& config);
};

}  // namespace jigsaw::inline features
