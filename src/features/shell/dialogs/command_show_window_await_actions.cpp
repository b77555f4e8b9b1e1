/*
 * Shows a window and turns a press on one of its buttons into the result of an awaited call. The
 * options gather keys that end the wait and commands that merely run. Before the show, BindActions
 * makes commands of those keys too, which complete a shared TaskSource, and hands the whole map to
 * the view model's action component. The overloads all end in the private ShowWindow, which waits
 * until that source is settled or the window no longer holds the view model. Failures inside it
 * are logged and give an empty result, and the options are disposed of however it ends.
 */
#include "features/shell/dialogs/command_show_window_await_actions.hpp"

#include "engine/core/pools.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw::inline features {
namespace {

using PoolCommands = Pool<OptionsAwaitActions::Commands, PoolKind::Collection>;
using PoolWrappers = PoolClass<CommandActionWidgetWrapper>;

// Work is either of the two delegate types, and its type picks the overload of Setup. Setup
// replaces the task, so a wrapper from the pool does not run what it carried before.
template <class Work>
std::shared_ptr<CommandActionWidgetWrapper> Wrapped(Work work) {
    const auto wrapper = PoolWrappers::Spawn();
    wrapper->Setup(std::move(work));
    return wrapper;
}

void BindActions(IViewModelWidget& viewModel, OptionsAwaitActions& options,
                 const TaskSource<std::string>& tcs) {
    // The call inside adds to the command map and not to the key list, so the list being walked
    // stays as it is. It also replaces work given for the same key: if "ok" has both, a press
    // answers "ok" and that work is not run.
    for (const std::string& key : options.GetActions()) {
        options.AddAction(key, [tcs, key] {
            // The source and the key are captured by value, as presses come after this function
            // has returned. Only the first press settles the source: "yes" followed by "no" still
            // answers "yes".
            tcs.TrySetResult(key);
            return Task<>();
        });
    }
    ComponentViewModelAction& actions = CommandShowWindowAwaitActions::GetOrCreateComponentAction(viewModel);
    if (const OptionsAwaitActions::Commands* commands = options.GetCommands()) {
        for (const auto& [key, command] : *commands) actions.AddAction(key, command);
    }
}

}  // namespace

void CommandActionWidgetWrapper::Setup(Delegate<Task<>()> task) {
    // Wraps the plain callback in the three-argument form, so that InvokeWidget has one kind of
    // task to call. An empty callback becomes a task with nothing to do.
    _task = [task = std::move(task)](ContextPtr, ViewModelPtr, Handle<WindowWidgets>) {
        return task ? task() : Task<>();
    };
}

Task<> CommandActionWidgetWrapper::InvokeWidget(ContextPtr context, ViewModelPtr viewModel,
                                                Handle<WindowWidgets> window, CancellationToken) {
    return _task ? _task(std::move(context), std::move(viewModel), std::move(window)) : Task<>();
}

// The list is taken from the pool with the first key. A key added twice is kept twice, which does
// no harm, since BindActions then just sets its command again.
OptionsAwaitActions& OptionsAwaitActions::AddAction(std::string keyAction) {
    if (!_actions) _actions = PoolList<std::string>::Spawn();
    _actions->push_back(std::move(keyAction));
    return *this;
}

OptionsAwaitActions& OptionsAwaitActions::AddAction(const std::string& keyAction, Action action) {
    SetCommand(keyAction, Wrapped(std::move(action)));
    return *this;
}

OptionsAwaitActions& OptionsAwaitActions::AddAction(const std::string& keyAction, ActionWithParams action) {
    SetCommand(keyAction, Wrapped(std::move(action)));
    return *this;
}

OptionsAwaitActions& OptionsAwaitActions::AddActions(const OptionsAwaitActions& customOptionsActions) {
    for (const std::string& key : customOptionsActions.GetActions()) AddAction(key);
    if (const Commands* commands = customOptionsActions.GetCommands()) {
        // The commands themselves are shared with the other options, not copied.
        for (const auto& [key, command] : *commands) SetCommand(key, command);
    }
    return *this;
}

// The last command set for a key stays. AddActions relies on this to let the other's work win, and
// BindActions to let an ending key win over work.
void OptionsAwaitActions::SetCommand(const std::string& keyAction,
                                     std::shared_ptr<CommandActionWidgetWrapper> command) {
    if (!_commands) _commands = PoolCommands::Spawn();
    (*_commands)[keyAction] = std::move(command);
}

const std::vector<std::string>& OptionsAwaitActions::GetActions() const {
    // Gives the returned reference something lasting to point to when no key was added.
    static const std::vector<std::string> none;
    return _actions ? *_actions : none;
}

void OptionsAwaitActions::Dispose() {
    if (_autoDispose) ExecuteDispose();
}

// Called directly, this ignores the flag, which is how options made with autoDispose off are given
// back. The null checks make a second call on the same object do nothing.
void OptionsAwaitActions::ExecuteDispose() {
    // Each `Recycle` also empties the field that it is given, so the record holds nothing of the pools.
    if (_actions) PoolList<std::string>::Recycle(_actions);
    if (_commands) {
        // A command that a window still holds is not handed out again until it lets go.
        for (const auto& [key, command] : *_commands) PoolWrappers::Recycle(command);
        PoolCommands::Recycle(_commands);
    }
}

Task<ResultShowWindow> CommandShowWindowAwaitActions::ShowWindow(std::string keyWindow,
                                                                 ConfigViewModelPtr configViewModel,
                                                                 ContextPtr context,
                                                                 OptionsAwaitActions options) {
    return ShowWindow(std::move(keyWindow), std::move(configViewModel), std::move(context),
                      std::move(options), TaskSource<std::string>());
}

Task<ResultShowWindow> CommandShowWindowAwaitActions::ShowWindow(std::string keyWindow,
                                                                 ViewModelPtr viewModel,
                                                                 OptionsAwaitActions options) {
    return ShowWindow(std::move(keyWindow), std::move(viewModel), std::move(options),
                      TaskSource<std::string>());
}

Task<ResultShowWindow> CommandShowWindowAwaitActions::ShowWindow(std::string keyWindow,
                                                                 ConfigViewModelPtr configViewModel,
                                                                 ContextPtr context,
                                                                 OptionsAwaitActions options,
                                                                 TaskSource<std::string> tcs) {
    // A null result is not checked here, but in the overload that this leads to.
    ViewModelPtr viewModel = _builderViewModelWidget.Build(std::move(context), configViewModel, nullptr);
    return ShowWindow(std::move(keyWindow), std::move(viewModel), std::move(options), std::move(tcs));
}

ComponentViewModelAction& CommandShowWindowAwaitActions::GetOrCreateComponentAction(
    IViewModelWidget& viewModel) {
    return ComponentViewModelAction::Of(viewModel);
}

Task<ResultShowWindow> CommandShowWindowAwaitActions::ShowWindow(std::string keyWindow,
                                                                 ViewModelPtr viewModel,
                                                                 OptionsAwaitActions options,
                                                                 TaskSource<std::string> tcs) {
    // Stands outside the try block so that it also covers the logging and the empty return. The
    // options are a by-value parameter and live as long as the coroutine, so the reference holds
    // across each wait.
    const Finally released([&options] { options.Dispose(); });
    try {
        // Thrown inside the try block, so the caller gets an empty result and not an exception.
        if (!viewModel) throw NullError("No view model for " + keyWindow);
        // Has to come before the show, because a button that finds no action hides itself.
        BindActions(*viewModel, options, tcs);
        const Handle<WindowWidgets> window = co_await _serviceNavigation.ShowWindow(keyWindow, viewModel);
        // A window gives its view model up when it has hidden, and one that was on top already never took it:
        // such a window is not this call's, and no key of it can end the wait.
        const auto isOurs = [&] { return window && window->ViewModel() == viewModel; };
        // The wait starts only when this work has ended. A button pressed meanwhile has already
        // settled the source, and the wait below then ends at once.
        if (isOurs()) co_await TrySetResult(KeyCommandShow::OnShown, options.GetCommands(), window);
        co_await WaitUntil([&] { return !tcs.IsPending() || !isOurs(); });
        // Only the source is asked, so a press still counts as an answer if the window went away
        // at the same moment.
        if (tcs.IsPending()) co_return {};
        std::string keyResponse = tcs.GetTask().Result();
        // Ownership is asked again, since the wait may have ended through the source while the
        // window was already gone.
        if (options.AutoHideWindow && isOurs()) co_await _serviceNavigation.HideWindowAsync(window);
        co_return {std::move(keyResponse), window};
    } catch (...) {
        RirEreruv::Exception(std::current_exception());
    }
    // Reached only after a logged exception.
    co_return {};
}

// Runs a command and settles no wait itself. A missing command is normal and gives an empty task,
// while a command without a window is an error, which ShowWindow catches and logs.
Task<> CommandShowWindowAwaitActions::TrySetResult(std::string key,
                                                   const OptionsAwaitActions::Commands* commands,
                                                   Handle<WindowWidgets> window) {
    const auto* command = commands ? commands->TryGet(key) : nullptr;
    if (!command) return {};
    if (!window) throw NullError("No window for the command " + key);
    const ViewModelPtr& viewModel = window->ViewModel();
    return (*command)->InvokeWidget(viewModel ? viewModel->Context() : nullptr, viewModel, window, {});
}

}  // namespace jigsaw::inline features
