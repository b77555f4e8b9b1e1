// Which ad unit each format asks the mediation for: a remote value, or else the first entry of an asset
// whose condition holds. Resolved once, and then kept for the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/values/info_type.hpp"
#include "app/values/provider_dynamic_resolve.hpp"
#include "app/values/provider_value.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"
#include "events/conditions/condition.hpp"
#include "features/ads/core/key_ad_placement.hpp"

namespace jigsaw::inline features {

struct ConfigAdUnit {
    std::optional<std::string> unitId;
    /// Empty: the entry always applies.
    InfoType conditionApply;

    static void Describe(Fields<ConfigAdUnit>& fields);
};

/// The marker of ad-unit configuration assets.
struct IContainerConfigAdUnits {};

struct ContainerConfigAdUnits : IContainerConfigAdUnits {
    /// In priority order; empty for a format without entries.
    const std::vector<ConfigAdUnit>& GetConfigsForAdFormat(std::string_view adFormat) const;

    static void Describe(Fields<ContainerConfigAdUnits>& fields);

    /// By ad format, each format's entries in priority order.
    OrderedMap<std::string, std::vector<ConfigAdUnit>> _mapConfigs;
};

class IProviderConfigAdUnit {
public:
    virtual ~IProviderConfigAdUnit() = default;
    /// An entry without an id when none applies.
    virtual ConfigAdUnit ProvideConfigAdUnit(std::string_view adFormat) = 0;
};

/// A condition that names no known class counts as met, so that a stale name never blocks an ad unit.
class ProviderConfigAdUnit final : public IProviderConfigAdUnit {
public:
    ProviderConfigAdUnit(IProviderShared<ContainerConfigAdUnits>& configAdUnits,
                         ProviderDynamicResolve<ICondition<>>& providerCondition)
        : _configAdUnits(configAdUnits), _providerCondition(providerCondition) {}

    ConfigAdUnit ProvideConfigAdUnit(std::string_view adFormat) override;

private:
    IProviderShared<ContainerConfigAdUnits>& _configAdUnits;
    ProviderDynamicResolve<ICondition<>>& _providerCondition;
};

class IProviderAdUnit {
public:
    virtual ~IProviderAdUnit() = default;
    /// None when nothing is configured. Valid until the next call.
    virtual const std::optional<std::string>& GetAdUnit() = 0;
};

/// The remote value of its format, unless that is empty, else the configured unit.
class ProviderAdUnit final : public IProviderAdUnit {
public:
    ProviderAdUnit(IProviderConfigAdUnit& providerConfigAdUnit, IProviderValue<std::string>& customId,
                   ConfigAdFormat configAdFormat)
        : _providerConfigAdUnit(providerConfigAdUnit),
          _providerValueCustomId(customId),
          _configAdFormat(std::move(configAdFormat)) {}

    const std::optional<std::string>& GetAdUnit() override;

private:
    IProviderConfigAdUnit& _providerConfigAdUnit;
    IProviderValue<std::string>& _providerValueCustomId;
    ConfigAdFormat _configAdFormat;
    std::optional<std::string> _id;
};

class ProviderAdUnitFromConfig final : public IProviderAdUnit {
public:
    ProviderAdUnitFromConfig(IProviderConfigAdUnit& providerConfigAdUnit, ConfigAdFormat configAdFormat)
        : _providerConfigAdUnit(providerConfigAdUnit), _configAdFormat(std::move(configAdFormat)) {}

    const std::optional<std::string>& GetAdUnit() override;

private:
    IProviderConfigAdUnit& _providerConfigAdUnit;
    ConfigAdFormat _configAdFormat;
    std::optional<std::string> _id;
};

class ProviderAdUnitConstant final : public IProviderAdUnit {
public:
    explicit ProviderAdUnitConstant(ConfigAdUnit configAdUnit) : _configAdUnit(std::move(configAdUnit)) {}

    const std::optional<std::string>& GetAdUnit() override { return _configAdUnit.unitId; }

private:
    ConfigAdUnit _configAdUnit;
};

}  // namespace jigsaw::inline features
