#include "features/ads/fullscreen/provider_ad_fullscreen.hpp"

#include "engine/host/application.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/fullscreen/adapters_ad_fullscreen.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "features/ads/units/provider_ad_unit.hpp"

namespace jigsaw::inline features {

void HandlerAdFullscreenLoad::Initialize() {
    _eventBus.Register<EventAdsInitialized>({this, [this](const EventAdsInitialized&) { LoadAd(); }})
        .Detach();
    _eventBus
        .Register<EventAdFailedToLoad>({this,
                                        [this](const EventAdFailedToLoad& event) {
                                            if (Mine(event.adFormat)) LoadAd();
                                        }})
        .Detach();
    _eventBus
        .Register<EventAdFailedToDisplay>({this,
                                           [this](const EventAdFailedToDisplay& event) {
                                               if (Mine(event.adFormat)) LoadAd();
                                           }})
        .Detach();
    _eventBus
        .Register<EventAdFullscreenHidden>({this,
                                            [this](const EventAdFullscreenHidden& event) {
                                                if (Mine(event.adFormat)) LoadAd();
                                            }})
        .Detach();
    if (_mediation.IsInitialized()) LoadAd();
}

void HandlerAdFullscreenLoad::LoadAd() {
    _internal.LoadAd(_providerAdUnit.GetAdUnit().value_or(""));
}

void HandlerAdFullscreenCallbacks::Initialize() {
    _internal.OnAdLoadFailedEvent +=
        {this, [this](std::string, MediationErrorInfo error) { PostLoadFailed(std::move(error)).Forget(); }};
    _internal.OnAdLoadedEvent +=
        {this, [this](std::string, MediationAdInfo info) { PostLoaded(std::move(info)).Forget(); }};
    _internal.OnAdDisplayFailedEvent +=
        {this, [this](std::string, MediationErrorInfo error, MediationAdInfo info) {
             PostDisplayFailed(std::move(error), std::move(info)).Forget();
         }};
    _internal.OnAdHiddenEvent +=
        {this, [this](std::string, MediationAdInfo info) { PostHidden(std::move(info)).Forget(); }};
    _internal.OnAdClickedEvent +=
        {this, [this](std::string, MediationAdInfo info) { PostClicked(std::move(info)).Forget(); }};
    _internal.OnAdRevenuePaidEvent +=
        {this, [this](std::string, MediationAdInfo info) { PostRevenuePaid(std::move(info)).Forget(); }};
    _internal.OnAdReceivedRewardEvent += {this, [this](std::string, MediationReward, MediationAdInfo info) {
                                              PostReward(std::move(info)).Forget();
                                          }};
}

Task<> HandlerAdFullscreenCallbacks::PostLoadFailed(MediationErrorInfo error) {
    co_await NextFrame();
    _eventBus.Raise(EventAdFailedToLoad{Format(), HelperGetAdInfo::Get(error)});
}

Task<> HandlerAdFullscreenCallbacks::PostLoaded(MediationAdInfo info) {
    co_await NextFrame();
    _eventBus.Raise(EventAdLoaded{Format(), HelperGetAdInfo::Get(info)});
}

Task<> HandlerAdFullscreenCallbacks::PostDisplayFailed(MediationErrorInfo error, MediationAdInfo info) {
    co_await NextFrame();
    _eventBus.Raise(
        EventAdFailedToDisplay{Format(), HelperGetAdInfo::Get(info), HelperGetAdInfo::Get(error)});
}

Task<> HandlerAdFullscreenCallbacks::PostHidden(MediationAdInfo info) {
    co_await NextFrame();
    _eventBus.Raise(EventAdFullscreenHidden{Format(), HelperGetAdInfo::Get(info)});
}

Task<> HandlerAdFullscreenCallbacks::PostClicked(MediationAdInfo info) {
    co_await NextFrame();
    _eventBus.Raise(EventAdClicked{Format(), HelperGetAdInfo::Get(info)});
}

Task<> HandlerAdFullscreenCallbacks::PostRevenuePaid(MediationAdInfo info) {
    co_await NextFrame();
    _serviceAdRevenue.RaiseAdRevenue(Format(), HelperGetAdInfo::Get(info));
}

Task<> HandlerAdFullscreenCallbacks::PostReward(MediationAdInfo info) {
    co_await NextFrame();
    _eventBus.Raise(EventAdFullscreenReward{Format(), HelperGetAdInfo::Get(info)});
}

void ContainerAdFullscreenReady::Run() {
    RunCheckAdReady().Forget();
}

Task<> ContainerAdFullscreenReady::RunCheckAdReady() {
    while (Application::IsPlaying()) {
        const std::optional<std::string>& unit = _providerAdUnit.GetAdUnit();
        _cacheAdReady = _internal.IsAdReady(unit ? std::string_view(*unit) : std::string_view());
        // Game time: a stopped game asks the SDK no more.
        co_await Delay(1.0);
    }
}

void ProviderAdFullscreen::Initialize() {
    _internal.Initialize();
    _callbacks.Initialize();
    _load.Initialize();
    _eventBus
        .Register<EventAdFailedToDisplay>({this,
                                           [this](const EventAdFailedToDisplay& event) {
                                               if (Mine(event.adFormat))
                                                   CompleteShow(KeyAdResult::AdFailedToStart,
                                                                event.containerAdInfo,
                                                                event.containerAdErrorInfo);
                                           }})
        .Detach();
    _eventBus
        .Register<EventAdFullscreenHidden>({this,
                                            [this](const EventAdFullscreenHidden& event) {
                                                if (Mine(event.adFormat))
                                                    CompleteShow(KeyAdResult::AdHidden, event.containerAdInfo,
                                                                 {});
                                            }})
        .Detach();
    _eventBus
        .Register<EventAdFullscreenReward>({this,
                                            [this](const EventAdFullscreenReward& event) {
                                                if (Mine(event.adFormat))
                                                    CompleteShow(KeyAdResult::AdReward, event.containerAdInfo,
                                                                 {});
                                            }})
        .Detach();
    _eventBus
        .Register<EventAdClicked>({this,
                                   [this](const EventAdClicked& event) {
                                       if (Mine(event.adFormat))
                                           _eventBus.Raise(EventAdFullscreenClicked{
                                               event.adFormat, event.containerAdInfo, _viewModelAd});
                                   }})
        .Detach();
    _eventBus.Register<EventAdsInitialized>({this, [this](const EventAdsInitialized&) { _ready.Run(); }})
        .Detach();
}

bool ProviderAdFullscreen::IsAdReadyInternal() const {
    return _ready.IsAdReady() && !(_tcs && _tcs->IsPending());
}

bool ProviderAdFullscreen::IsAdReady(std::string_view) const {
    return IsAdReadyInternal();
}

std::string_view ProviderAdFullscreen::GetSuccessResponse() const {
    return _internal.GetSuccessResponse();
}

Task<std::optional<std::string>> ProviderAdFullscreen::ShowAd(ViewModelAd viewModelAd) {
    if (!IsAdReadyInternal()) co_return std::nullopt;
    const TaskSource<std::optional<std::string>> pending;
    _tcs = pending;
    _viewModelAd = viewModelAd;
    std::string adUnit = _providerAdUnit.GetAdUnit().value_or("");
    _eventBus.Raise(EventAdFullscreenStarted{std::string(GetAdFormat()), adUnit, viewModelAd.Placement});
    _internal.ShowAd(std::move(adUnit), viewModelAd.Placement);
    co_return co_await pending.GetTask();
}

void ProviderAdFullscreen::CompleteShow(std::string result, const ContainerAdInfo& info,
                                        const ContainerAdErrorInfo& error) {
    if (!_tcs || !_tcs->IsPending()) return;
    // The show is over before its caller resumes, so that a show started from there has a source of its own.
    const TaskSource<std::optional<std::string>> pending = *_tcs;
    _tcs.reset();
    ViewModelAd viewModel = *_viewModelAd;
    pending.TrySetResult(std::optional<std::string>(std::move(result)));
    _eventBus.Raise(EventAdFullscreenFinished{std::string(GetAdFormat()), info, error, std::move(viewModel)});
}

}  // namespace jigsaw::inline features
