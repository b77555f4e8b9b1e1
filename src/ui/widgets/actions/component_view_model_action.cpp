/*
 * Keeps the actions of one view model in three maps, by the kind of action, and runs the one that
 * a key names. `Of` gives the component its context, the `AddAction`s fill the maps, and
 * `InvokeAction` looks through them, commands first. A command returns a task that can be awaited,
 * while a callback has finished when `InvokeAction` returns.
 */
#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw::inline ui {

ComponentViewModelAction& ComponentViewModelAction::Of(IViewModelWidget& viewModel) {
    auto& component = SubBuilderViewModel::GetOrCreateComponent<ComponentViewModelAction>(viewModel);
    // Set at each call, so a view model that is built again with another context passes on the new
    // one.
    component.Context = viewModel.Context();
    return component;
}

void ComponentViewModelAction::AddAction(std::string_view key, ICommandActionWidget& command) {
    // `owned` stays empty: the caller keeps the command alive.
    _mapCommands.SetValue(key, {&command});
}

void ComponentViewModelAction::AddAction(std::string_view key,
                                         std::shared_ptr<ICommandActionWidget> command) {
    _mapCommands.SetValue(key, {command.get(), command});
}

void ComponentViewModelAction::AddAction(std::string_view key, ActionWithParams action) {
    _mapActionsWithParams.SetValue(key, std::move(action));
}

void ComponentViewModelAction::AddAction(std::string_view key, Callback<> action) {
    _mapActions.SetValue(key, std::move(action));
}

bool ComponentViewModelAction::HasAction(std::string_view key) const {
    // A command is judged by its handle and not by its key, since the entry may outlast a command
    // that is not owned.
    return _mapCommands.GetValue(key).command || _mapActionsWithParams.Contains(key) ||
           _mapActions.Contains(key);
}

// Each action runs as a copy, because it may dispose the view model and this component with it.
Task<> ComponentViewModelAction::InvokeAction(std::string_view key, Handle<WindowWidgets> window,
                                              ViewModelPtr viewModel, CancellationToken token) {
    // A command that has died is passed over, and a callback under the same key then runs instead.
    if (const Command entry = _mapCommands.GetValue(key); entry.command)
        return entry.command->InvokeWidget(Context, viewModel, window, token);

    if (_mapActionsWithParams.Contains(key)) {
        _mapActionsWithParams.GetValue(key)(window, viewModel);
    } else {
        _mapActions.GetValue(key)();
    }
    return {};
}

void ComponentViewModelAction::Dispose() {
    // A callback may hold the view model that holds it.
    _mapCommands.Dispose();
    _mapActionsWithParams.Dispose();
    _mapActions.Dispose();
    ComponentViewModelKeyed::Dispose();
}

}  // namespace jigsaw::inline ui
