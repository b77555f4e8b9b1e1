// Context conditions named by class in widget configurations.
#pragma once

#include "app/values/info_type.hpp"
#include "app/values/provider_dynamic_resolve.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline ui {

/// The one shared instance of a context condition, by the class name that a configuration gives.
class IProviderConditionResolve {
public:
    virtual ~IProviderConditionResolve() = default;
    /// Null for a class that is no context condition, and null after a report for a name that no class has.
    virtual IConditionContext* GetCondition(const InfoType& conditionType) = 0;
};

class ProviderConditionResolve final : public IProviderConditionResolve {
public:
    explicit ProviderConditionResolve(ProviderDynamicResolve<IConditionContext>& conditions)
        : _conditions(conditions) {}

    IConditionContext* GetCondition(const InfoType& conditionType) override {
        return _conditions.Resolve(conditionType);
    }

private:
    ProviderDynamicResolve<IConditionContext>& _conditions;
};

}  // namespace jigsaw::inline ui
