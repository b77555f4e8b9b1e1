/*
 * Runs a chain of handlers bound to a window and checks how hiding that window moves the chain
 * along. The handlers write their keys into one shared list, so its order tells who ran and when.
 * A handler that answers false passes the run on, and one that answers true ends it.
 */
#include "engine/task/wait.hpp"
#include "features/shell/context_window_flow/executor_context_window_flow.hpp"
#include "support/game_test.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

/// Notes each time that it is asked, and whether its wait was called off by the window's hide.
class HandlerInFlow final : public Owner, public IHandlerContextWindowFlow {
public:
    HandlerInFlow(std::string key, bool waits, bool answer, std::vector<std::string>& notes)
        : _key(std::move(key)), _waits(waits), _answer(answer), _notes(notes) {}

    std::string Key() const override { return _key; }

    // The token is copied into the condition, so the wait can ask it at each check. The second
    // note can appear only after a cancellation, which makes it proof that the hide reached the
    // handler.
    Task<bool> Execute(CancellationToken token) override {
        _notes.push_back(_key);
        if (_waits) {
            co_await WaitUntil([token] { return token.IsCancellationRequested(); });
            _notes.push_back(_key + " cancelled");
        }
        co_return _answer;
    }

private:
    std::string _key;
    bool _waits;
    bool _answer;
    std::vector<std::string>& _notes;
};

class ContextWindowFlow : public GameTest {
protected:
    ContextWindowFlow() {
        // Set in the constructor, so that the binding is ready when Open starts the game.
        game.installProject = [this](Container& project) {
            for (HandlerInFlow& handler : _handlers) project.BindInstance<IHandlerContextWindowFlow>(handler);
        };
    }

    WindowBase& Open() {
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
        const ViewModelPtr viewModel = game.Resolve<IBuilderViewModelWidget>().Build(
            nullptr, std::make_shared<ConfigViewModelWidgetAsset>());
        // Gives the window its view model as part of being shown. The references it captures stay
        // valid, because Show is awaited before this function returns.
        const auto pass = [&](WindowBase& window) {
            dynamic_cast<WindowWidgets&>(window).DoPassViewModel(viewModel);
        };
        WindowBase& window = *game.Await(WindowSystem::Show("Flowed", pass));
        game.Seconds(1);
        return window;
    }

    // Declared before the handlers, which keep a reference to it: it is built before them and
    // destroyed after them.
    std::vector<std::string> notes;

private:
    std::deque<HandlerInFlow> _handlers{{"waits", true, false, notes},
                                        {"asleep", false, true, notes},
                                        {"shows", false, true, notes},
                                        {"late", false, true, notes}};
};

TEST_F(ContextWindowFlow, TheHideCallsOffTheWaitingHandlerAndTheRunGoesOnToItsEnd) {
    WindowBase& window = Open();
    // One note, since the first handler is still waiting and holds up the rest.
    EXPECT_THAT(notes, ElementsAre("waits"));

    game.Await(window.Hide());
    game.Seconds(1);
    // Inactive "asleep" is passed over, and "shows" ends the run before "late".
    EXPECT_THAT(notes, ElementsAre("waits", "waits cancelled", "shows"));
}

}  // namespace
}  // namespace jigsaw
