// The lines of a cutting, to lay over a level's picture.
#pragma once

#include <string>

#include "engine/di/injector.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"

namespace jigsaw::inline features {

class IProviderGraphicsLevelGrid {
public:
    virtual ~IProviderGraphicsLevelGrid() = default;

    /// The loader for an unknown cutting loads nothing.
    virtual GraphicsLoader GetValue(const std::string& cuttingId) = 0;
};

/// Configurations name it `ProviderGraphicsLevelGrid`, and get the cutting of the context's saved state.
struct InstallerGraphicsLevelGrid {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
