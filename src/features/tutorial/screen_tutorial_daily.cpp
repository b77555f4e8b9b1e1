/*
 * Shows a tutorial window that points at the daily tab of the main screen, and records it as
 * finished once the player responds. A showing starts from the dialogs flow handler or from the
 * lift of the last block; both test that it is due and that the main screen has the focus before
 * they call the command. The command finds the tab's button, opens the window and waits on a task
 * source, which a tap on the tab or a new block can complete early. A block completes it with an
 * empty response, so the tutorial stays unfinished and may return.
 */
#include "features/tutorial/screen_tutorial_daily.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/di/container.hpp"
#include "features/catalogue/core/config_levels.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/screen_main/key_pages_window_main.hpp"
#include "features/tutorial/service_tutorial_state.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/components/button_component.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/paging/service_analytic_navigation.hpp"
#include "ui/windows/core/window_queries.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

struct KeysAnalyticsScreenTutorialDaily {
    static constexpr auto OnShow = "onboarding_daily_show";
    static constexpr auto OnComplete = "onboarding_daily_complete";
};

struct EventAnalyticScreenTutorialDailyShow {
    // The show and completion events share this id; the name of the parameter tells which of the
    // two steps was reached.
    static constexpr auto EventId = KeysAnalyticsTutorialTerms::KeyTutorial;
    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeysAnalyticsScreenTutorialDaily::OnShow, "");
    }
};

struct EventAnalyticScreenTutorialDailyCompleted {
    static constexpr auto EventId = KeysAnalyticsTutorialTerms::KeyTutorial;
    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeysAnalyticsScreenTutorialDaily::OnComplete, "");
    }
};

/// Where the daily tab is: an element of the main screen, and the button inside it, by unique id.
struct ConfigComponentTagIdTutorialDaily {
    std::string MainComponentTagId;
    std::string InteractableComponentTagId;
};

/// The action keys of the tutorial window's buttons.
struct ConfigOptionsTutorialDaily {
    std::string KeyActionClose;
    std::string KeyActionConfirm;
};

/// The tutorial is due: enough puzzles completed, the daily page never opened, the tutorial never finished.
class ConditionShowTutorialDaily final : public Condition<> {
public:
    ConditionShowTutorialDaily(IProviderValue<ConfigLevelsDaily>& config, IServiceLevelStatistics& statistics,
                               IServiceAnalyticNavigation& navigation, IServiceTutorialState& tutorialState)
        : _config(config), _statistics(statistics), _navigation(navigation), _tutorialState(tutorialState) {}

    // An opened daily page or a saved state rules the tutorial out, however many puzzles are
    // completed.
    bool IsSatisfied() const override {
        if (_navigation.HasStateOpened(KeyPagesWindowMain::PageDaily)) return false;
        if (_tutorialState.HasState(KeysScreenTutorialDaily::KeyScreenTutorialDaily)) return false;
        // Reaching the threshold is enough: with `needPuzzlesComplete` at 5, a count of 5 makes
        // the tutorial due and a count of 4 does not.
        return _statistics.GetCountLevelsCompletedOverall() >=
               _config.Value().onboardDaily.needPuzzlesComplete;
    }

private:
    IProviderValue<ConfigLevelsDaily>& _config;
    IServiceLevelStatistics& _statistics;
    IServiceAnalyticNavigation& _navigation;
    IServiceTutorialState& _tutorialState;
};

/// Whether the tutorial window shows its overlay, for `configActiveView`.
class ConditionShowOverlayTutorialDaily final : public Condition<IContextViewModel> {
public:
    explicit ConditionShowOverlayTutorialDaily(IProviderValue<ConfigLevelsDaily>& config) : _config(config) {}

    // The context plays no part. `Invoke` reads the same flag to decide whether confirming presses
    // the tab, so the overlay and that press go together.
    bool IsSatisfiedBy(const IContextViewModel&) const override {
        return _config.Value().onboardDaily.showOverlay;
    }

private:
    IProviderValue<ConfigLevelsDaily>& _config;
};

/// A main screen that is about to be covered, by the settings that the player has just tapped, say, has no
/// tab to point at: the tutorial waits for another time.
bool MainScreenHoldsFocus(const IServiceNavigation& navigation) {
    // The cast gives null for a null pointer as well as for a window of another type, so both
    // count as having no focus.
    const auto* screen =
        dynamic_cast<const WindowWidgets*>(navigation.GetWindowFocused(KeyWindow::WindowScreenMain));
    return screen && screen->HoldsFocus();
}

// A null result means that no component has the id; `FindButtonDaily` turns it into an exception.
WindowObject* FindByUniqueId(WindowObject& object, std::string_view id) {
    return ExtensionsWindowObject::FindComponent<WindowObject>(
        object, [id](const WindowObject& candidate) { return candidate.GetUniqueId() == id; });
}

// Both contracts sit on one class because they share its state: a block added through one is what
// `ShouldInvoke` sees through the other. A block that cuts a showing short leaves `_shown` set,
// which marks the tutorial as one to bring back.
class CommandShowScreenTutorialDaily final : public Owner,
                                             public ICommandShowScreenTutorialDaily,
                                             public IBlockerCommandShowScreenTutorialDaily {
public:
    CommandShowScreenTutorialDaily(ConditionShowTutorialDaily& condition,
                                   IProviderValue<ConfigLevelsDaily>& config, IServiceNavigation& navigation,
                                   ICommandShowWindowAwaitActions& commandShowWindow,
                                   IProviderConfigViewModelAsync& configWindow,
                                   IServiceAnalyticEvents& analytics, IServiceTutorialState& tutorialState,
                                   ConfigComponentTagIdTutorialDaily tagIds, ConfigOptionsTutorialDaily keys)
        : _condition(condition),
          _config(config),
          _navigation(navigation),
          _commandShowWindow(commandShowWindow),
          _configWindow(configWindow),
          _analytics(analytics),
          _tutorialState(tutorialState),
          _tagIds(std::move(tagIds)),
          _keys(std::move(keys)) {}

    bool ShouldInvoke() const override { return _condition.IsSatisfied() && _blockers.empty(); }

    // Tests neither `ShouldInvoke` nor the focus, so callers do that first. The steps before the
    // first wait set up what `AddBlock`, `OnButtonDailyUsed` and `Finish` rely on.
    Task<Handle<WindowWidgets>> Invoke() override {
        _analytics.SendEvent(EventAnalyticScreenTutorialDailyShow{});
        const TaskSource<std::string> tsc;
        // The member lets a block or a tap on the tab end this showing. The local copy stays with
        // this showing even if a later one replaces the member during the waits below.
        _tsc = tsc;
        _shown = true;
        // The number of this showing, which `Finish` compares with the latest one after the waits.
        const int showing = ++_showing;

        // Looked up before the window is opened, so a missing tab throws while no tutorial window
        // is up.
        const Handle<ButtonComponent> button = FindButtonDaily();
        // From here on a tap on the tab itself reaches `OnButtonDailyUsed`, until `Finish` cancels
        // the wait.
        WindowSystem::WaitInteractable({this, &CommandShowScreenTutorialDaily::OnButtonDailyUsed}, *button,
                                       false);

        OptionsAwaitActions options(/*autoHideWindow=*/true);
        options.AddAction(_keys.KeyActionClose);
        // Only with the overlay does confirming stand for the tab; without it the window stays.
        const bool pressTab = _config.Value().onboardDaily.showOverlay;
        // The handle is captured by value and tested on use, since the button may be gone by the
        // time the player confirms. `pressTab` was read once, so a config that changes during the
        // showing does not alter what confirming does.
        options.AddAction(_keys.KeyActionConfirm, OptionsAwaitActions::Action{this, [button, pressTab] {
                                                                                  if (pressTab && button)
                                                                                      button->Interact();
                                                                                  return Task<>{};
                                                                              }});

        const ConfigViewModelPtr configWindow = co_await _configWindow.Value();
        const ResultShowWindow result = co_await _commandShowWindow.ShowWindow(
            KeyWindow::WindowScreenTutorialDaily, configWindow, std::make_shared<ContextViewModel>(),
            std::move(options), tsc);
        Finish(showing);

        // `AddBlock` ends a showing with an empty response. It then counts as interrupted: nothing
        // is reported or saved, and `_shown` stays true for `RemoveBlock`.
        if (!result.KeyResponse.empty()) {
            _analytics.SendEvent(EventAnalyticScreenTutorialDailyCompleted{});
            // Once this is saved, `ConditionShowTutorialDaily` finds the state and the tutorial is
            // no longer due.
            _tutorialState.SetState(KeysScreenTutorialDaily::KeyScreenTutorialDaily, {});
            _shown = false;
        }
        co_return result.Window;
    }

    void AddBlock(const void* blocker) override {
        // Tested before the address is added, as the list is not empty afterwards. A source that
        // is no longer pending keeps the response it already has.
        if (_blockers.empty() && _shown && _tsc && _tsc->IsPending()) _tsc->TrySetResult(std::string());
        // An address is held once however often it is added, so a single `RemoveBlock` lifts it.
        if (std::ranges::find(_blockers, blocker) == _blockers.end()) _blockers.push_back(blocker);
    }

    /// Only the lift of the last block shows it again: a tutorial that is on show, with no block on it, stays
    /// as it is, or a second showing would take over its ending.
    void RemoveBlock(const void* blocker) override {
        // An address that is not registered must not set off a showing.
        if (std::erase(_blockers, blocker) == 0) return;
        // With blockers A and B, removing A leaves B and nothing happens; removing B then gets
        // past the first test. `_shown` limits this to a tutorial that has already begun, and
        // leaves a first showing to the dialogs flow. Whether it is due is asked again because the
        // daily page may have been opened meanwhile, and the focus is tested because `Invoke`
        // throws without the main screen.
        if (_blockers.empty() && _shown && ShouldInvoke() && MainScreenHoldsFocus(_navigation))
            Invoke().Forget();
    }

private:
    // Searches in two steps, first for the container on the main screen and then for the tab
    // inside it. The exception names the step that failed: the container's id also when the main
    // screen lacks the focus, the tab's id also when the element has no button.
    Handle<ButtonComponent> FindButtonDaily() const {
        auto* screen =
            dynamic_cast<WindowWidgets*>(_navigation.GetWindowFocused(KeyWindow::WindowScreenMain));
        WindowObject* main = screen ? FindByUniqueId(*screen, _tagIds.MainComponentTagId) : nullptr;
        if (!main) throw ExceptionInteractableTutorialDailyNotFound(_tagIds.MainComponentTagId);
        WindowObject* element = FindByUniqueId(*main, _tagIds.InteractableComponentTagId);
        ButtonComponent* button = element ? element->Object().GetComponent<ButtonComponent>() : nullptr;
        if (!button) throw ExceptionInteractableTutorialDailyNotFound(_tagIds.InteractableComponentTagId);
        return Handle<ButtonComponent>(button);
    }

    // A tap on the tab counts as confirming. The key is not empty, so `Invoke` goes on to record
    // the tutorial as finished.
    void OnButtonDailyUsed() {
        if (_tsc && _tsc->IsPending()) _tsc->TrySetResult(_keys.KeyActionConfirm);
    }

    /// A showing that a block ended may finish its hide after the next has begun, and leaves that one be.
    void Finish(int showing) {
        // If a block ends showing 1 and showing 2 starts while 1 is still hiding, 1 arrives here
        // with `_showing` at 2 and returns. Going on would cancel the wait on the tab and drop the
        // source that showing 2 uses.
        if (showing != _showing) return;
        WindowSystem::CancelWaitInteractables();
        _tsc.reset();
    }

    ConditionShowTutorialDaily& _condition;
    IProviderValue<ConfigLevelsDaily>& _config;
    IServiceNavigation& _navigation;
    ICommandShowWindowAwaitActions& _commandShowWindow;
    IProviderConfigViewModelAsync& _configWindow;
    IServiceAnalyticEvents& _analytics;
    IServiceTutorialState& _tutorialState;
    ConfigComponentTagIdTutorialDaily _tagIds;
    ConfigOptionsTutorialDaily _keys;

    // Addresses are only compared, never dereferenced, and the list does not own them.
    std::vector<const void*> _blockers;
    std::optional<TaskSource<std::string>> _tsc;
    // Set when a showing starts and cleared only by a response that is not empty.
    bool _shown = false;
    int _showing = 0;
};

class HandlerShowTutorialDaily final : public Owner, public IHandlerShowDialogFlow {
public:
    HandlerShowTutorialDaily(ICommandShowScreenTutorialDaily& command, IServiceNavigation& navigation,
                             std::string keyHandler)
        : _command(command), _navigation(navigation), _keyHandler(std::move(keyHandler)) {}

    std::string KeyHandler() const override { return _keyHandler; }

    Task<bool> ShowDialog(std::shared_ptr<IContextShowDialogPriority>) override {
        // The focus is tested here because `Invoke` throws when the main screen does not have it.
        // False tells the flow that nothing was shown.
        if (!_command.ShouldInvoke() || !MainScreenHoldsFocus(_navigation)) co_return false;
        co_await _command.Invoke();
        // Reached once the showing is over, whether the player responded or a block ended it.
        co_return true;
    }

private:
    ICommandShowScreenTutorialDaily& _command;
    IServiceNavigation& _navigation;
    std::string _keyHandler;
};

}  // namespace

void InstallerScreenTutorialDaily::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/screen_tutorial_daily"))
        .OnlyFor<CommandShowScreenTutorialDaily>();
    container.Bind<ConditionShowTutorialDaily>();
    container.Bind<ConditionShowOverlayTutorialDaily>();
    // The two ids must match elements of the main screen, or `FindButtonDaily` throws. Both action
    // keys must be non-empty, as an empty response stands for an interruption.
    container.Bind<CommandShowScreenTutorialDaily>()
        .As<ICommandShowScreenTutorialDaily, IBlockerCommandShowScreenTutorialDaily>()
        .WithArguments(ConfigComponentTagIdTutorialDaily{.MainComponentTagId = "pages",
                                                         .InteractableComponentTagId = "daily_tab"},
                       ConfigOptionsTutorialDaily{.KeyActionClose = "button_close",
                                                  .KeyActionConfirm = "button_confirm"});
}

void InstallerHandlerShowTutorialDaily::InstallBindings(Container& container) {
    container.Bind<HandlerShowTutorialDaily>().As<IHandlerShowDialogFlow>().WithArguments(
        std::string(KeysScreenTutorialDaily::KeyHandler));
}

}  // namespace jigsaw::inline features
