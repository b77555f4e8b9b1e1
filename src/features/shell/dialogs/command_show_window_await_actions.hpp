// How every modal dialog is shown: the caller names the buttons that end it, and awaits the one pressed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw::inline ui {
class ComponentViewModelAction;
class IBuilderViewModelWidget;
class IServiceNavigation;
}  // namespace jigsaw::inline ui

namespace jigsaw::inline features {

struct KeyCommandShow {
    /// The key of work that runs once the window is shown, before a pressed key counts.
    static constexpr const char* OnShown = "OnShown";
};

/// A button's command made of a callback.
class ICommandActionWidgetWrapper {
public:
    virtual ~ICommandActionWidgetWrapper() = default;
    /// The callback takes nothing of what the button passes.
    virtual void Setup(Delegate<Task<>()> task) = 0;
};

/// A button's command made of a callback, taken from its pool for each action of a showing.
class CommandActionWidgetWrapper final : public ICommandActionWidget, public ICommandActionWidgetWrapper {
public:
    using Task3 = Delegate<Task<>(ContextPtr, ViewModelPtr, Handle<WindowWidgets>)>;

    void Setup(Delegate<Task<>()> task) override;
    /// The callback takes what the button passes, but for its token.
    void Setup(Task3 task) { _task = std::move(task); }

    Task<> InvokeWidget(ContextPtr context, ViewModelPtr viewModel, Handle<WindowWidgets> window,
                        CancellationToken cancellationToken) override;

private:
    Task3 _task;
};

/// The action keys of one showing, which are the tags of its buttons. A button without an action hides
/// itself. The commands are shared with the view model, and so last as long as the window needs them. Copies
/// share the keys and commands once there are any. The key list, the command map and the commands come from
/// pools, to which the call gives them back when it ends, unless `autoDispose` is off.
class OptionsAwaitActions {
public:
    using Action = Delegate<Task<>()>;
    using ActionWithParams = CommandActionWidgetWrapper::Task3;
    using Commands = OrderedMap<std::string, std::shared_ptr<CommandActionWidgetWrapper>>;

    explicit OptionsAwaitActions(bool autoHideWindow, bool autoDispose = true)
        : AutoHideWindow(autoHideWindow), _autoDispose(autoDispose) {}

    /// The window has hidden when the call returns. Without it the caller hides it.
    bool AutoHideWindow;

    /// A key that ends the wait. Work that is given for the same key never runs.
    OptionsAwaitActions& AddAction(std::string keyAction);
    /// Work for each press of that button, while the wait goes on.
    OptionsAwaitActions& AddAction(const std::string& keyAction, Action action);
    OptionsAwaitActions& AddAction(const std::string& keyAction, ActionWithParams action);
    /// The other's keys and work, which wins; not its flags.
    OptionsAwaitActions& AddActions(const OptionsAwaitActions& customOptionsActions);

    /// Empty when none was added.
    const std::vector<std::string>& GetActions() const;
    /// Null when none was added.
    const Commands* GetCommands() const { return _commands.get(); }

    /// Gives everything back, unless `autoDispose` is off.
    void Dispose();
    void ExecuteDispose();

private:
    void SetCommand(const std::string& keyAction, std::shared_ptr<CommandActionWidgetWrapper> command);

    bool _autoDispose;
    std::shared_ptr<std::vector<std::string>> _actions;
    std::shared_ptr<Commands> _commands;
};

struct ResultShowWindow {
    /// Empty when there was no answer: after a logged failure, when the window was closed by other means, and
    /// when one of its key was on top already.
    std::string KeyResponse;
    /// Empty without an answer. It is of use only while it is still shown.
    Handle<WindowWidgets> Window;
};

class ICommandShowWindowAwaitActions {
public:
    virtual ~ICommandShowWindowAwaitActions() = default;

    /// Builds a root view model, for which the context may be null.
    virtual Task<ResultShowWindow> ShowWindow(std::string keyWindow, ConfigViewModelPtr configViewModel,
                                              ContextPtr context, OptionsAwaitActions options) = 0;
    virtual Task<ResultShowWindow> ShowWindow(std::string keyWindow, ViewModelPtr viewModel,
                                              OptionsAwaitActions options) = 0;
    /// A caller that keeps `tcs` can end the wait itself, with any text.
    virtual Task<ResultShowWindow> ShowWindow(std::string keyWindow, ConfigViewModelPtr configViewModel,
                                              ContextPtr context, OptionsAwaitActions options,
                                              TaskSource<std::string> tcs) = 0;
};

class CommandShowWindowAwaitActions final : public Owner, public ICommandShowWindowAwaitActions {
public:
    CommandShowWindowAwaitActions(IServiceNavigation& serviceNavigation,
                                  IBuilderViewModelWidget& builderViewModelWidget)
        : _serviceNavigation(serviceNavigation), _builderViewModelWidget(builderViewModelWidget) {}

    Task<ResultShowWindow> ShowWindow(std::string keyWindow, ConfigViewModelPtr configViewModel,
                                      ContextPtr context, OptionsAwaitActions options) override;
    Task<ResultShowWindow> ShowWindow(std::string keyWindow, ViewModelPtr viewModel,
                                      OptionsAwaitActions options) override;
    Task<ResultShowWindow> ShowWindow(std::string keyWindow, ConfigViewModelPtr configViewModel,
                                      ContextPtr context, OptionsAwaitActions options,
                                      TaskSource<std::string> tcs) override;

    /// The view model's, which takes the view model's context.
    static ComponentViewModelAction& GetOrCreateComponentAction(IViewModelWidget& viewModel);

private:
    /// Gives the options back once it has ended, however it ends.
    Task<ResultShowWindow> ShowWindow(std::string keyWindow, ViewModelPtr viewModel,
                                      OptionsAwaitActions options, TaskSource<std::string> tcs);
    /// Runs the command under the key, if there is one, for the window and its view model.
    static Task<> TrySetResult(std::string key, const OptionsAwaitActions::Commands* commands,
                               Handle<WindowWidgets> window);

    IServiceNavigation& _serviceNavigation;
    IBuilderViewModelWidget& _builderViewModelWidget;
};

}  // namespace jigsaw::inline features
