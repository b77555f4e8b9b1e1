/*
 * Reports the A/B segment as a user property and an event when it differs from the stored one. The
 * start-up step and the provider's change event share one check, so their overlap causes no second
 * report.
 */
#include "services/analytics/adapters/ab_segment.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline services {
namespace {

struct EventAnalyticAbSegment {
    explicit EventAnalyticAbSegment(const std::string& segment) : EventId("ab_seg_" + segment) {}
    void BuildEvent(IContainerEventParams&) const {}

    std::string EventId;
};

}  // namespace

void StateAnalyticsAbSegment::Describe(Fields<StateAnalyticsAbSegment>& fields) {
    fields("valueSegment", &StateAnalyticsAbSegment::valueSegment);
}

Task<> InitializablePropertyAbSegment::InitializeProject() {
    UpdateSegmentValue();
    return {};
}

void InitializablePropertyAbSegment::UpdateSegmentValue() {
    const std::string segment = _providerSegment.Value();
    // A record without a value differs even from an empty segment, which then sets the property
    // but sends no event.
    if (_storage.SmartState().Get().valueSegment == segment) return;
    _storage.SmartState().Set({segment});
    _serviceUserProperty.SetUserProperty(KeyAnalyticUserProfile::AbSegment, segment);
    if (!segment.empty()) _serviceAnalyticEvents.SendEvent(EventAnalyticAbSegment(segment));
}

}  // namespace jigsaw::inline services
