// The one place where full-screen ads meet the mediation SDK: one adapter per format. Its events come on the
// frame loop, a frame after the SDK's callbacks.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.hpp"
#include "engine/core/owner.hpp"
#include "engine/task/task.hpp"
#include "platform/ad_mediation.hpp"

namespace jigsaw::inline features {

class IProviderAdFullscreenInternal {
public:
    virtual ~IProviderAdFullscreenInternal() = default;

    Event<std::string, MediationAdInfo> OnAdLoadedEvent;
    Event<std::string, MediationErrorInfo> OnAdLoadFailedEvent;
    Event<std::string, MediationErrorInfo, MediationAdInfo> OnAdDisplayFailedEvent;
    Event<std::string, MediationAdInfo> OnAdClickedEvent;
    Event<std::string, MediationAdInfo> OnAdRevenuePaidEvent;
    Event<std::string, MediationAdInfo> OnAdHiddenEvent;
    /// Only a rewarded ad raises it.
    Event<std::string, MediationReward, MediationAdInfo> OnAdReceivedRewardEvent;

    virtual std::string_view GetSuccessResponse() const = 0;
    virtual bool IsAdReady(std::string_view adUnit) const = 0;
    virtual void ShowAd(std::string adUnit, std::string placement) = 0;
    virtual void LoadAd(std::string adUnit) = 0;
    /// Listens to the SDK; once.
    virtual void Initialize() = 0;
};

/// What both adapters share; they differ in their format alone.
class ProviderAdFullscreenInternal : public IProviderAdFullscreenInternal, public Owner {
public:
    bool IsAdReady(std::string_view adUnit) const override;
    void ShowAd(std::string adUnit, std::string placement) override;
    void LoadAd(std::string adUnit) override;
    void Initialize() override;

protected:
    ProviderAdFullscreenInternal(IAdMediation& mediation, MediationFormat format)
        : _mediation(mediation), _format(format) {}

private:
    IAdMediation& _mediation;
    MediationFormat _format;
};

class ProviderAdFullscreenInternalInterstitial final : public ProviderAdFullscreenInternal {
public:
    explicit ProviderAdFullscreenInternalInterstitial(IAdMediation& mediation)
        : ProviderAdFullscreenInternal(mediation, MediationFormat::Interstitial) {}

    std::string_view GetSuccessResponse() const override;
};

class ProviderAdFullscreenInternalRewarded final : public ProviderAdFullscreenInternal {
public:
    explicit ProviderAdFullscreenInternalRewarded(IAdMediation& mediation)
        : ProviderAdFullscreenInternal(mediation, MediationFormat::Rewarded) {}

    std::string_view GetSuccessResponse() const override;
};

}  // namespace jigsaw::inline features
