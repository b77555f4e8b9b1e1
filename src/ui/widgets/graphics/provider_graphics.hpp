// What `configGraphics` can name. A provider is bound once and shared, and asked once for each view model.
#pragma once

#include <memory>

#include "engine/core/color.hpp"
#include "engine/resources/resource.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/loading/container_loading.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline ui {

using GraphicsLoader = std::shared_ptr<IContainerLoading<IContainerGraphics>>;

/// A picture among the assets.
class IProviderGraphicsResource {
public:
    virtual ~IProviderGraphicsResource() = default;
    virtual Resource GetValue(const IContextViewModel& context) = 0;
};

class IProviderGraphicsColorByContext {
public:
    virtual ~IProviderGraphicsColorByContext() = default;
    virtual Color GetColor(const IContextViewModel& context) = 0;
};

/// A picture from anywhere, to be shown as soon as possible.
class IProviderGraphicsByContainerLoad {
public:
    virtual ~IProviderGraphicsByContainerLoad() = default;
    virtual GraphicsLoader GetValue(const IContextViewModel& context) = 0;
};

/// Implemented beside the one above: the picture that replaces the first, once the widget is fully shown.
class IProviderGraphicsByContainerLoadBetterQuality {
public:
    virtual ~IProviderGraphicsByContainerLoadBetterQuality() = default;
    virtual GraphicsLoader GetValueBetterQuality(const IContextViewModel& context) = 0;
};

struct ContainerConfigMapGraphicsLocalization;

/// One picture in several languages, chosen for a context. A configuration may name one beside the other
/// providers; the localized entries of `configGraphics` carry their map themselves.
class IProviderGraphicsByLocalizationConfig {
public:
    virtual ~IProviderGraphicsByLocalizationConfig() = default;
    virtual std::shared_ptr<const ContainerConfigMapGraphicsLocalization> GetValue(
        const IContextViewModel& context) = 0;
};

/// For a `ContainerLoadSpriteResource` that chooses its sprite when it loads.
class IProviderResource {
public:
    virtual ~IProviderResource() = default;
    virtual Task<Resource> GetResource(ContextPtr context) = 0;
};

}  // namespace jigsaw::inline ui
