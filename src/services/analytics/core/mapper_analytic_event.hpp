// Each outside service wants only some events, and some under other names. Its table says which.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/describe.hpp"
#include "services/analytics/core/service_analytic_events.hpp"

namespace jigsaw::inline services {

struct ConfigEventMappingParam {
    bool renameField = false;
    std::string newFieldName;

    static void Describe(Fields<ConfigEventMappingParam>& fields);
};

struct ConfigEventMapping {
    /// The entry's key is a pattern, which may match anywhere in an id.
    bool matchesRegex = false;
    /// Also those that `mapFields` does not list.
    bool sendAllParams = false;
    bool renameEventId = false;
    std::string newEventId;
    /// Tables may carry it; it has no effect.
    bool overrideFields = false;
    /// Top-level parameters only. Null lets all pass.
    std::optional<OrderedMap<std::string, ConfigEventMappingParam>> mapFields{std::in_place};

    static void Describe(Fields<ConfigEventMapping>& fields);
};

struct ConfigMapperAnalyticEvent {
    /// With all their parameters, which then keep their names whatever an entry says.
    bool sendAllEvents = false;
    /// Without parameters, unless they pass on other grounds too.
    bool sendAllConversionEvents = false;
    std::vector<std::string> ignoredConversionEvents;

    /// The entry stored under exactly that key; null when there is none.
    const ConfigEventMapping* GetConfigEvent(std::string_view eventId) const {
        return _mapEventSettings.TryGet(eventId);
    }
    const OrderedMap<std::string, ConfigEventMapping>& GetMapConfigs() const { return _mapEventSettings; }

    static void Describe(Fields<ConfigMapperAnalyticEvent>& fields);

private:
    /// An entry under the very id wins; else the first pattern that matches. Tables write it
    /// "mapEventSettings".
    OrderedMap<std::string, ConfigEventMapping> _mapEventSettings;
};

class IMapperAnalyticEvent {
public:
    virtual ~IMapperAnalyticEvent() = default;

    /// Whether the service gets the event; `configEventMapping` is set to its entry, or to null when it has
    /// none. The entry lives as long as the mapper.
    virtual bool CanSend(const ContainerEventParams& containerEventParams,
                         const ConfigEventMapping*& configEventMapping) const = 0;
    /// Writes the event as the service gets it into `bufferEvent`, which is empty, and never marks it as a
    /// conversion.
    virtual void ConvertEvent(const ContainerEventParams& containerEventParams,
                              ContainerEventParams& bufferEvent,
                              const ConfigEventMapping* configEventMapping) const = 0;
};

class MapperAnalyticEvent final : public IMapperAnalyticEvent {
public:
    /// A malformed pattern is reported, and matches nothing.
    explicit MapperAnalyticEvent(ConfigMapperAnalyticEvent configMapper);
    ~MapperAnalyticEvent() override;

    bool CanSend(const ContainerEventParams& containerEventParams,
                 const ConfigEventMapping*& configEventMapping) const override;
    void ConvertEvent(const ContainerEventParams& containerEventParams, ContainerEventParams& bufferEvent,
                      const ConfigEventMapping* configEventMapping) const override;

private:
    struct Pattern;

    const ConfigEventMapping* GetSettingData(const std::string& eventId) const;
    static void TryRenameEventId(ContainerEventParams& bufferEvent,
                                 const ConfigEventMapping* configEventMapping);
    /// Sets one parameter of the event under the name that the service gets, or drops it.
    void ProcessFieldConvert(ContainerEventParams& bufferEvent, const ConfigEventMapping* configEventMapping,
                             const std::string& key, const Json& value) const;
    static const std::string& BuildFieldName(const std::string& key, const ConfigEventMappingParam& param);

    ConfigMapperAnalyticEvent _configMapper;
    std::vector<std::unique_ptr<Pattern>> _patterns;
};

/// The base of every service's adapter. A send that fails is logged, and loses the event for that service
/// alone.
class HandlerAnalyticEventMapper : public IHandlerAnalyticEvent {
public:
    void SendEvent(const ContainerEventParams& container) final;

protected:
    explicit HandlerAnalyticEventMapper(IMapperAnalyticEvent& mapper) : _mapper(mapper) {}

private:
    /// `bufferEvent` holds the mapped event until the next one.
    virtual void ProcessSendEvent(const ContainerEventParams& bufferEvent) = 0;

    IMapperAnalyticEvent& _mapper;
    ContainerEventParams _bufferEvent;
};

Binder<MapperAnalyticEvent> BindMapperAnalyticEvent(Container& container,
                                                    const ConfigMapperAnalyticEvent& configMapper);

}  // namespace jigsaw::inline services

namespace jigsaw::ExtensionsContainer {

/// Adds a service, with a queue of its own and a mapper of its own over that table.
template <class Handler>
void BindHandlerAnalyticEvent(Container& container, const ConfigMapperAnalyticEvent& configMapper) {
    BindMapperAnalyticEvent(container, configMapper).OnlyFor<Handler>();
    container.Bind<Handler>().template As<IHandlerAnalyticEvent>();
}

}  // namespace jigsaw::ExtensionsContainer
