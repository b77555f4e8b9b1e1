// The section `configCheckboxes`, the containers that it comes to, and the widget that shows one.
#pragma once

#include <memory>

#include "ui/components/checkbox_component.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/viewmodels/core/widget_kind.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"

namespace jigsaw::inline ui {

struct IConfigProviderCheckbox {
    virtual ~IConfigProviderCheckbox() = default;
};

struct ConfigViewModelCheckboxes final : ConfigViewModelEntries<IConfigProviderCheckbox> {};

class ComponentViewModelCheckbox final : public ComponentViewModelKeyed {
public:
    void AddCheckbox(std::string_view key, std::shared_ptr<IContainerCheckbox> container) {
        _map.SetValue(key, std::move(container));
    }
    /// Null when the key has none.
    std::shared_ptr<IContainerCheckbox> GetCheckbox(std::string_view key) const { return _map.GetValue(key); }

    using ComponentViewModelKeyed::InvokeUpdate;
    /// For every key.
    void InvokeUpdate();

    void Dispose() override;

private:
    ContainerMapKey<std::shared_ptr<IContainerCheckbox>> _map;
};

struct OptionsHandlerCheckbox
    : OptionsHandlerWithProvider<ComponentViewModelCheckbox, IConfigProviderCheckbox> {
    using OptionsHandlerWithProvider::OptionsHandlerWithProvider;
};

class IHandlerAddCheckbox : public IHandlerAdd<OptionsHandlerCheckbox> {
public:
    /// True when it took the entry.
    bool TryAddCheckbox(const OptionsHandlerCheckbox& options) { return TryAdd(options); }
};

/// Shows the container of its tag, and writes the player's choice back. Without one it only changes its look.
class ComponentCheckbox : public ComponentTargetWrapper<CheckboxComponent> {
public:
    static void Describe(Fields<ComponentCheckbox>& fields);

    /// Each pass also counts as a change, and so writes the value back.
    bool callOnPassViewModel = false;

    void UpdateCheckboxState() { ShowValue(callOnPassViewModel); }

protected:
    void OnInit() override;
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

private:
    std::shared_ptr<IContainerCheckbox> FindContainer() const;
    void ShowValue(bool call);
    bool CheckCanBeSetState(bool value) const;
    /// A change from outside: its look follows, and nothing is written back.
    void OnUpdated(const std::string& key);
    void OnInvokeCheckbox(bool value);
};

struct WidgetKindCheckboxes {
    /// Its handlers, in the order in which they are asked.
    static void BindChain(Container& container);
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
