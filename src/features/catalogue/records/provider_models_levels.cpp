/*
 * Turns a condition on levels into a provider that filters the registry, and composes the
 * conditions used for the usual sets. Each provider is bound in a sub-container together with its
 * own condition, so several sets can exist side by side under the same interface. The named Bind
 * functions pass a condition factory to the general one, which defers calling it until the
 * sub-container resolves the condition.
 */
#include "features/catalogue/records/provider_models_levels.hpp"

#include "features/catalogue/records/conditions_level_content.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "levels/service_levels.hpp"

namespace jigsaw::inline features {

Candidates<ModelLevel> ProviderModelsLevelsCondition::Provide() const {
    return Candidates<ModelLevel>([this](const Candidates<ModelLevel>::Visit& visit) {
        for (const ModelLevel& level : _serviceLevels.GetModelsAll())
            if (_condition->IsSatisfiedBy(level) && !visit(level)) return;
    });
}

}  // namespace jigsaw::inline features

namespace jigsaw::DiExtensions {

SharedConditionLevel ConditionNotStarted(Container& container) {
    return container.Resolve<ConditionLevelNotStarted>()
        .And(container.Resolve<IConditionLevelVisible>())
        .AndNot(container.Resolve<IConditionLevelHidden>())
        .AsOperand();
}

SharedConditionLevel ConditionInProgress(Container& container) {
    return container.Resolve<IConditionLevelInProgress>().AsOperand();
}

SharedConditionLevel ConditionCompleted(Container& container) {
    return container.Resolve<IConditionLevelCompleted>().AsOperand();
}

// Excludes the bare ConditionLevelNotStarted and not the narrower ConditionNotStarted above. A
// bought, unplayed level that the player has hidden fails ConditionNotStarted, yet must still be
// kept out of the offer.
SharedConditionLevel ConditionFreeNoState(Container& container) {
    return ConditionLevelType(KeyLevelType::Regular)
        .And(container.Resolve<IConditionLevelFree>())
        .AndNot(container.Resolve<IConditionLevelInProgress>())
        .AndNot(container.Resolve<IConditionLevelCompleted>())
        .AndNot(container.Resolve<ConditionLevelNotStarted>())
        .And(container.Resolve<IConditionLevelVisible>())
        .AsOperand();
}

Binder<IProviderModelsLevels> BindProviderLevelsCondition(
    Container& container, std::function<SharedConditionLevel(Container&)> resolveCondition) {
    // The factory is captured by value because the lambda outlives this call. The returned binder
    // lets the caller restrict the provider with OnlyFor.
    return container.BindSubContainer<IProviderModelsLevels>([resolveCondition](Container& subContainer) {
        DiExtensions::ResolveProviderModelsLevels(subContainer, resolveCondition);
    });
}

void ResolveProviderModelsLevels(Container& subContainer,
                                 std::function<SharedConditionLevel(Container&)> resolveCondition) {
    // The binding is for plain ICondition<ModelLevel>, a type that all level conditions share. It
    // belongs in the sub-container, since in a common container the conditions of different
    // providers would meet under one type.
    subContainer.BindMethod<ICondition<ModelLevel>>([resolveCondition](Container& creator) {
        // The cast only fits the pointer to the non-const bound type; the provider holds it as a
        // pointer to const again.
        return std::const_pointer_cast<ICondition<ModelLevel>>(resolveCondition(creator));
    });
    subContainer.Bind<ProviderModelsLevelsCondition>().As<IProviderModelsLevels>();
}

Binder<IProviderModelsLevels> BindProviderLevelsNotStarted(Container& container) {
    return DiExtensions::BindProviderLevelsCondition(container, DiExtensions::ConditionNotStarted);
}

Binder<IProviderModelsLevels> BindProviderLevelsInProgress(Container& container) {
    return DiExtensions::BindProviderLevelsCondition(container, DiExtensions::ConditionInProgress);
}

Binder<IProviderModelsLevels> BindProviderLevelsCompleted(Container& container) {
    return DiExtensions::BindProviderLevelsCondition(container, DiExtensions::ConditionCompleted);
}

}  // namespace jigsaw::DiExtensions
