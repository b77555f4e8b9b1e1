#include "services/analytics/core/mapper_analytic_event.hpp"

#include <fmt/format.h>
#include <re2/re2.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/reflect/assets.hpp"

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
            Log::Exception(fmt::format("Bad pattern of event ids '{}': {}", key, pattern->regex.error()));
        }
    }
}

MapperAnalyticEvent::~MapperAnalyticEvent() = default;

std::optional<ContainerEventParams> MapperAnalyticEvent::ConvertEvent(
    const ContainerEventParams& event) const {
    const ConfigEventMapping* mapping = GetSettingData(event.EventId());
    if (!CanSend(event, mapping)) return std::nullopt;

    const bool isRenamed = mapping && mapping->renameEventId && !mapping->newEventId.empty();
    ContainerEventParams mapped;
    mapped.SetEventId(isRenamed ? mapping->newEventId : event.EventId());
    for (const auto& [key, value] : event.Params().Members()) {
        if (const std::string* name = BuildFieldName(key, mapping)) mapped.SetParam(*name, value);
    }
    return mapped;
}

const ConfigEventMapping* MapperAnalyticEvent::GetSettingData(const std::string& eventId) const {
    if (const ConfigEventMapping* exact = _configMapper.mapEventSettings.TryGet(eventId)) return exact;
    for (const auto& pattern : _patterns) {
        if (RE2::PartialMatch(eventId, pattern->regex)) return &pattern->mapping;
    }
    return nullptr;
}

bool MapperAnalyticEvent::CanSend(const ContainerEventParams& event,
                                  const ConfigEventMapping* mapping) const {
    if (_configMapper.sendAllEvents || mapping) return true;
    return _configMapper.sendAllConversionEvents && event.Conversion() &&
           std::ranges::count(_configMapper.ignoredConversionEvents, event.EventId()) == 0;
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
    if (const auto mapped = _mapper.ConvertEvent(container)) Guarded([&] { ProcessSendEvent(*mapped); });
}

Binder<MapperAnalyticEvent> BindMapperAnalyticEvent(Container& container, std::string_view tableAddress) {
    return container.Bind<MapperAnalyticEvent>().As<IMapperAnalyticEvent>().WithArguments(
        *Assets::Load<ConfigMapperAnalyticEvent>(tableAddress));
}

}  // namespace jigsaw::inline services
