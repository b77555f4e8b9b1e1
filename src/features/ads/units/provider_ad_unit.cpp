/*
 * Chooses an ad unit id for a format by walking its configured entries in order and taking the
 * first whose condition is absent, unresolvable or satisfied. The two caching providers go through
 * that lookup and keep only the id, so conditions are evaluated until an id is found and not after
 * that.
 */
#include "features/ads/units/provider_ad_unit.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline features {

void ConfigAdUnit::Describe(Fields<ConfigAdUnit>& fields) {
    fields("unitId", &ConfigAdUnit::unitId);
    fields("conditionApply", &ConfigAdUnit::conditionApply);
}

JIGSAW_TYPE(ContainerConfigAdUnits);

void ContainerConfigAdUnits::Describe(Fields<ContainerConfigAdUnits>& fields) {
    fields("_mapConfigs", &ContainerConfigAdUnits::_mapConfigs);
}

const std::vector<ConfigAdUnit>& ContainerConfigAdUnits::GetConfigsForAdFormat(
    std::string_view adFormat) const {
    // A shared empty list gives an unknown format something to refer to after the call returns.
    static const std::vector<ConfigAdUnit> None;
    const auto found = _mapConfigs.find(std::string(adFormat));
    return found == _mapConfigs.end() ? None : found->second;
}

ConfigAdUnit ProviderConfigAdUnit::ProvideConfigAdUnit(std::string_view adFormat) {
    const auto config = _configAdUnits.Value();
    if (!config) return {};
    for (const ConfigAdUnit& entry : config->GetConfigsForAdFormat(adFormat)) {
        if (entry.conditionApply.IsEmpty()) return entry;
        const ICondition<>* condition = _providerCondition.Resolve(entry.conditionApply);
        if (!condition || condition->IsSatisfied()) return entry;
    }
    return {};
}

const std::optional<std::string>& ProviderAdUnit::GetAdUnit() {
    if (_id) return _id;
    std::string custom = _providerValueCustomId.Value();
    if (!custom.empty()) {
        _id = std::move(custom);
    } else {
        // An entry without an id leaves `_id` unset, so the next call goes through the whole
        // choice again.
        _id = _providerConfigAdUnit.ProvideConfigAdUnit(_configAdFormat.AdFormat()).unitId;
    }
    return _id;
}

const std::optional<std::string>& ProviderAdUnitFromConfig::GetAdUnit() {
    if (!_id) _id = _providerConfigAdUnit.ProvideConfigAdUnit(_configAdFormat.AdFormat()).unitId;
    return _id;
}

}  // namespace jigsaw::inline features
