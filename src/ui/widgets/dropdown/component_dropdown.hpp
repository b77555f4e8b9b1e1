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

class ComponentViewModelDropdown final : public ComponentViewModelKeyed {
public:
    /// The service must outlive it.
    void AddDropdown(std::string_view key, IContainerDropdown& service) {
        _mapValues.SetValue(key, &service);
    }
    /// Null when the key has none.
    IContainerDropdown* GetDropdown(std::string_view key) const { return _mapValues.GetValue(key); }

    void Dispose() override {
        ComponentViewModelKeyed::Dispose();
        _mapValues.Dispose();
    }

private:
    ContainerMapKey<IContainerDropdown*> _mapValues;
};

using IHandlerAddDropdown = IHandlerAdd<ComponentViewModelDropdown, IConfigProviderDropdown>;

/// Without a service under its tag, each pass closes the list.
class ComponentDropdown : public ComponentTargetWrapper<DropdownComponent> {
public:
    bool NeedsEntry() const override { return false; }

protected:
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

private:
    IContainerDropdown* FindService() const;
    void ShowValue();
    void OnShownState(bool isOpen);
};

struct InstallerWidgetDropdown {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline ui
