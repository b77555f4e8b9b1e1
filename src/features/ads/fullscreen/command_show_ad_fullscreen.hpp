#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/task/task.hpp"
#include "features/ads/core/view_model_ad.hpp"
#include "features/ads/fullscreen/provider_model_ad_fullscreen.hpp"

namespace jigsaw::inline ui {
class IServiceNavigation;
}

namespace jigsaw::inline features {

class IServiceAdFullscreen;

struct ResultShowAdFullscreen {
    ModelAdFullScreen Model;
    /// One of `KeyAdResult`; none when nothing was shown.
    std::optional<std::string> Result;
    /// The result that counts as success for the format that was shown.
    std::string ResultSuccess;

    bool IsResultSuccess() const { return Result == ResultSuccess; }
};

/// The game's one way to an interstitial or a rewarded ad. An interstitial may serve a rewarded request.
class ICommandShowAdFullscreen {
public:
    virtual ~ICommandShowAdFullscreen() = default;

    /// False when a rule bars the placement that a short wait cannot change.
    virtual bool ShouldWaitPlacementToBeReady(std::string_view adFormat,
                                              std::string_view placement) const = 0;
    virtual bool IsAdReady(std::string_view adFormat, std::string_view placement) const = 0;

    /// Locks the screen until the ad has ended. It never waits for one to become ready: without one it ends
    /// inside the call.
    virtual Task<ResultShowAdFullscreen> ShowAd(std::string adFormat, ViewModelAd viewModel) = 0;
};

class CommandShowAdFullscreen final : public ICommandShowAdFullscreen, public Owner {
public:
    CommandShowAdFullscreen(IProviderModelAdFullScreen& providerModel,
                            IServiceAdFullscreen& serviceAdFullscreen, IServiceNavigation& serviceNavigation);

    bool ShouldWaitPlacementToBeReady(std::string_view adFormat, std::string_view placement) const override;
    bool IsAdReady(std::string_view adFormat, std::string_view placement) const override;
    Task<ResultShowAdFullscreen> ShowAd(std::string adFormat, ViewModelAd viewModel) override;

private:
    IProviderModelAdFullScreen& _providerModel;
    IServiceAdFullscreen& _serviceAdFullscreen;
    IServiceNavigation& _serviceNavigation;
    /// Of the format shown: what its ad's service answers when it was watched.
    std::map<std::string, std::string, std::less<>> _resultsSuccess;
};

}  // namespace jigsaw::inline features
