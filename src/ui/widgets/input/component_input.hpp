// The section `configInput`, the containers that it comes to, and the widget that edits one.
#pragma once

#include "ui/components/input_field_component.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/viewmodels/core/widget_kind.hpp"
#include "ui/widgets/input/container_input.hpp"

namespace jigsaw::inline ui {

struct IConfigInput {
    virtual ~IConfigInput() = default;
};

struct ConfigViewModelInput final : ConfigViewModelEntries<IConfigInput> {};

class ComponentViewModelInput final : public IComponentViewModelWidget {
public:
    void AddCheckbox(std::string_view key, std::shared_ptr<IContainerInput> container) {
        _map.SetValue(key, std::move(container));
    }
    /// Null when the key has none.
    std::shared_ptr<IContainerInput> GetCheckbox(std::string_view key) const { return _map.GetValue(key); }

    void Dispose() override {
        _map.Dispose();
        IComponentViewModelWidget::Dispose();
    }

private:
    ContainerMapKey<std::shared_ptr<IContainerInput>> _map;
};

struct OptionsHandlerInput : OptionsHandlerWithProvider<ComponentViewModelInput, IConfigInput> {
    using OptionsHandlerWithProvider::OptionsHandlerWithProvider;
};

class IHandlerAddInput : public IHandlerAdd<OptionsHandlerInput> {
public:
    /// True when it took the entry.
    bool TryAddCheckbox(const OptionsHandlerInput& options) { return TryAdd(options); }
};

/// Shows the number of its tag at each pass, and writes back every edit that reads as a number.
class ComponentInput : public ComponentTargetWrapper<InputFieldComponent> {
public:
    void UpdateText();

protected:
    void OnInit() override;
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

private:
    /// Null for a container of another kind, and after a report when there is none.
    std::shared_ptr<IContainerInputFloat> FindContainer() const;
    void OnInvokeInput(std::string);
};

struct WidgetKindInput {
    /// Its handlers, in the order in which they are asked.
    static void BindChain(Container& container);
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
