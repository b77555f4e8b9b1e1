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
    fields("mapEventSettings", &ConfigMapperAnalyticEvent::mapEventSettings);
}

JIGSAW_TYPE(ConfigMapperAnalyticEvent);

struct MapperAnalyticEvent::Pattern {
    Pattern(const std::string& text, const ConfigEventMapping& mapping)
        : regex(text, RE2::Quiet), mapping(mapping) {}

    RE2 regex;
    const ConfigEventMapping& mapping;
};

MapperAnalyticEvent::MapperAnalyticEvent(ConfigMapperAnalyticEvent configMapper)
    : _configMapper(std::move(configMapper)) {
    for (const auto& [key, mapping] : _configMapper.mapEventSettings) {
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

MapperAnalyticEvent::~MapperAnalyticEvent() = default;

bool MapperAnalyticEvent::CanSend(const ContainerEventParams& containerEventParams,
                                  const ConfigEventMapping*& configEventMapping) const {
    configEventMapping = GetSettingData(containerEventParams.EventId());
    if (_configMapper.sendAllConversionEvents && containerEventParams.Conversion() &&
        std::ranges::count(_configMapper.ignoredConversionEvents, containerEventParams.EventId()) == 0)
        return true;
    return _configMapper.sendAllEvents || configEventMapping;
}

void MapperAnalyticEvent::ConvertEvent(const ContainerEventParams& containerEventParams,
                                       ContainerEventParams& bufferEvent,
                                       const ConfigEventMapping* configEventMapping) const {
    const bool isRenamed =
        configEventMapping && configEventMapping->renameEventId && !configEventMapping->newEventId.empty();
    bufferEvent.SetEventId(isRenamed ? configEventMapping->newEventId : containerEventParams.EventId());
    for (const auto& [key, value] : containerEventParams.Params().Members()) {
        if (const std::string* name = BuildFieldName(key, configEventMapping))
            bufferEvent.SetParam(*name, value);
    }
}

const ConfigEventMapping* MapperAnalyticEvent::GetSettingData(const std::string& eventId) const {
    if (const ConfigEventMapping* exact = _configMapper.GetConfigEvent(eventId)) return exact;
    for (const auto& pattern : _patterns) {
        if (RE2::PartialMatch(eventId, pattern->regex)) return &pattern->mapping;
    }
    return nullptr;
}

/// Null for a parameter that is dropped.
const std::string* MapperAnalyticEvent::BuildFieldName(const std::string& key,
                                                       const ConfigEventMapping* mapping) const {
    if (_configMapper.sendAllEvents) return &key;
    if (!mapping) return nullptr;
    if (!mapping->mapFields) return &key;
    if (const ConfigEventMappingParam* param = mapping->mapFields->TryGet(key))
        return param->renameField ? &param->newFieldName : &key;
    return mapping->sendAllParams ? &key : nullptr;
}

void HandlerAnalyticEventMapper::SendEvent(const ContainerEventParams& container) {
    const ConfigEventMapping* mapping = nullptr;
    if (!_mapper.CanSend(container, mapping)) return;
    _bufferEvent.Reset();
    _mapper.ConvertEvent(container, _bufferEvent, mapping);
    Guarded([this] { ProcessSendEvent(_bufferEvent); });
}

Binder<MapperAnalyticEvent> BindMapperAnalyticEvent(Container& container,
                                                    const ConfigMapperAnalyticEvent& configMapper) {
    return container.Bind<MapperAnalyticEvent>().As<IMapperAnalyticEvent>().WithArguments(configMapper);
}

}  // namespace jigsaw::inline services
