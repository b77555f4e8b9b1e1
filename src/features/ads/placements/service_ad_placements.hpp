#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "events/bus/event_bus.hpp"

namespace jigsaw::inline features {

struct ResultPlacementReady {
    bool Status = false;
    /// Why it is not ready. No rule gives a reason yet.
    std::optional<std::string> Message;
};

struct KeyEventAdAvailability {
    static constexpr std::string_view EventAdAvailabilityChanged = "EventAdAvailabilityChanged";
};

/// A placement of the polling list has become ready, or has stopped being so.
struct EventAdAvailabilityChanged {
    static constexpr std::string_view Key = KeyEventAdAvailability::EventAdAvailabilityChanged;

    std::string AdFormat;
    std::string Placement;
    ResultPlacementReady Result;
};

/// One rule. A placement is ready when every rule that applies to it agrees. Each judges a request by the
/// format that would be shown (`adFormat`), the placement, and the format that the caller asked for
/// (`adFormatLogical`): they differ when an interstitial serves a rewarded request.
class IHandlerAdPlacementAvailable {
public:
    virtual ~IHandlerAdPlacementAvailable() = default;

    virtual bool CanHandleAdFormat(std::string_view, std::string_view) const { return true; }
    /// False when the rule bars the placement in a way that a short wait cannot change.
    virtual bool ShouldWaitPlacementToBeReady(std::string_view, std::string_view, std::string_view) const {
        return true;
    }
    virtual bool IsPlacementReady(std::string_view adFormat, std::string_view placement,
                                  std::string_view adFormatLogical) const = 0;
};

class IServiceAdPlacements {
public:
    virtual ~IServiceAdPlacements() = default;

    /// Polls the listed placements every second, for as long as the game runs.
    virtual Task<> BeginCheckAvailability() = 0;
    virtual bool ShouldWaitPlacementToBeReady(std::string_view adFormat, std::string_view placement,
                                              std::string_view adFormatLogical) const = 0;
    virtual ResultPlacementReady IsPlacementReady(std::string_view adFormat, std::string_view placement,
                                                  std::string_view adFormatLogical) const = 0;
};

/// One placement of the polling list, with the format that would show and the one that is asked for.
struct ConfigAdAvailability {
    ValueTextDropdown placement;
    ValueTextDropdown adFormat;
    ValueTextDropdown adFormatLogical;

    const std::string& Placement() const { return placement.value; }
    const std::string& AdFormat() const { return adFormat.value; }
    const std::string& AdFormatLogical() const { return adFormatLogical.value; }

    static void Describe(Fields<ConfigAdAvailability>& fields);
};

struct ContainerConfigAdAvailability {
    std::vector<ConfigAdAvailability> placementsCheckAvailability;

    static void Describe(Fields<ContainerConfigAdAvailability>& fields);
};

class ServiceAdPlacements final : public IServiceAdPlacements, public Owner {
public:
    ServiceAdPlacements(std::vector<IHandlerAdPlacementAvailable*> handlers, IEventBus& eventBus,
                        std::shared_ptr<const ContainerConfigAdAvailability> containerConfigAdAvailability)
        : _handlers(std::move(handlers)),
          _eventBus(eventBus),
          _containerConfigAdAvailability(std::move(containerConfigAdAvailability)) {}

    Task<> BeginCheckAvailability() override;
    bool ShouldWaitPlacementToBeReady(std::string_view adFormat, std::string_view placement,
                                      std::string_view adFormatLogical) const override;
    ResultPlacementReady IsPlacementReady(std::string_view adFormat, std::string_view placement,
                                          std::string_view adFormatLogical) const override;

private:
    void CheckAvailability(const ConfigAdAvailability& entry);

    std::vector<IHandlerAdPlacementAvailable*> _handlers;
    IEventBus& _eventBus;
    /// Null polls nothing.
    std::shared_ptr<const ContainerConfigAdAvailability> _containerConfigAdAvailability;
    /// By placement alone, whatever the format.
    std::unordered_map<std::string, ResultPlacementReady> _mapAvailable;
    /// Of game time.
    double _checkIntervalSec = 1;
};

}  // namespace jigsaw::inline features
