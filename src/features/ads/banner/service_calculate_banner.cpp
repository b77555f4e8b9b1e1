/*
 * Works out a banner's size by asking the handlers in list order and taking the answer of the
 * first that accepts the options, or (0, 0) when none does.
 */
#include "features/ads/banner/service_calculate_banner.hpp"

#include "app/device/provider_device_type.hpp"
#include "app/device/provider_screen_dpi.hpp"
#include "engine/reflect/fields.hpp"
#include "platform/ad_mediation.hpp"

namespace jigsaw::inline features {

JIGSAW_TYPE(ContainerConfigBannerSize);

void ContainerConfigBannerSize::Describe(Fields<ContainerConfigBannerSize>& fields) {
    fields("_mapBannerSize", &ContainerConfigBannerSize::_mapBannerSize);
}

Vector2 ContainerConfigBannerSize::GetBannerSize(WindowSystemDeviceType deviceType) const {
    const auto found = _mapBannerSize.find(deviceType);
    return found == _mapBannerSize.end() ? Vector2{0, 0} : found->second;
}

Vector2 HandlerCalculateBannerAdaptive::GetBannerSizeForWidthUi(float widthUi,
                                                                const OptionsBannerSize&) const {
    // The width is converted on the way in and the height on the way out. If one
    // density-independent pixel were two interface units, a width of 640 would be asked for as
    // 320, and an answer of 50 would give (640, 100).
    const float heightDp = _mediation.AdaptiveBannerHeight(_providerScreenDPI.UiToDp(widthUi));
    return {widthUi, _providerScreenDPI.DpToUi(heightDp)};
}

// Ignores the offered width: the result is the configured size in interface units, or (0, 0) while
// there is no config value.
Vector2 HandlerCalculateBannerConfig::GetBannerSizeForWidthUi(float, const OptionsBannerSize&) const {
    const auto config = _providerValueConfig.Value();
    if (!config) return {0, 0};
    return _providerScreenDPI.DpToUi(config->GetBannerSize(_providerDeviceType.GetDeviceType()));
}

Vector2 ServiceCalculateBanner::GetBannerSizeForWidthUi(float widthUi,
                                                        const OptionsBannerSize& options) const {
    for (const IHandlerCalculateBanner* handler : _handlers) {
        if (handler->CanCalculate(options)) return handler->GetBannerSizeForWidthUi(widthUi, options);
    }
    return {0, 0};
}

}  // namespace jigsaw::inline features
