/*
 * Handles a press on a level card by leading to one of two screens. It takes the level and the
 * placement from the card's context, announces the press on the window's bus, and then awaits
 * either the purchase screen or the start screen. The placement travels along to whichever screen
 * opens.
 */
#include "features/content/open/command_action_open_level.hpp"

#include "engine/core/owner.hpp"
#include "engine/di/container.hpp"
#include "events/bus/event_bus.hpp"
#include "features/content/open/screen_purchase_puzzle.hpp"
#include "features/shell/screen_main/event_screen_open_level.hpp"
#include "features/start/context_level.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw::inline features {
namespace {

class CommandActionOpenLevel final : public Owner, public ICommandActionWidget {
public:
    /// The widget id of the deepest page on view, where a card without a placement counts as pressed.
    static std::string GetPlacementStartPuzzleFromWindow(const WindowWidgets* window) {
        if (!window) return {};
        // The id is taken from the page itself; with no page open the placement stays empty.
        const ViewModelPtr page = window->GetViewModelPageCurrentlyOpened(true);
        return page ? page->WidgetId() : std::string();
    }

    CommandActionOpenLevel(ICommandShowScreenStartPuzzle& commandShowScreenStartPuzzle,
                           ICommandShowScreenPurchasePuzzle& commandShowScreenPurchasePuzzle,
                           OptionsScreenStartPuzzle optionsScreenStartPuzzle)
        : _commandShowScreenStartPuzzle(commandShowScreenStartPuzzle),
          _commandShowScreenPurchasePuzzle(commandShowScreenPurchasePuzzle),
          _optionsScreenStartPuzzle(std::move(optionsScreenStartPuzzle)) {}

    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets> window,
                        CancellationToken) override {
        // Both the level and the placement come from the context, so without one the press is
        // reported as an error and nothing opens.
        if (!context) {
            RirEreruv::Exception("Invalid null context");
            co_return;
        }
        PlacementStartPuzzle placement =
            context->GetComponent<ComponentContextPlacementStartPuzzle>().Placement;
        // A placement set by the card wins; the open page is consulted only when the card names
        // none.
        if (placement.placement.empty())
            placement.placement = GetPlacementStartPuzzleFromWindow(window.Get());
        const ModelLevel level = context->GetComponent<ComponentContextModelLevel>().ModelLevel;
        // Raised before the branch, so listeners hear of the press whichever screen follows.
        window->EventBus.Raise(EventScreenOpenLevel{.ModelLevel = level});
        // A priced level that is not bought yet is sold first.
        if (_commandShowScreenPurchasePuzzle.ShouldInvoke(level)) {
            co_await _commandShowScreenPurchasePuzzle.Invoke(level, placement);
            // The start screen must not open on top of the sale; after a purchase the purchase
            // screen opens it itself.
            co_return;
        }
        co_await _commandShowScreenStartPuzzle.Invoke(level, _optionsScreenStartPuzzle, placement);
    }

private:
    ICommandShowScreenStartPuzzle& _commandShowScreenStartPuzzle;
    ICommandShowScreenPurchasePuzzle& _commandShowScreenPurchasePuzzle;
    OptionsScreenStartPuzzle _optionsScreenStartPuzzle;
};

}  // namespace

void InstallerOpenLevel::InstallBindings(Container& container) {
    // These options reach the start screen only on the direct path; the purchase screen's actions
    // are bound with their own.
    container.Bind<CommandActionOpenLevel>().WithArguments(
        OptionsScreenStartPuzzle{.buttonBack = true, .buttonBackToMain = false, .analyticScreenName = {}});
}

}  // namespace jigsaw::inline features
