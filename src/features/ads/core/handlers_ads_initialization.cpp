/*
 * Starts two ad SDKs behind one interface. The mediation start is a coroutine that feeds the SDK
 * its settings, calls InitializeSdk and then waits on a task source until OnSdkInitialized
 * completes it from the frame loop. The bidding start runs straight through, and what it throws is
 * reported and goes no further.
 */
#include "features/ads/core/handlers_ads_initialization.hpp"

#include <exception>

#include "engine/task/workers.hpp"
#include "features/ads/core/config_app_ads.hpp"
#include "platform/ad_mediation.hpp"
#include "platform/rir_ereruv.hpp"
#include "services/analytics/core/service_user_profile.hpp"

namespace jigsaw::inline features {

Task<> HandlerAdsInitializationMediation::Initialize() {
    _mediation.OnSdkInitialized += {this, &HandlerAdsInitializationMediation::OnSdkInitialized};
    const std::optional<std::string> userId = co_await _userProfile.RequestUserId();
    if (userId && !userId->empty()) _mediation.SetUserId(*userId);
    if (const auto config = _config.Value()) {
        for (const auto& [key, value] : config->ExtraParams()) _mediation.SetExtraParameter(key, value);
    }
    _mediation.SetExtraParameter("keywords", _keywords.Value());

    // The local and the member are handles to one source: this coroutine waits on the former,
    // OnSdkInitialized completes the latter. It is stored before InitializeSdk, since a report
    // that found no source would be dropped.
    const TaskSource<> initialized;
    _initialized = initialized;
    _mediation.InitializeSdk();
    co_await initialized.GetTask();
}

void HandlerAdsInitializationMediation::SetVerboseLogging(bool value) {
    _mediation.SetVerboseLogging(value);
}

void HandlerAdsInitializationMediation::OnSdkInitialized(MediationSdkConfiguration) {
    // The SDK may report from any thread; the rest of the start belongs to the frame loop.
    PostToMain([this, lifetime = GetLifetime()] {
        if (!lifetime.HasEnded() && _initialized) _initialized->TrySetResult();
    });
}

Task<> HandlerAdsInitializationBidding::Initialize() {
    try {
        _bidding.Initialize(_config.sdkKey);
        _bidding.SetAdNetwork("mediation");
        _bidding.SetLogging(_verboseLogging);
        _bidding.SetGeoLocation(_useGeoLocation);
    } catch (...) {
        RirEreruv::Exception(std::current_exception());
    }
    return {};
}

}  // namespace jigsaw::inline features
