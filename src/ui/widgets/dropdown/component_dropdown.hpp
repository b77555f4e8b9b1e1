// Ties whether a dropdown's list is open to a value that a service keeps.
#pragma once

#include "ui/components/dropdown_component.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/viewmodels/core/widget_kind.hpp"

namespace jigsaw::inline ui {

/// True is open. One that can change from outside is also an `ISubscriberOnChanged`.
class IContainerDropdown {
public:
    virtual ~IContainerDropdown() = default;

    virtual bool GetValue(IViewModelWidget& viewModel) = 0;
    virtual void SetValue(IViewModelWidget& viewModel, bool value) = 0;
};

struct IConfigProviderDropdown {
    virtual ~IConfigProviderDropdown() = default;
};

struct ConfigViewModelDropdown final : ConfigViewModelEntries<IConfigProviderDropdown> {};

/// Every built view model has one, with or without a section.
class ComponentViewModelDropdown final : public ComponentViewModelKeyed {
public:
    /// The values are those of this view model, which holds the component.
    void OnSpawn(IViewModelWidget& viewModel) { _viewModelWidget = &viewModel; }

    /// False when the key has no service, or the component no view model.
    bool GetValue(std::string_view key) const;
    /// Nothing when the key has no service.
    void SetValue(std::string_view key, bool value);

    /// The service must outlive it.
    void AddDropdown(std::string_view key, IContainerDropdown& service) {
        _mapValues.SetValue(key, &service);
    }

    void Dispose() override {
        _mapValues.Dispose();
        _viewModelWidget = nullptr;
        ComponentViewModelKeyed::Dispose();
    }

private:
    ContainerMapKey<IContainerDropdown*> _mapValues;
    IViewModelWidget* _viewModelWidget = nullptr;
};

struct OptionsHandlerDropdown {
    using ComponentType = ComponentViewModelDropdown;
    using EntryType = IConfigProviderDropdown;

    OptionsHandlerDropdown(const std::string& key, ComponentViewModelDropdown& component,
                           IContextViewModel& context, const IConfigProviderDropdown& entry,
                           IViewModelWidget& viewModel)
        : key(key), Config(entry), Component(component), ViewModel(viewModel), Context(context) {}

    const std::string& key;
    const IConfigProviderDropdown& Config;
    ComponentViewModelDropdown& Component;
    /// The view model being built.
    IViewModelWidget& ViewModel;
    IContextViewModel& Context;
};

class IHandlerAddDropdown : public IHandlerAdd<OptionsHandlerDropdown> {
public:
    /// True when it took the entry.
    bool TryAddCheckbox(const OptionsHandlerDropdown& options) { return TryAdd(options); }
};

/// Without a service under its tag, each pass closes the list.
class ComponentDropdown : public ComponentTargetWrapper<DropdownComponent> {
public:
    bool NeedsEntry() const override { return false; }

protected:
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

private:
    // It takes the key of a change. The engine's per-frame hook of the same name, which it hides from lookup
    // here, is neither overridden nor called by this class.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
    /// Opens or closes the list as the service of its tag says, when the key is its tag.
    void OnUpdate(const std::string& key);
#pragma clang diagnostic pop
    void OnShownState(bool isOpen);
};

struct WidgetKindDropdown {
    /// Its handlers, in the order in which they are asked.
    static void BindChain(Container& container);
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
