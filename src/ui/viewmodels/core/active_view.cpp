#include "ui/viewmodels/core/active_view.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/provider_condition_resolve.hpp"

namespace jigsaw::inline ui {

const ConfigViewModelActiveView* IConfigViewModelWidget::ConfigActiveView() const {
    return GetSection<ConfigViewModelActiveView>();
}
namespace {

struct ConfigActiveViewCondition final : IConfigActiveView, ConfigNamedType {};

struct ConfigActiveViewValue final : IConfigActiveView {
    static void Describe(Fields<ConfigActiveViewValue>& fields) {
        fields("value", &ConfigActiveViewValue::value).ShortForm();
    }

    bool value = false;
};

struct ConfigActiveViewModActive final : IConfigActiveView {
    static void Describe(Fields<ConfigActiveViewModActive>& fields) {
        fields("modifier", &ConfigActiveViewModActive::modifier).ShortForm().Required();
        fields("value", &ConfigActiveViewModActive::value);
    }

    std::string modifier;
    /// The state that counts as active.
    bool value = true;
};

JIGSAW_TYPE(ConfigActiveViewCondition);
JIGSAW_TYPE(ConfigActiveViewValue);
JIGSAW_TYPE(ConfigActiveViewModActive);
JIGSAW_WIDGET_SECTION(ConfigViewModelActiveView, "configActiveView", {"", "ConfigActiveViewCondition"},
                      {"value", "ConfigActiveViewValue"}, {"modifier", "ConfigActiveViewModActive"});

class ConditionModActive final : public IConditionContext {
public:
    ConditionModActive(std::string keyMode, bool value) : _keyMode(std::move(keyMode)), _value(value) {}

    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        return context.OwnerModifiers && context.OwnerModifiers->IsModifierActive(_keyMode) == _value;
    }

private:
    std::string _keyMode;
    bool _value;
};

/// Lets a condition on the game as a whole stand where one on a context is expected.
class ConditionIgnoringContext final : public IConditionContext {
public:
    explicit ConditionIgnoringContext(const ICondition<>& condition) : _condition(condition) {}

    bool IsSatisfiedBy(const IContextViewModel&) const override { return _condition.IsSatisfied(); }

private:
    const ICondition<>& _condition;
};

class HandlerAddActiveViewByCondition final
    : public HandlerAdd<IHandlerAddActiveView, ConfigActiveViewCondition> {
public:
    HandlerAddActiveViewByCondition(IProviderConditionResolve& conditions, Container& container)
        : _conditions(conditions), _container(container) {}

private:
    void Add(const ConfigActiveViewCondition& config, const Options& options) override {
        const std::string& name = config.infoType.typeFullName;
        if (IConditionContext* condition = _conditions.GetCondition(config.infoType)) {
            options.component.Add(options.key, condition->AsOperand());
            options.component.AddChangeSubscription(options.key, *condition, options.viewModel);
        } else if (auto* plain = _container.HasBindingNamed(name)
                                     ? _container.ResolveByName<ICondition<>>(name)
                                     : nullptr) {
            options.component.Add(options.key, std::make_shared<ConditionIgnoringContext>(*plain));
            options.component.AddChangeSubscription(options.key, *plain, options.viewModel);
        }
    }

    IProviderConditionResolve& _conditions;
    Container& _container;
};

class HandlerAddActiveViewByValue final : public HandlerAdd<IHandlerAddActiveView, ConfigActiveViewValue> {
    void Add(const ConfigActiveViewValue& config, const Options& options) override {
        options.component.Add(options.key, config.value);
    }
};

class HandlerAddActiveViewByModActive final
    : public HandlerAdd<IHandlerAddActiveView, ConfigActiveViewModActive> {
    void Add(const ConfigActiveViewModActive& config, const Options& options) override {
        ComponentViewModelActiveView& component = options.component;
        component.Add(options.key, std::make_shared<ConditionModActive>(config.modifier, config.value));
        component.AddSubscription(options.context.OwnerModifiers->OnChangedModifier.Subscribe(
            [&component, key = options.key](const std::string&) { component.InvokeUpdate(key); }));
    }
};

using BuilderViewModelActiveView = SubBuilderWidgetKind<ConfigViewModelActiveView, IHandlerAddActiveView>;

}  // namespace

bool ComponentViewModelActiveView::GetValue(std::string_view key) const {
    if (const auto* condition = _mapConditionsVm.TryGetValue(key))
        return (*condition)->IsSatisfiedBy(*Context);
    const bool* value = _mapValues.TryGetValue(key);
    return !value || *value;
}

void ComponentViewModelActiveView::Add(std::string_view key,
                                       std::shared_ptr<const IConditionContext> condition) {
    _mapConditionsVm.SetValue(key, std::move(condition));
}

void InstallerWidgetActiveView::Install(Container& container) {
    BindHandlers<IHandlerAddActiveView, HandlerAddActiveViewByCondition, HandlerAddActiveViewByValue,
                 HandlerAddActiveViewByModActive>(container);
    DiExtensions::BindSubBuilder<BuilderViewModelActiveView>(container);
}

}  // namespace jigsaw::inline ui
