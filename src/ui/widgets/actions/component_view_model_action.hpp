#pragma once

#include <memory>
#include <string_view>

#include "ui/viewmodels/core/widget_kind.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw::inline ui {

/// What the buttons of a view model do, by key. Of a key's command and callbacks only the first, in the order
/// of the three `AddAction`s, runs.
class ComponentViewModelAction final : public ComponentViewModelKeyed {
public:
    using ActionWithParams = Callback<Handle<WindowWidgets>, ViewModelPtr>;

    /// The view model's, which is made if need be: for code that adds actions of its own.
    static ComponentViewModelAction& Of(IViewModelWidget& viewModel);

    /// The command is a service, or an `Owner` whose key is forgotten when it dies.
    void AddAction(std::string_view key, ICommandActionWidget& command);
    void AddAction(std::string_view key, std::shared_ptr<ICommandActionWidget> command);
    void AddAction(std::string_view key, ActionWithParams action);
    void AddAction(std::string_view key, Callback<> action);

    bool HasAction(std::string_view key) const;
    /// Does nothing for an unknown key.
    Task<> InvokeAction(std::string_view key, Handle<WindowWidgets> window, ViewModelPtr viewModel,
                        CancellationToken token = {});

    void Dispose() override;

private:
    struct Command {
        Handle<ICommandActionWidget> command;
        std::shared_ptr<ICommandActionWidget> owned;
    };

    ContainerMapKey<Command> _mapCommands;
    ContainerMapKey<ActionWithParams> _mapActionsWithParams;
    ContainerMapKey<Callback<>> _mapActions;
};

}  // namespace jigsaw::inline ui
