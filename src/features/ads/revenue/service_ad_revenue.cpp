/*
 * Passes each paid impression to a list of receivers and then to the event bus, so a subscriber
 * that asks for a state during the event finds the impression already added. Three receivers keep
 * sums by ad format in a stored record, under the key they are given: one without end, one emptied
 * at each session start and one that stops after a day. The fourth keeps nothing and forwards the
 * impression to the attribution service. A state is looked up by asking the receivers in turn
 * whether the key is theirs.
 */
#include "features/ads/revenue/service_ad_revenue.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "platform/analytics/attribution_sdk.hpp"
#include "services/device/service_app_launch.hpp"
#include "services/device/service_session.hpp"

namespace jigsaw::inline features {

void StateAdsRevenue::Describe(Fields<StateAdsRevenue>& fields) {
    fields("eventsSent", &StateAdsRevenue::_eventsSent);
    fields("revenueCumulative", &StateAdsRevenue::_revenueCumulative);
    fields("currency", &StateAdsRevenue::_currency);
}

// A format without revenue reads as 0 and is not added to the map, so asking does not change which
// formats GetCollectedAdTypes lists.
double StateAdsRevenue::GetRevenueCumulative(std::string_view adFormat) const {
    const auto found = _revenueCumulative.find(std::string(adFormat));
    return found == _revenueCumulative.end() ? 0 : found->second;
}

void StateAdsRevenue::SetRevenueCumulative(std::string_view adFormat, double value) {
    _revenueCumulative[std::string(adFormat)] = value;
}

double StateAdsRevenue::GetAllRevenueCumulative() const {
    double sum = 0;
    for (const auto& [format, revenue] : _revenueCumulative) sum += revenue;
    return sum;
}

std::vector<std::string> StateAdsRevenue::GetCollectedAdTypes() const {
    std::vector<std::string> formats;
    for (const auto& [format, revenue] : _revenueCumulative) formats.push_back(format);
    return formats;
}

bool StateAdsRevenue::IsEventSent(std::string_view eventId) const {
    const auto found = _eventsSent.find(std::string(eventId));
    return found != _eventsSent.end() && found->second;
}

void StateAdsRevenue::SetEventSent(std::string_view eventId, bool value) {
    _eventsSent[std::string(eventId)] = value;
}

void StateAdsRevenue::Clear() {
    _eventsSent.clear();
    _revenueCumulative.clear();
}

// Two formats with names of 8 and 12 characters add 96 + 8 + 96 + 12 = 212 bytes to the size of
// the object.
std::size_t StateAdsRevenue::HeldBytes() const {
    // An item of an ordered map is a node of its list and an entry of its index.
    constexpr std::size_t PerItem = 96;
    std::size_t bytes = sizeof(*this) + (_currency ? _currency->size() : 0);
    for (const auto& [id, sent] : _eventsSent) bytes += PerItem + id.size();
    for (const auto& [format, revenue] : _revenueCumulative) bytes += PerItem + format.size();
    return bytes;
}

void ServiceAdRevenue::RaiseAdRevenue(std::string_view adFormat, const ContainerAdInfo& info) {
    const EventAdRevenue event{std::string(adFormat), info};
    for (IHandlerAdRevenue* handler : _handlers) handler->OnReceivedRevenue(event);
    _eventBus.Raise(event);
}

StateAdsRevenue ServiceAdRevenue::GetStateAdRevenue(std::string_view keyState) const {
    for (const IHandlerAdRevenue* handler : _handlers) {
        if (handler->CanGetState(keyState)) return handler->GetStateRevenue();
    }
    return {};
}

namespace {

void AddRevenue(IStorage<StateAdsRevenue>& storage, const std::string& keyState,
                const EventAdRevenue& event) {
    // Works on a local copy: the new sum reaches the record only through Set. With 0.5 stored for
    // a format and an impression of 0.25, 0.75 is written back.
    StateAdsRevenue state = storage.Get(keyState);
    state.SetRevenueCumulative(event.adFormat,
                               state.GetRevenueCumulative(event.adFormat) + event.containerAdInfo.revenue);
    storage.Set(keyState, std::move(state));
}

}  // namespace

void HandlerAdRevenueAllTime::OnReceivedRevenue(const EventAdRevenue& event) {
    AddRevenue(_storage, _keyState, event);
}

bool HandlerAdRevenueAllTime::CanHandleShouldSendEvent(std::string_view eventId) const {
    return std::ranges::find(_eventsConversion, eventId) != _eventsConversion.end();
}

bool HandlerAdRevenueAllTime::ShouldSendEvent(std::string_view eventId) const {
    // Does not check the id against the conversion list: an unmarked id outside it also reads as
    // not sent, so CanHandleShouldSendEvent has to be asked first.
    return !_storage.Get(_keyState).IsEventSent(eventId);
}

void HandlerAdRevenueAllTime::SetEventSent(std::string_view eventId) {
    StateAdsRevenue state = _storage.Get(_keyState);
    state.SetEventSent(eventId, true);
    _storage.Set(_keyState, std::move(state));
}

HandlerAdRevenueSession::HandlerAdRevenueSession(IStorage<StateAdsRevenue>& storage, IServiceSession& session,
                                                 std::string keyState)
    : _storage(storage), _keyState(std::move(keyState)) {
    session.OnSessionStarted += {this, [this] {
                                     // Clears the loaded record instead of storing a new one,
                                     // because Clear keeps the currency. The marks of sent events
                                     // go along with the sums.
                                     StateAdsRevenue state = _storage.Get(_keyState);
                                     state.Clear();
                                     _storage.Set(_keyState, std::move(state));
                                 }};
}

void HandlerAdRevenueSession::OnReceivedRevenue(const EventAdRevenue& event) {
    AddRevenue(_storage, _keyState, event);
}

void HandlerAdRevenueFirstDay::OnReceivedRevenue(const EventAdRevenue& event) {
    // The limit itself is outside: an impression 23 hours 59 minutes after the first launch
    // counts, one at exactly 24 hours does not. A clock set back before the first launch gives a
    // negative span, which counts.
    if (_providerTime.GetTimeNow() - _appLaunch.GetDateFirstLaunch() >= TimeSpan::FromDays(1)) return;
    AddRevenue(_storage, _keyState, event);
}

void HandlerAdRevenueAttribution::OnReceivedRevenue(const EventAdRevenue& event) {
    const ContainerAdInfo& info = event.containerAdInfo;
    IAttributionSdk::Params params;
    params["ad_unit"] = info.adUnitIdentifier;
    params["ad_type"] = info.adType;
    params["placement"] = info.placement;
    // The revenue belongs to the network that served the ad; the mediation is the same for every impression.
    _attribution.LogAdRevenue(info.networkName.value_or(""), info.revenue, info.currency, params);
}

}  // namespace jigsaw::inline features
