/*
 * Decides whether an ad placement can show, and polls a configured list of placements to announce
 * when that answer changes. Both questions go through the same list of rules: a rule that does not
 * handle the pair of formats is skipped, the first applicable one that objects settles the answer,
 * and with none the answer is yes. The poll asks for the readiness of each entry, keeps the last
 * result by placement and raises an event when the status differs.
 */
#include "features/ads/placements/service_ad_placements.hpp"

#include "engine/host/application.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline features {

void ConfigAdAvailability::Describe(Fields<ConfigAdAvailability>& fields) {
    fields("placement", &ConfigAdAvailability::placement).Required();
    fields("adFormat", &ConfigAdAvailability::adFormat).Required();
    fields("adFormatLogical", &ConfigAdAvailability::adFormatLogical).Required();
}

JIGSAW_TYPE(ContainerConfigAdAvailability);

void ContainerConfigAdAvailability::Describe(Fields<ContainerConfigAdAvailability>& fields) {
    fields("placementsCheckAvailability", &ContainerConfigAdAvailability::placementsCheckAvailability);
}

Task<> ServiceAdPlacements::BeginCheckAvailability() {
    // The coroutine keeps its own share of the config, so the list it walks stays alive across the
    // waits.
    const std::shared_ptr<const ContainerConfigAdAvailability> config = _containerConfigAdAvailability;
    if (!config) co_return;
    while (Application::IsPlaying()) {
        // Game time: a stopped game stops the poll.
        co_await Delay(_checkIntervalSec);
        for (const ConfigAdAvailability& entry : config->placementsCheckAvailability)
            CheckAvailability(entry);
    }
}

void ServiceAdPlacements::CheckAvailability(const ConfigAdAvailability& entry) {
    const ResultPlacementReady result =
        IsPlacementReady(entry.AdFormat(), entry.Placement(), entry.AdFormatLogical());
    // A placement not polled yet counts as not ready, so that the first poll tells only of the ready ones.
    ResultPlacementReady& previous = _mapAvailable[entry.Placement()];
    // Only the status counts: a result with the same status and another message is stored but
    // raises nothing. For the statuses false, false, true, true, false, events go out at the third
    // and the fifth.
    const bool changed = previous.Status != result.Status;
    previous = result;
    if (changed) _eventBus.Raise(EventAdAvailabilityChanged{entry.AdFormat(), entry.Placement(), result});
}

bool ServiceAdPlacements::ShouldWaitPlacementToBeReady(std::string_view adFormat, std::string_view placement,
                                                       std::string_view adFormatLogical) const {
    for (const IHandlerAdPlacementAvailable* handler : _handlers) {
        if (handler->CanHandleAdFormat(adFormat, adFormatLogical) &&
            !handler->ShouldWaitPlacementToBeReady(adFormat, placement, adFormatLogical))
            return false;
    }
    return true;
}

ResultPlacementReady ServiceAdPlacements::IsPlacementReady(std::string_view adFormat,
                                                           std::string_view placement,
                                                           std::string_view adFormatLogical) const {
    for (const IHandlerAdPlacementAvailable* handler : _handlers) {
        if (handler->CanHandleAdFormat(adFormat, adFormatLogical) &&
            !handler->IsPlacementReady(adFormat, placement, adFormatLogical))
            return {false};
    }
    return {true};
}

}  // namespace jigsaw::inline features
