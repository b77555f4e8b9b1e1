/*
 * Conditions that configuration puts together: an entry pairs a condition with a wanted answer,
 * and a chain asks its entries through EvaluateChain. Describe names the fields that are read, and
 * Inject must reach an entry that names a class before it is asked.
 */
#include "app/conditions/condition_asset.hpp"

namespace jigsaw::inline app {

JIGSAW_TYPE(ContainerConditionType);
JIGSAW_TYPE(ContainerConditionAsset);
// Registered by hand, since assets write the name without the template brackets.
[[maybe_unused]] static const bool registeredChain =
    RegisterType("ConditionChainAsset", TypeOf<ConditionChainAsset<>>());

void ContainerConditionType::Describe(Fields<ContainerConditionType>& fields) {
    fields("condition", &ContainerConditionType::condition);
    fields("value", &ContainerConditionType::value);
}

bool ContainerConditionType::IsSatisfied() const {
    const ICondition<>* resolved = _providerConditions->Resolve(condition);
    if (!resolved) throw NullError(condition.typeFullName + " is no condition");
    // With value false the entry negates: an unsatisfied condition gives false == false, so the
    // entry holds.
    return resolved->IsSatisfied() == value;
}

void ContainerConditionAsset::Describe(Fields<ContainerConditionAsset>& fields) {
    fields("condition", &ContainerConditionAsset::condition);
    fields("value", &ContainerConditionAsset::value);
}

bool ContainerConditionAsset::IsSatisfied() const {
    if (!condition) throw NullError("An entry of a condition chain lacks its asset");
    return condition->IsSatisfied() == value;
}

void ConditionChainAsset<>::Describe(Fields<ConditionChainAsset>& fields) {
    fields("typeChain", &ConditionChainAsset::typeChain);
    fields("_conditions", &ConditionChainAsset::_conditions);
}

void ConditionChainAsset<>::Inject(Injector& inject) {
    for (const auto& entry : _conditions) {
        // A missing entry is skipped here and throws only once EvaluateChain reaches it.
        if (entry) entry->Inject(inject);
    }
}

}  // namespace jigsaw::inline app
