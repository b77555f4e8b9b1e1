/*
 * Builds and answers the keyed switches that decide whether a widget shows. A configuration entry
 * is a named condition, a constant or a modifier test, and a chain of handlers turns it into a
 * condition or a value in the component, stored under the entry's key. Entries whose answer can
 * change also subscribe the component, which then announces the key so that listeners ask GetValue
 * again. The modifier test relies on the context's `OwnerModifiers`, which the view model builder
 * sets before it runs its sub-builders.
 */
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

/// Asks the context that it was made with, whatever context it is given.
class ConditionModActive final : public IConditionContext {
public:
    ConditionModActive(ContextPtr contextViewModel, std::string keyMode, bool value)
        : _contextViewModel(std::move(contextViewModel)), _keyMode(std::move(keyMode)), _value(value) {}

    bool IsSatisfiedBy(const IContextViewModel&) const override {
        // Without a context or an owner the answer is false whatever `_value` is, so a test for an
        // inactive modifier fails too. With an owner, a modifier that is off and a `_value` of
        // false give true.
        const auto& owner = _contextViewModel ? _contextViewModel->OwnerModifiers : nullptr;
        return owner && owner->IsModifierActive(_keyMode) == _value;
    }

private:
    ContextPtr _contextViewModel;
    std::string _keyMode;
    bool _value;
};

/// Lets a condition on the game as a whole stand where one on a context is expected.
class ConditionIgnoringContext final : public IConditionContext {
public:
    explicit ConditionIgnoringContext(const ICondition<>& condition) : _condition(condition) {}

    bool IsSatisfiedBy(const IContextViewModel&) const override { return _condition.IsSatisfied(); }

private:
    // Held by reference, so the bound condition has to outlive every component that was given this
    // adapter.
    const ICondition<>& _condition;
};

class HandlerAddActiveViewByCondition final
    : public HandlerAdd<IHandlerAddActiveView, ConfigActiveViewCondition> {
public:
    HandlerAddActiveViewByCondition(IProviderConditionResolve& conditions, Container& container)
        : _conditions(conditions), _container(container) {}

private:
    // Looks for a condition on the context first and only then for a plain one bound under the
    // type's full name. The binding is checked before it is resolved, so an unknown name ends here
    // without a lookup. If neither is found the key gets no entry, and GetValue then answers true
    // for it.
    void Add(const ConfigActiveViewCondition& config, const Options& options) override {
        const std::string& name = config.infoType.typeFullName;
        if (IConditionContext* condition = _conditions.GetCondition(config.infoType)) {
            options.component.Add(options.key, condition->AsOperand());
            options.component.AddChangeSubscription(options.key, *condition, options.viewModel);
        } else if (auto* plain = _container.HasBindingNamed(name)
                                     ? _container.ResolveByName<ICondition<>>(name)
                                     : nullptr) {
            // The component stores only conditions that take a context, so the plain one is
            // wrapped. The subscription below still goes to the plain condition itself, since the
            // wrapper announces nothing.
            options.component.Add(options.key, std::make_shared<ConditionIgnoringContext>(*plain));
            options.component.AddChangeSubscription(options.key, *plain, options.viewModel);
        }
    }

    IProviderConditionResolve& _conditions;
    Container& _container;
};

class HandlerAddActiveViewByValue final : public HandlerAdd<IHandlerAddActiveView, ConfigActiveViewValue> {
    void Add(const ConfigActiveViewValue& config, const Options& options) override {
        // A constant cannot change, so it needs no subscription.
        options.component.Add(options.key, config.value);
    }
};

class HandlerAddActiveViewByModActive final
    : public HandlerAdd<IHandlerAddActiveView, ConfigActiveViewModActive> {
    void Add(const ConfigActiveViewModActive& config, const Options& options) override {
        // The context is captured now, and the test keeps asking it later, whichever context
        // GetValue passes in.
        options.component.Add(options.key, std::make_shared<ConditionModActive>(
                                               options.viewModel.Context(), config.modifier, config.value));
        options.component.AddChangeSubscriptionOnChangedModifier(options.key);
    }
};

class BuilderViewModelActiveView final
    : public SubBuilderWidgetKind<ConfigViewModelActiveView, IHandlerAddActiveView,
                                  &IHandlerAddActiveView::TryAddValue> {
public:
    using SubBuilderWidgetKind::SubBuilderWidgetKind;

    /// The chain for one entry.
    bool TryAddLabel(const OptionsHandlerActiveView& options) { return TryAddByHandlers(options); }

private:
    bool TryAddEntry(const OptionsHandlerActiveView& options) override { return TryAddLabel(options); }
};

}  // namespace

bool ComponentViewModelActiveView::GetValue(std::string_view key) const {
    // A condition hides a constant under the same key, whatever the order in which they were
    // added. `Context` is dereferenced here, so it must be set as long as conditions are mapped;
    // Dispose clears the conditions before it drops the context.
    if (const auto* condition = _mapConditionsVm.TryGetValue(key))
        return (*condition)->IsSatisfiedBy(*Context);
    const bool* value = _mapValues.TryGetValue(key);
    return !value || *value;
}

void ComponentViewModelActiveView::Add(std::string_view key,
                                       std::shared_ptr<const IConditionContext> condition) {
    _mapConditionsVm.SetValue(key, std::move(condition));
}

void ComponentViewModelActiveView::AddChangeSubscriptionOnChangedModifier(const std::string& key) {
    const std::shared_ptr<OwnerModifiers> owner = Context ? Context->OwnerModifiers : nullptr;
    // The owner is looked up once, at this call. One that is given to the context later is not
    // listened to.
    if (!owner) return;
    using Modifiers = decltype(owner->OnChangedModifier);
    // The cast picks the overload that takes two strings: the state stored with the handler, here
    // the key, and the modifier that changed.
    const Modifiers::StateHandler<std::string> handler{
        this, static_cast<void (ComponentViewModelActiveView::*)(std::string, const std::string&)>(
                  &ComponentViewModelActiveView::InvokeUpdate)};
    owner->OnChangedModifier.Add(key, handler);
    // Removal needs the same key and handler that were added. The weak pointer keeps the
    // subscription from prolonging the owner's life; once the owner is gone there is nothing left
    // to remove. The handler holds a bare `this`, so the subscription must end before the
    // component does.
    AddSubscription(Subscription([weak = std::weak_ptr(owner), key, handler] {
        if (const auto modifiers = weak.lock()) modifiers->OnChangedModifier.Remove(key, handler);
    }));
}

// Drops the name of the changed modifier and announces the key even if its answer is the same as
// before.
void ComponentViewModelActiveView::InvokeUpdate(std::string keyState, const std::string&) {
    InvokeUpdate(keyState);
}

void WidgetKindActiveView::BindChain(Container& container) {
    BindHandlers<IHandlerAddActiveView, HandlerAddActiveViewByCondition, HandlerAddActiveViewByValue,
                 HandlerAddActiveViewByModActive>(container);
}

void WidgetKindActiveView::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelActiveView>(container);
}

}  // namespace jigsaw::inline ui
