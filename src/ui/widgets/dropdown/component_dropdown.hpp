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
        ComponentViewModelKeyed::Dispose();
        _mapValues.Dispose();
        _viewModelWidget = nullptr;
    }

private:
    ContainerMapKey<IContainerDropdown*> _mapValues;
    IViewModelWidget* _viewModelWidget = nullptr;
};

struct OptionsHandlerDropdown : OptionsHandler<ComponentViewModelDropdown, IConfigProviderDropdown> {};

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
    /// Opens or closes the list as the service of its tag says, when the key is its tag.
    void OnUpdated(const std::string& key);
    void OnShownState(bool isOpen);
};

struct InstallerWidgetDropdown {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline ui
