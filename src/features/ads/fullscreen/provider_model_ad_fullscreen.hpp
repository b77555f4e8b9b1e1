// Decides which ad would serve a request.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/lifecycle.hpp"
#include "features/ads/placements/service_ad_placements.hpp"

namespace jigsaw::inline features {

class IProviderConfigRewardedEnabled;

struct ModelAdFullScreen {
    /// These two are of the ad that would be shown.
    std::string AdFormat;
    std::string Placement;
    ResultPlacementReady Ready;
    /// What the caller asked for.
    std::string AdFormatLogical;
};

class IProviderModelAdFullScreen {
public:
    virtual ~IProviderModelAdFullScreen() = default;

    virtual ModelAdFullScreen GetReadyAd(std::string_view adFormat, std::string_view placement) const = 0;
    virtual bool ShouldWaitPlacementToBeReady(std::string_view adFormat,
                                              std::string_view placement) const = 0;

    ResultPlacementReady IsAdAvailableAndReady(std::string_view adFormat, std::string_view placement) const {
        return GetReadyAd(adFormat, placement).Ready;
    }
};

/// Answers for one format in place of the plain placement rules.
class IHandlerModelAdFullScreen : public IProviderModelAdFullScreen {
public:
    virtual std::string_view KeyFormat() const = 0;
};

class ProviderModelAdFullScreen final : public IProviderModelAdFullScreen {
public:
    ProviderModelAdFullScreen(std::vector<IHandlerModelAdFullScreen*> handlers,
                              IServiceAdPlacements& placements)
        : _handlers(std::move(handlers)), _placements(placements) {}

    ModelAdFullScreen GetReadyAd(std::string_view adFormat, std::string_view placement) const override;
    bool ShouldWaitPlacementToBeReady(std::string_view adFormat, std::string_view placement) const override;

private:
    const IHandlerModelAdFullScreen* FindHandler(std::string_view adFormat) const;

    std::vector<IHandlerModelAdFullScreen*> _handlers;
    IServiceAdPlacements& _placements;
};

struct HelperMapRewarded {
    /// The interstitial placement that serves a rewarded one.
    static const std::map<std::string, std::string, std::less<>> MapRewarded2Inter;

    static std::string_view TryMapAdFormat(std::string_view adFormat, bool rewardedEnabled);
    /// A placement without an interstitial of its own keeps its text.
    static std::string_view TryMapPlacement(std::string_view placement, bool rewardedEnabled);
};

/// Falls back to an interstitial, which is still judged as a rewarded request: no cooldown holds it back, nor
/// does the removal of ads.
/// Answers once the container has initialised it.
class HandlerModelAdFullScreenRewarded final : public IHandlerModelAdFullScreen, public IInitializable {
public:
    HandlerModelAdFullScreenRewarded(IServiceAdPlacements& placements,
                                     IProviderConfigRewardedEnabled& rewarded)
        : _placements(placements), _rewarded(rewarded) {}

    /// Makes the two checks: whether the ad is ready, and whether it is worth waiting for.
    void Initialize() override;
    std::string_view KeyFormat() const override;
    ModelAdFullScreen GetReadyAd(std::string_view adFormat, std::string_view placement) const override;
    bool ShouldWaitPlacementToBeReady(std::string_view adFormat, std::string_view placement) const override;

private:
    /// Of the format shown and the placement; the logical format is always "rewarded".
    using Check = std::function<ResultPlacementReady(std::string_view, std::string_view)>;

    IServiceAdPlacements& _placements;
    IProviderConfigRewardedEnabled& _rewarded;
    Check _checkReady;
    Check _checkShouldWait;
};

}  // namespace jigsaw::inline features
