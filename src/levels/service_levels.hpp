// The registry of all known levels, and the conditions on a level's definition.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/time/provider_time.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "events/bus/event_bus.hpp"
#include "events/conditions/condition.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline levels {

/// Makes the model of a definition. It keeps no state.
class IFactoryModelLevel {
public:
    virtual ~IFactoryModelLevel() = default;
    virtual ModelLevel CreateLevel(std::shared_ptr<IConfigLevel> configLevel) const = 0;
};

class FactoryModelLevel final : public IFactoryModelLevel {
public:
    ModelLevel CreateLevel(std::shared_ptr<IConfigLevel> configLevel) const override {
        return ModelLevel(std::move(configLevel));
    }
};

struct KeyEventLevelCore {
    static constexpr std::string_view EventLevelAdded = "EventLevelAdded";
};

/// Raised for every definition that is registered, also when it replaces an earlier one.
struct EventLevelAdded {
    static constexpr std::string_view Key = KeyEventLevelCore::EventLevelAdded;
    jigsaw::ModelLevel ModelLevel;
};

/// The catalogue fills it during start-up, and later if a download is slow. Nothing is ever removed.
class IServiceLevels {
public:
    virtual ~IServiceLevels() = default;

    /// A known id gets the new definition and keeps its place.
    virtual void AddLevel(std::shared_ptr<IConfigLevel> configLevel) = 0;

    /// The empty model for an unknown id.
    virtual ModelLevel GetModelLevel(std::string_view id) const = 0;

    /// In the order of first registration. A live view, valid until the next `AddLevel`: a caller that
    /// registers levels while it walks them copies it first.
    virtual std::span<const ModelLevel> GetModelsAll() const = 0;
};

class ServiceLevels final : public IServiceLevels {
public:
    ServiceLevels(IFactoryModelLevel& factory, IEventBus& eventBus)
        : _factory(factory), _eventBus(eventBus) {}

    void AddLevel(std::shared_ptr<IConfigLevel> configLevel) override;
    ModelLevel GetModelLevel(std::string_view id) const override;
    std::span<const ModelLevel> GetModelsAll() const override { return _levels; }

private:
    IFactoryModelLevel& _factory;
    IEventBus& _eventBus;
    std::vector<ModelLevel> _levels;
    /// The place of each id in `_levels`.
    OrderedMap<std::string, std::size_t> _places;
};

/// The game clock has reached the level's date.
class IConditionLevelVisible : public ICondition<ModelLevel> {};

class ConditionLevelVisible final : public IConditionLevelVisible {
public:
    explicit ConditionLevelVisible(IProviderTime& providerTime) : _providerTime(providerTime) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override;

private:
    IProviderTime& _providerTime;
};

/// Not bound: make one where it is needed. A combination keeps a copy of it, so a temporary will do.
class ConditionLevelType final : public ICondition<ModelLevel> {
public:
    explicit ConditionLevelType(std::string_view levelType) : _levelType(levelType) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override { return level.IsOfType(_levelType); }
    std::shared_ptr<const ICondition> AsOperand() const override;

private:
    std::string _levelType;
};

struct InstallerLevelsCore : FeatureInstaller<InstallerLevelsCore> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline levels
