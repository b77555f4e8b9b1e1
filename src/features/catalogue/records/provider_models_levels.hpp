// Sets of levels, each given by a condition and bound for one consumer:
//
//     BindProviderLevelsInProgress(container).OnlyFor<ListInProgress>();
//     BindProviderLevelsCondition(container, [](Container& c) {
//         return c.Resolve<IConditionLevelFree>().And(c.Resolve<IConditionLevelVisible>()).AsOperand();
//     }).OnlyFor<PoolOfFreeLevels>();
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/di/container.hpp"
#include "events/conditions/condition.hpp"
#include "events/conditions/filter.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline levels {
class IServiceLevels;
}

namespace jigsaw::inline features {

using SharedConditionLevel = std::shared_ptr<const ICondition<ModelLevel>>;

class IProviderModelsLevels {
public:
    virtual ~IProviderModelsLevels() = default;

    /// In the registry's order. Nothing is asked until the result is walked, and each walk asks again, so
    /// one result kept by a caller follows the levels' states. The provider must outlive the result.
    virtual Candidates<ModelLevel> Provide() const = 0;
};

class ProviderModelsLevelsCondition final : public IProviderModelsLevels {
public:
    ProviderModelsLevelsCondition(IServiceLevels& serviceLevels, SharedConditionLevel condition)
        : _serviceLevels(serviceLevels), _condition(std::move(condition)) {}

    Candidates<ModelLevel> Provide() const override;

private:
    IServiceLevels& _serviceLevels;
    SharedConditionLevel _condition;
};

}  // namespace jigsaw::inline features

namespace jigsaw::DiExtensions {

/// Not started, visible and not hidden.
SharedConditionLevel ConditionNotStarted(Container& container);
SharedConditionLevel ConditionInProgress(Container& container);
SharedConditionLevel ConditionCompleted(Container& container);
/// A free regular level that is visible and that the player has neither begun nor owns unbegun: one to offer.
SharedConditionLevel ConditionFreeNoState(Container& container);

/// The provider, in a container of its own; `resolveCondition` is called with that container when the
/// provider is first needed.
Binder<IProviderModelsLevels> BindProviderLevelsCondition(
    Container& container, std::function<SharedConditionLevel(Container&)> resolveCondition);
/// What the provider's own container holds: the condition that `resolveCondition` gives, and the provider.
void ResolveProviderModelsLevels(Container& subContainer,
                                 std::function<SharedConditionLevel(Container&)> resolveCondition);
Binder<IProviderModelsLevels> BindProviderLevelsNotStarted(Container& container);
Binder<IProviderModelsLevels> BindProviderLevelsInProgress(Container& container);
Binder<IProviderModelsLevels> BindProviderLevelsCompleted(Container& container);

}  // namespace jigsaw::DiExtensions
