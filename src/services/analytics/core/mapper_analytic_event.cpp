/*
 * Decides for one outside service whether an event goes out, and under which id and parameter
 * names. CanSend finds the event's table entry, and ConvertEvent uses that entry to fill a second
 * record. The handler runs both for each event over a buffer that it reuses, then hands the buffer
 * to the service's own send. Patterns are compiled once, when the mapper is built.
 */
#include "services/analytics/core/mapper_analytic_event.hpp"

#include <fmt/format.h>
#include <re2/re2.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline services {

void ConfigEventMappingParam::Describe(Fields<ConfigEventMappingParam>& fields) {
    fields("renameField", &ConfigEventMappingParam::renameField);
    fields("newFieldName", &ConfigEventMappingParam::newFieldName);
}

void ConfigEventMapping::Describe(Fields<ConfigEventMapping>& fields) {
    fields("matchesRegex", &ConfigEventMapping::matchesRegex);
    fields("sendAllParams", &ConfigEventMapping::sendAllParams);
    fields("renameEventId", &ConfigEventMapping::renameEventId);
    fields("newEventId", &ConfigEventMapping::newEventId);
    fields("overrideFields", &ConfigEventMapping::overrideFields);
    fields("mapFields", &ConfigEventMapping::mapFields);
}

void ConfigMapperAnalyticEvent::Describe(Fields<ConfigMapperAnalyticEvent>& fields) {
    fields("sendAllEvents", &ConfigMapperAnalyticEvent::sendAllEvents);
    fields("sendAllConversionEvents", &ConfigMapperAnalyticEvent::sendAllConversionEvents);
    fields("ignoredConversionEvents", &ConfigMapperAnalyticEvent::ignoredConversionEvents);
    fields("mapEventSettings", &ConfigMapperAnalyticEvent::_mapEventSettings);
}

JIGSAW_TYPE(ConfigMapperAnalyticEvent);

// Refers to an entry inside the mapper's own table. An RE2 can be neither copied nor moved, so the
// list holds these by pointer.
struct MapperAnalyticEvent::Pattern {
    // Quiet stops RE2 from logging a malformed pattern itself; the mapper's constructor checks
    // ok() and reports it.
    Pattern(const std::string& text, const ConfigEventMapping& mapping)
        : regex(text, RE2::Quiet), mapping(mapping) {}

    RE2 regex;
    const ConfigEventMapping& mapping;
};

MapperAnalyticEvent::MapperAnalyticEvent(ConfigMapperAnalyticEvent configMapper)
    : _configMapper(std::move(configMapper)) {
    // Walks the member, not the moved-from argument, because the patterns keep references to its
    // entries. Table order becomes the order in which patterns are tried.
    for (const auto& [key, mapping] : _configMapper.GetMapConfigs()) {
        if (!mapping.matchesRegex) continue;
        auto pattern = std::make_unique<Pattern>(key, mapping);
        if (pattern->regex.ok()) {
            _patterns.push_back(std::move(pattern));
        } else {
            RirEreruv::Exception(
                fmt::format("Bad pattern of event ids '{}': {}", key, pattern->regex.error()));
        }
    }
}

// Defined here because deleting a Pattern needs the complete type, which the header only declares.
MapperAnalyticEvent::~MapperAnalyticEvent() = default;

bool MapperAnalyticEvent::CanSend(const ContainerEventParams& containerEventParams,
                                  const ConfigEventMapping*& configEventMapping) const {
    configEventMapping = GetSettingData(containerEventParams.EventId());
    // The ignored list closes this path alone: an ignored conversion event still goes out if
    // sendAllEvents is set or it has an entry.
    if (_configMapper.sendAllConversionEvents && containerEventParams.Conversion() &&
        std::ranges::count(_configMapper.ignoredConversionEvents, containerEventParams.EventId()) == 0)
        return true;
    return _configMapper.sendAllEvents || configEventMapping;
}

void MapperAnalyticEvent::ConvertEvent(const ContainerEventParams& containerEventParams,
                                       ContainerEventParams& bufferEvent,
                                       const ConfigEventMapping* configEventMapping) const {
    bufferEvent.SetEventId(containerEventParams.EventId());
    TryRenameEventId(bufferEvent, configEventMapping);
    for (const auto& [key, value] : containerEventParams.Params().Members())
        ProcessFieldConvert(bufferEvent, configEventMapping, key, value);
}

void MapperAnalyticEvent::TryRenameEventId(ContainerEventParams& bufferEvent,
                                           const ConfigEventMapping* configEventMapping) {
    // An empty new id counts as no rename, so the event keeps the id already set.
    if (configEventMapping && configEventMapping->renameEventId && !configEventMapping->newEventId.empty())
        bufferEvent.SetEventId(configEventMapping->newEventId);
}

void MapperAnalyticEvent::ProcessFieldConvert(ContainerEventParams& bufferEvent,
                                              const ConfigEventMapping* configEventMapping,
                                              const std::string& key, const Json& value) const {
    // Comes first, so that no entry can rename or drop a parameter when everything is sent.
    if (_configMapper.sendAllEvents) {
        bufferEvent.SetParam(key, value);
    } else if (!configEventMapping) {
        // A conversion event let through by sendAllConversionEvents alone ends here, and goes out
        // as a bare id.
        return;
    } else if (!configEventMapping->mapFields) {
        // Null differs from an empty map, the member's default, which lists nothing and so drops
        // every parameter unless sendAllParams is set.
        bufferEvent.SetParam(key, value);
    } else if (const ConfigEventMappingParam* param = configEventMapping->mapFields->TryGet(key)) {
        // If "size" is renamed to "pieces", size 36 goes out as pieces 36. Two parameters given
        // the same name end as one, with the later value.
        bufferEvent.SetParam(BuildFieldName(key, *param), value);
    } else if (configEventMapping->sendAllParams) {
        bufferEvent.SetParam(key, value);
    }
}

const ConfigEventMapping* MapperAnalyticEvent::GetSettingData(const std::string& eventId) const {
    // An exact key wins even when its entry is marked as a pattern.
    if (const ConfigEventMapping* exact = _configMapper.GetConfigEvent(eventId)) return exact;
    for (const auto& pattern : _patterns) {
        // The match is not anchored: "level" fits both "level_1" and "new_level", unless the
        // pattern itself uses ^ or $.
        if (RE2::PartialMatch(eventId, pattern->regex)) return &pattern->mapping;
    }
    return nullptr;
}

const std::string& MapperAnalyticEvent::BuildFieldName(const std::string& key,
                                                       const ConfigEventMappingParam& param) {
    return param.renameField ? param.newFieldName : key;
}

void HandlerAnalyticEventMapper::SendEvent(const ContainerEventParams& container) {
    const ConfigEventMapping* mapping = nullptr;
    if (!_mapper.CanSend(container, mapping)) return;
    // ConvertEvent only sets parameters, so those of the previous event would otherwise go out
    // with this one.
    _bufferEvent.Reset();
    _mapper.ConvertEvent(container, _bufferEvent, mapping);
    Guarded([this] { ProcessSendEvent(_bufferEvent); });
}

Binder<MapperAnalyticEvent> BindMapperAnalyticEvent(Container& container,
                                                    const ConfigMapperAnalyticEvent& configMapper) {
    // The binder is returned so that the caller can restrict it, as BindHandlerAnalyticEvent does
    // to pair each handler with its own table.
    return container.Bind<MapperAnalyticEvent>().As<IMapperAnalyticEvent>().WithArguments(configMapper);
}

}  // namespace jigsaw::inline services
