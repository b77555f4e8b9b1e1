// The values behind checkboxes. One that can change from outside is also an `ISubscriberOnChanged`.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "ui/viewmodels/core/view_model.hpp"

namespace jigsaw::inline ui {

class ICommandActionWidget;

class IContainerCheckbox {
public:
    virtual ~IContainerCheckbox() = default;

    virtual bool GetValue(IViewModelWidget& viewModel) = 0;
    /// `window` holds the widget, and is null when that is no screen.
    virtual void SetValue(bool value, IViewModelWidget& viewModel, WindowWidgets* window) = 0;
    /// False refuses the player's change, and also keeps the checkbox from showing that value.
    virtual bool CanValueBeSet(bool /*value*/, IViewModelWidget&) { return true; }
};

/// One flag of a service's state record: a set writes back the record with only that flag changed. `Service`
/// offers `GetState()` and `SetState(record)`; `Flag` points at a `bool` member of the record.
template <class Service, auto Flag>
class ContainerCheckboxStateFlag : public IContainerCheckbox {
public:
    explicit ContainerCheckboxStateFlag(Service& service) : _service(service) {}

    bool GetValue(IViewModelWidget&) override { return _service.GetState().*Flag; }

    void SetValue(bool value, IViewModelWidget&, WindowWidgets*) override {
        auto state = _service.GetState();
        state.*Flag = value;
        _service.SetState(std::move(state));
    }

private:
    Service& _service;
};

/// For checkboxes that stand for different things, such as the rows of a list.
class IProviderCheckbox {
public:
    virtual ~IProviderCheckbox() = default;
    /// Asked once for each view model, which keeps the answer. It may be null.
    virtual std::shared_ptr<IContainerCheckbox> GetCheckbox(const IContextViewModel& context) = 0;
};

/// Starts a command, without a context, when it becomes checked.
class ContainerCheckboxCommand final : public IContainerCheckbox {
public:
    ContainerCheckboxCommand(ICommandActionWidget& command, std::function<bool()> isChecked)
        : _commandActionWidget(command), _isChecked(std::move(isChecked)) {}

    bool GetValue(IViewModelWidget&) override { return _isChecked(); }
    void SetValue(bool value, IViewModelWidget& viewModel, WindowWidgets* window) override;

private:
    ICommandActionWidget& _commandActionWidget;
    std::function<bool()> _isChecked;
};

}  // namespace jigsaw::inline ui
