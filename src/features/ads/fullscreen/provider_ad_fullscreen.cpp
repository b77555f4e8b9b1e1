/*
 * Runs the life of a full-screen ad of one format: load, readiness, show, result, next load. The
 * adapter's events pass through HandlerAdFullscreenCallbacks, which waits a frame and puts them on
 * the event bus, revenue apart; from there HandlerAdFullscreenLoad asks for the next ad and
 * ProviderAdFullscreen ends the show. Bus events carry their format, and listeners check it with
 * Mine before acting. The source in _tcs marks a running show: ShowAd sets it and waits,
 * CompleteShow clears and resolves it.
 */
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
    _eventBus.Register<EventAdsInitialized>({this, &HandlerAdFullscreenLoad::OnAdsInitialized});
    _eventBus.Register<EventAdFailedToLoad>({this, &HandlerAdFullscreenLoad::OnAdFailedToLoad});
    _eventBus.Register<EventAdFailedToDisplay>({this, &HandlerAdFullscreenLoad::OnAdFailedToStart});
    _eventBus.Register<EventAdFullscreenHidden>({this, &HandlerAdFullscreenLoad::OnAdHidden});
    // EventAdsInitialized comes once, so a handler set up after it would wait in vain; when the
    // SDK is already running, the first load starts here.
    if (_mediation.IsInitialized()) LoadAd();
}

void HandlerAdFullscreenLoad::OnAdsInitialized(const EventAdsInitialized&) {
    LoadAd();
}

void HandlerAdFullscreenLoad::OnAdFailedToLoad(const EventAdFailedToLoad& event) {
    if (Mine(event.adFormat)) LoadAd();
}

void HandlerAdFullscreenLoad::OnAdFailedToStart(const EventAdFailedToDisplay& event) {
    if (Mine(event.adFormat)) LoadAd();
}

// An ad that was shown is spent, so its closing asks for the next one. The reward event does not,
// or a rewarded ad would ask twice.
void HandlerAdFullscreenLoad::OnAdHidden(const EventAdFullscreenHidden& event) {
    if (Mine(event.adFormat)) LoadAd();
}

void HandlerAdFullscreenLoad::LoadAd() {
    _providerAdFullscreenInternal.LoadAd(_providerAdUnit.GetAdUnit().value_or(""));
}

// Forget lets each coroutine run on with nobody waiting for it. The text that comes first in each
// event is dropped; Format() labels what is passed on.
void HandlerAdFullscreenCallbacks::Initialize() {
    IProviderAdFullscreenInternal& internal = _providerAdFullscreenInternal;
    internal.OnAdLoadFailedEvent += {this, [this](std::string, MediationErrorInfo error) {
                                         OnAdLoadFailedEvent(std::move(error)).Forget();
                                     }};
    internal.OnAdLoadedEvent +=
        {this, [this](std::string, MediationAdInfo info) { OnAdLoadedEvent(std::move(info)).Forget(); }};
    internal.OnAdDisplayFailedEvent +=
        {this, [this](std::string, MediationErrorInfo error, MediationAdInfo info) {
             OnAdDisplayFailedEvent(std::move(error), std::move(info)).Forget();
         }};
    internal.OnAdHiddenEvent +=
        {this, [this](std::string, MediationAdInfo info) { OnAdHiddenEvent(std::move(info)).Forget(); }};
    internal.OnAdClickedEvent +=
        {this, [this](std::string, MediationAdInfo info) { OnAdClickedEvent(std::move(info)).Forget(); }};
    internal.OnAdRevenuePaidEvent +=
        {this, [this](std::string, MediationAdInfo info) { OnAdRevenuePaidEvent(std::move(info)).Forget(); }};
    internal.OnAdReceivedRewardEvent += {this, [this](std::string, MediationReward, MediationAdInfo info) {
                                             OnAdReceivedRewardEvent(std::move(info)).Forget();
                                         }};
}

// Takes its argument by value, as do the coroutines below: the coroutine keeps its own copy across
// the frame it waits, when a reference to the caller's object could dangle.
Task<> HandlerAdFullscreenCallbacks::OnAdLoadFailedEvent(MediationErrorInfo error) {
    co_await NextFrame();
    RaiseAdLoadFailed(error);
}

Task<> HandlerAdFullscreenCallbacks::OnAdLoadedEvent(MediationAdInfo info) {
    co_await NextFrame();
    RaiseAdLoaded(info);
}

Task<> HandlerAdFullscreenCallbacks::OnAdDisplayFailedEvent(MediationErrorInfo error, MediationAdInfo info) {
    co_await NextFrame();
    RaiseAdDisplayFailed(error, info);
}

Task<> HandlerAdFullscreenCallbacks::OnAdHiddenEvent(MediationAdInfo info) {
    co_await NextFrame();
    RaiseAdHidden(info);
}

Task<> HandlerAdFullscreenCallbacks::OnAdClickedEvent(MediationAdInfo info) {
    co_await NextFrame();
    RaiseAdClicked(info);
}

Task<> HandlerAdFullscreenCallbacks::OnAdRevenuePaidEvent(MediationAdInfo info) {
    co_await NextFrame();
    RaiseAdRevenue(info);
}

Task<> HandlerAdFullscreenCallbacks::OnAdReceivedRewardEvent(MediationAdInfo info) {
    co_await NextFrame();
    RaiseAdReward(info);
}

void HandlerAdFullscreenCallbacks::RaiseAdLoaded(const MediationAdInfo& info) {
    _eventBus.Raise(EventAdLoaded{Format(), HelperGetAdInfo::Get(info)});
}

void HandlerAdFullscreenCallbacks::RaiseAdLoadFailed(const MediationErrorInfo& error) {
    _eventBus.Raise(EventAdFailedToLoad{Format(), HelperGetAdInfo::Get(error, Format())});
}

void HandlerAdFullscreenCallbacks::RaiseAdDisplayFailed(const MediationErrorInfo& error,
                                                        const MediationAdInfo& info) {
    _eventBus.Raise(
        EventAdFailedToDisplay{Format(), HelperGetAdInfo::Get(info), HelperGetAdInfo::Get(error, Format())});
}

void HandlerAdFullscreenCallbacks::RaiseAdHidden(const MediationAdInfo& info) {
    _eventBus.Raise(EventAdFullscreenHidden{Format(), HelperGetAdInfo::Get(info)});
}

void HandlerAdFullscreenCallbacks::RaiseAdClicked(const MediationAdInfo& info) {
    _eventBus.Raise(EventAdClicked{Format(), HelperGetAdInfo::Get(info)});
}

void HandlerAdFullscreenCallbacks::RaiseAdRevenue(const MediationAdInfo& info) {
    // Goes to the revenue service instead of straight to the bus.
    _serviceAdRevenue.RaiseAdRevenue(Format(), HelperGetAdInfo::Get(info));
}

void HandlerAdFullscreenCallbacks::RaiseAdReward(const MediationAdInfo& info) {
    // The reward's label and amount are the ad network's; the game pays what it promised.
    _eventBus.Raise(EventAdFullscreenReward{Format(), HelperGetAdInfo::Get(info)});
}

// Each call starts a further polling loop, so it hangs on EventAdsInitialized, which comes once.
// Until then nothing refreshes the cached flag.
void ContainerAdFullscreenReady::Run() {
    RunCheckAdReady().Forget();
}

Task<> ContainerAdFullscreenReady::RunCheckAdReady() {
    while (Application::IsPlaying()) {
        const std::optional<std::string>& unit = _providerAdUnit.GetAdUnit();
        // Readers get this cached answer, which can lag behind the SDK by about _timeSpanSec: were
        // that 2, an ad that loads just after a check would count as ready some 2 seconds later.
        _cacheAdReady =
            _providerAdFullscreenInternal.IsAdReady(unit ? std::string_view(*unit) : std::string_view());
        // Game time: a stopped game asks the SDK no more.
        co_await Delay(_timeSpanSec);
    }
}

// The load handler comes after the adapter and the callbacks because it may request an ad at once,
// and the answer needs both of them connected.
void ProviderAdFullscreen::Initialize() {
    _providerAdFullscreenInternal.Initialize();
    _handlerAdFullscreenCallbacks.Initialize();
    _handlerAdFullscreenLoad.Initialize();
    _eventBus.Register<EventAdFailedToDisplay>({this, &ProviderAdFullscreen::OnAdFailedToStart});
    _eventBus.Register<EventAdFullscreenHidden>({this, &ProviderAdFullscreen::OnAdHidden});
    _eventBus.Register<EventAdFullscreenReward>({this, &ProviderAdFullscreen::OnAdReward});
    _eventBus.Register<EventAdClicked>({this, &ProviderAdFullscreen::OnAdClicked});
    _eventBus.Register<EventAdsInitialized>({this, &ProviderAdFullscreen::OnAdsInitialized});
}

void ProviderAdFullscreen::OnAdFailedToStart(const EventAdFailedToDisplay& event) {
    if (Mine(event.adFormat))
        CompleteShow(KeyAdResult::AdFailedToStart, event.containerAdInfo, event.containerAdErrorInfo);
}

// For a rewarded ad the first of the two events decides: a closing after the reward changes
// nothing, while a closing with no reward before it gives AdHidden, which is not that format's
// success.
void ProviderAdFullscreen::OnAdHidden(const EventAdFullscreenHidden& event) {
    if (Mine(event.adFormat)) CompleteShow(KeyAdResult::AdHidden, event.containerAdInfo, {});
}

void ProviderAdFullscreen::OnAdReward(const EventAdFullscreenReward& event) {
    if (Mine(event.adFormat)) CompleteShow(KeyAdResult::AdReward, event.containerAdInfo, {});
}

void ProviderAdFullscreen::OnAdClicked(const EventAdClicked& event) {
    // CompleteShow leaves _viewModelAd set, so a click reported after the result still carries its
    // request, as long as no new show has begun.
    if (Mine(event.adFormat))
        _eventBus.Raise(EventAdFullscreenClicked{event.adFormat, event.containerAdInfo, _viewModelAd});
}

void ProviderAdFullscreen::OnAdsInitialized(const EventAdsInitialized&) {
    _containerAdFullscreenReady.Run();
}

bool ProviderAdFullscreen::IsAdReadyInternal() const {
    // The cache may still say ready from before the show began, so a pending show overrides it:
    // cached true with _tcs pending gives false, which keeps a second show from replacing the
    // source.
    return _containerAdFullscreenReady.IsAdReady() && !(_tcs && _tcs->IsPending());
}

bool ProviderAdFullscreen::IsAdReady(std::string_view) const {
    return IsAdReadyInternal();
}

std::string_view ProviderAdFullscreen::GetSuccessResponse() const {
    return _providerAdFullscreenInternal.GetSuccessResponse();
}

Task<std::optional<std::string>> ProviderAdFullscreen::ShowAd(ViewModelAd viewModelAd) {
    if (!IsAdReadyInternal()) co_return std::nullopt;
    const TaskSource<std::optional<std::string>> pending;
    // Stored before the started event and the SDK call, so that a listener asking IsAdReady
    // already sees the show as running, and CompleteShow finds the source however soon the end
    // comes.
    _tcs = pending;
    _viewModelAd = viewModelAd;
    std::string adUnit = _providerAdUnit.GetAdUnit().value_or("");
    RaiseAdStarted(adUnit, viewModelAd.Placement);
    _providerAdFullscreenInternal.ShowAd(std::move(adUnit), viewModelAd.Placement);
    // Waits on the local handle, because CompleteShow empties _tcs before it sets the result.
    co_return co_await pending.GetTask();
}

void ProviderAdFullscreen::RaiseAdStarted(const std::string& adUnit, const std::string& placement) {
    _eventBus.Raise(EventAdFullscreenStarted{std::string(GetAdFormat()), adUnit, placement});
}

void ProviderAdFullscreen::RaiseAdFinished(const ContainerAdInfo& info, const ContainerAdErrorInfo& error,
                                           ViewModelAd viewModel) {
    _eventBus.Raise(EventAdFullscreenFinished{std::string(GetAdFormat()), info, error, std::move(viewModel)});
}

void ProviderAdFullscreen::CompleteShow(std::string result, const ContainerAdInfo& info,
                                        const ContainerAdErrorInfo& error) {
    // Drops an end that belongs to no running show, such as the closing that follows a reward, so
    // that each show gives one result and one finished event.
    if (!_tcs || !_tcs->IsPending()) return;
    // The show is over before its caller resumes, so that a show started from there has a source of its own.
    const TaskSource<std::optional<std::string>> pending = *_tcs;
    _tcs.reset();
    // Copied before the result is set: the resumed caller may start the next show, which
    // overwrites _viewModelAd, while the finished event must still carry this show's request.
    ViewModelAd viewModel = *_viewModelAd;
    pending.TrySetResult(std::optional<std::string>(std::move(result)));
    RaiseAdFinished(info, error, std::move(viewModel));
}

}  // namespace jigsaw::inline features
