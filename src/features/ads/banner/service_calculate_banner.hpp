// How large a banner will be for the width that the layout has, in interface units: the SDK's adaptive
// height for that width, or the size configured for the device type.
#pragma once

#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/host/device.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline platform {
class IAdMediation;
}

namespace jigsaw::inline app {
class IProviderScreenDPI;
class IProviderDeviceType;
}  // namespace jigsaw::inline app

namespace jigsaw::inline features {

struct OptionsBannerSize {
    bool CalculateAdaptive = false;
};

/// Sizes in density-independent pixels, by device type.
struct ContainerConfigBannerSize {
    OrderedMap<WindowSystemDeviceType, Vector2> _mapBannerSize;

    /// (0, 0) for a type without an entry, which leaves no room for a banner.
    Vector2 GetBannerSize(WindowSystemDeviceType deviceType) const;

    static void Describe(Fields<ContainerConfigBannerSize>& fields);
};

class IHandlerCalculateBanner {
public:
    virtual ~IHandlerCalculateBanner() = default;
    virtual bool CanCalculate(const OptionsBannerSize& options) const = 0;
    virtual Vector2 GetBannerSizeForWidthUi(float widthUi, const OptionsBannerSize& options) const = 0;
};

class HandlerCalculateBannerAdaptive final : public IHandlerCalculateBanner {
public:
    HandlerCalculateBannerAdaptive(IProviderScreenDPI& screenDpi, IAdMediation& mediation)
        : _providerScreenDPI(screenDpi), _mediation(mediation) {}

    bool CanCalculate(const OptionsBannerSize& options) const override { return options.CalculateAdaptive; }
    Vector2 GetBannerSizeForWidthUi(float widthUi, const OptionsBannerSize& options) const override;

private:
    IProviderScreenDPI& _providerScreenDPI;
    IAdMediation& _mediation;
};

/// Answers every request, so it comes last.
class HandlerCalculateBannerConfig final : public IHandlerCalculateBanner {
public:
    HandlerCalculateBannerConfig(IProviderScreenDPI& screenDpi, IProviderDeviceType& deviceType,
                                 IProviderShared<ContainerConfigBannerSize>& config)
        : _providerScreenDPI(screenDpi), _providerDeviceType(deviceType), _providerValueConfig(config) {}

    bool CanCalculate(const OptionsBannerSize&) const override { return true; }
    Vector2 GetBannerSizeForWidthUi(float widthUi, const OptionsBannerSize& options) const override;

private:
    IProviderScreenDPI& _providerScreenDPI;
    IProviderDeviceType& _providerDeviceType;
    IProviderShared<ContainerConfigBannerSize>& _providerValueConfig;
};

class IServiceCalculateBanner {
public:
    virtual ~IServiceCalculateBanner() = default;
    virtual Vector2 GetBannerSizeForWidthUi(float widthUi, const OptionsBannerSize& options) const = 0;
};

class ServiceCalculateBanner final : public IServiceCalculateBanner {
public:
    explicit ServiceCalculateBanner(std::vector<IHandlerCalculateBanner*> handlers)
        : _handlers(std::move(handlers)) {}

    Vector2 GetBannerSizeForWidthUi(float widthUi, const OptionsBannerSize& options) const override;

private:
    std::vector<IHandlerCalculateBanner*> _handlers;
};

}  // namespace jigsaw::inline features
