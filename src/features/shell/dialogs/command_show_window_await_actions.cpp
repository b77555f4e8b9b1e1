#include "features/shell/dialogs/command_show_window_await_actions.hpp"

#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw::inline features {
namespace {

class CommandActionWidgetWrapper final : public ICommandActionWidget {
public:
    explicit CommandActionWidgetWrapper(OptionsAwaitActions::ActionWithParams task)
        : _task(std::move(task)) {}

    Task<> InvokeWidget(ContextPtr context, ViewModelPtr viewModel, Handle<WindowWidgets> window,
                        CancellationToken) override {
        return _task ? _task(std::move(context), std::move(viewModel), std::move(window)) : Task<>();
    }

private:
    OptionsAwaitActions::ActionWithParams _task;
};

void BindActions(ViewModelWidget& viewModel, OptionsAwaitActions& options,
                 const TaskSource<std::string>& tcs) {
    for (const std::string& key : options.GetActions()) {
        options.AddAction(key, [tcs, key] {
            tcs.TrySetResult(key);
            return Task<>();
        });
    }
    ComponentViewModelAction& actions = ComponentViewModelAction::Of(viewModel);
    for (const auto& [key, command] : options.GetCommands()) actions.AddAction(key, command);
}

}  // namespace

OptionsAwaitActions& OptionsAwaitActions::AddAction(std::string keyAction) {
    _actions.push_back(std::move(keyAction));
    return *this;
}

OptionsAwaitActions& OptionsAwaitActions::AddAction(const std::string& keyAction, Action action) {
    return AddAction(keyAction,
                     [action = std::move(action)](ContextPtr, ViewModelPtr, Handle<WindowWidgets>) {
                         return action ? action() : Task<>();
                     });
}

OptionsAwaitActions& OptionsAwaitActions::AddAction(const std::string& keyAction, ActionWithParams action) {
    _commands[keyAction] = std::make_shared<CommandActionWidgetWrapper>(std::move(action));
    return *this;
}

OptionsAwaitActions& OptionsAwaitActions::AddActions(const OptionsAwaitActions& customOptionsActions) {
    _actions.insert(_actions.end(), customOptionsActions._actions.begin(),
                    customOptionsActions._actions.end());
    for (const auto& [key, command] : customOptionsActions._commands) _commands[key] = command;
    return *this;
}

Task<ResultShowWindow> CommandShowWindowAwaitActions::ShowWindow(std::string keyWindow,
                                                                 ViewModelPtr viewModel,
                                                                 OptionsAwaitActions options) {
    return ShowAndWait(std::move(keyWindow), std::move(viewModel), std::move(options), {});
}

Task<ResultShowWindow> CommandShowWindowAwaitActions::ShowWindow(std::string keyWindow,
                                                                 ConfigViewModelPtr configViewModel,
                                                                 ContextPtr context,
                                                                 OptionsAwaitActions options,
                                                                 TaskSource<std::string> tcs) {
    return ShowAndWait(std::move(keyWindow),
                       _builderViewModelWidget.Build(std::move(context), configViewModel), std::move(options),
                       std::move(tcs));
}

Task<ResultShowWindow> CommandShowWindowAwaitActions::ShowAndWait(std::string keyWindow,
                                                                  ViewModelPtr viewModel,
                                                                  OptionsAwaitActions options,
                                                                  TaskSource<std::string> tcs) {
    try {
        if (!viewModel) throw NullError("No view model for " + keyWindow);
        BindActions(*viewModel, options, tcs);

        const Handle<WindowWidgets> window = co_await _serviceNavigation.ShowWindow(keyWindow, viewModel);
        // A window gives its view model up when it has hidden, and one that was on top already never took it.
        const auto isOurs = [&] { return window && window->ViewModel() == viewModel; };

        if (const auto* onShown = options.GetCommands().TryGet(KeyCommandShow::OnShown); onShown && isOurs())
            co_await (*onShown)->InvokeWidget(viewModel->Context(), viewModel, window, {});

        co_await WaitUntil([&] { return !tcs.IsPending() || !isOurs(); });
        if (tcs.IsPending()) co_return {};
        std::string keyResponse = tcs.GetTask().Result();

        if (options.AutoHideWindow && isOurs()) co_await _serviceNavigation.HideWindowAsync(window);
        co_return {std::move(keyResponse), window};
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    co_return {};
}

}  // namespace jigsaw::inline features
