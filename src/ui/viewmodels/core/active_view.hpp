// Switches that show and hide the widgets whose `keyActivation` names them.
#pragma once

#include <memory>
#include <string>

#include "ui/viewmodels/core/widget_kind.hpp"

namespace jigsaw::inline ui {

struct IConfigActiveView {
    virtual ~IConfigActiveView() = default;
};

struct ConfigViewModelActiveView final : ConfigViewModelEntries<IConfigActiveView> {};

class ComponentViewModelActiveView final : public ComponentViewModelKeyed {
public:
    /// Its condition's answer, or else its constant. A key that has neither is active.
    bool GetValue(std::string_view key) const;

    void Add(std::string_view key, std::shared_ptr<const IConditionContext> condition);
    void Add(std::string_view key, bool value) { _mapValues.SetValue(key, value); }

    /// Announces the key at every change of a modifier of the context's owner, whichever it is, until the
    /// disposal.
    void AddChangeSubscriptionOnChangedModifier(const std::string& key);

    using ComponentViewModelKeyed::InvokeUpdate;
    /// The modifier callback: announces `keyState`.
    void InvokeUpdate(std::string keyState, const std::string& changedModifier);

    void Dispose() override {
        _mapConditionsVm.Dispose();
        _mapValues.Dispose();
        Context = nullptr;
        ComponentViewModelKeyed::Dispose();
    }

private:
    ContainerMapKey<std::shared_ptr<const IConditionContext>> _mapConditionsVm;
    ContainerMapKey<bool> _mapValues;
};

struct OptionsHandlerActiveView : OptionsHandler<ComponentViewModelActiveView, IConfigActiveView> {};

class IHandlerAddActiveView : public IHandlerAdd<OptionsHandlerActiveView> {
public:
    /// True when it took the entry.
    bool TryAddValue(const OptionsHandlerActiveView& options) { return TryAdd(options); }
};

struct WidgetKindActiveView {
    /// Its handlers, in the order in which they are asked.
    static void BindChain(Container& container);
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
