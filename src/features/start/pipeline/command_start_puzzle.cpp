/*
 * Runs a puzzle start as a chain of injected steps behind the loading overlay, and takes it back
 * when the chain breaks. The pre-start handlers go first, then the overlay comes up, and then each
 * step is awaited in turn. They share one context, in which a step leaves marks for later steps
 * and for the clean-up. A stop, whether by a step's refusal, a cancellation or an exception, leads
 * through one path that either just hides the overlay or goes home. The installer at the end sets
 * the chain: its binding order is the running order.
 */
#include "features/start/pipeline/command_start_puzzle.hpp"

#include <exception>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/core/log.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/task/wait.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/shell/app_routing/command_show_scene_main.hpp"
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "features/start/pipeline/handlers_start_puzzle.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"

namespace jigsaw::inline features {
namespace {

// Keeps nothing between starts. The fields are set once in the constructor, and whatever belongs
// to a single start lives in the coroutine frame of `Invoke`.
class CommandStartPuzzle final : public Owner, public ICommandStartPuzzle {
public:
    CommandStartPuzzle(IProviderOptionsSetupPuzzle& providerOptionsSetupPuzzle,
                       ICommandShowHideScreenLoad& commandShowHideScreenLoad,
                       ICommandShowSceneMain& commandShowSceneMain,
                       std::vector<IHandlerPreStartPuzzle*> handlersPreStart,
                       std::vector<IHandlerStartPuzzle*> handlers,
                       std::vector<IHandlerStartPuzzlePreloading*> handlersPreloading,
                       ICommandShowDialogConfirmation& commandShowDialogConfirmation,
                       IProviderConfigViewModelAsync& configDialogPictureMissing)
        : _providerOptionsSetupPuzzle(providerOptionsSetupPuzzle),
          _commandShowHideScreenLoad(commandShowHideScreenLoad),
          _commandShowSceneMain(commandShowSceneMain),
          _handlersPreStart(std::move(handlersPreStart)),
          _handlers(std::move(handlers)),
          _handlersPreloading(std::move(handlersPreloading)),
          _commandShowDialogConfirmation(commandShowDialogConfirmation),
          _configDialogPictureMissing(configDialogPictureMissing) {}

    bool ShouldWaitPreloading(const ModelLevel& modelLevel) const override {
        // The first handler that wants a wait settles it, and the rest are not asked. With no
        // handlers the answer is false.
        for (const IHandlerStartPuzzlePreloading* handler : _handlersPreloading) {
            if (handler->ShouldWaitPreloading(modelLevel)) return true;
        }
        return false;
    }

    /// Every preloading step is asked, whether or not it would have the caller wait.
    Task<> WaitPreloading(const ModelLevel& modelLevel, CancellationToken token) override {
        // This method is no coroutine: `modelLevel` is read while the caller's reference is still
        // good, and the returned task carries only the list.
        std::shared_ptr<std::vector<Task<>>> waits = PoolList<Task<>>::Spawn();
        for (IHandlerStartPuzzlePreloading* handler : _handlersPreloading) {
            waits->push_back(handler->WaitPreloading(modelLevel, token));
        }
        return AwaitAll(std::move(waits));
    }

    Task<bool> Invoke(RequestStartPuzzle request, CancellationToken extCancellationToken) override {
        // A new context for each call, so a second try does not see the missing-picture mark of
        // the first.
        const auto context = std::make_shared<ContextStartPuzzle>();
        for (IHandlerPreStartPuzzle* handler : _handlersPreStart)
            handler->HandlePreStartPuzzle(request, *context);

        // The cancel button's lambda holds a copy of this source, and a cancel through the copy is
        // what the loop below sees.
        const CancellationSource overlay;
        bool started = false;
        std::exception_ptr failure;
        try {
            co_await _commandShowHideScreenLoad.ShowScreenLoad([overlay] { overlay.Cancel(); });
            started = true;
            for (IHandlerStartPuzzle* handler : _handlers) {
                // A step is given only the overlay's token. The caller's token is looked at once
                // the step has ended, so a long step is not cut short by it.
                const bool goOn = co_await handler->HandleStartPuzzle(request, context, overlay.Token());
                if (!goOn || overlay.IsCancellationRequested() ||
                    extCancellationToken.IsCancellationRequested()) {
                    started = false;
                    break;
                }
            }
        } catch (const OperationCanceled&) {
            // A cancellation is an ordinary end: `failure` stays empty, so the caller gets false
            // and no exception.
            started = false;
        } catch (...) {
            started = false;
            // C++ allows no `co_await` inside a catch block, so the exception is kept here and
            // thrown again after `Stop` has been awaited.
            failure = std::current_exception();
        }
        if (started) co_return true;

        co_await Stop(request, context);
        if (failure) std::rethrow_exception(failure);
        // The order matters: the dialog comes up only for a missing picture and a caller that has
        // not cancelled. Any other stop returns false without a question.
        if (!context->HasComponent<ComponentContextStartPuzzlePictureMissing>() ||
            extCancellationToken.IsCancellationRequested() || !co_await AskToTryAgain())
            co_return false;
        // The whole start runs again from the pre-start handlers, with its own context and overlay
        // source.
        co_return co_await Invoke(std::move(request), std::move(extCancellationToken));
    }

    RequestStartPuzzle GetRequestStartPuzzle(const ModelLevel& modelLevel,
                                             const StateLevelProgress& stateLevel,
                                             const PlacementStartPuzzle& placement,
                                             bool waitedPreloadingBeforeStart) const override {
        // The options are built from the saved cutting and rotation mode, not from a new choice by
        // the player.
        return {modelLevel,
                _providerOptionsSetupPuzzle.GetOptions(stateLevel.cuttingId, stateLevel.modeRotation),
                placement, waitedPreloadingBeforeStart};
    }

private:
    /// The list goes back to its pool once every wait has ended, however they end.
    static Task<> AwaitAll(std::shared_ptr<std::vector<Task<>>> waits) {
        std::exception_ptr failure;
        try {
            co_await WhenAll(*waits);
        } catch (...) {
            // Put aside rather than thrown at once, so that the list is recycled on the failing
            // path too.
            failure = std::current_exception();
        }
        PoolList<Task<>>::RecycleIfRunning(waits);
        if (failure) std::rethrow_exception(failure);
    }

    // Only the confirm key counts as yes. Any other answer means going back.
    Task<bool> AskToTryAgain() {
        const ConfigViewModelPtr config = co_await _configDialogPictureMissing.Value();
        const std::string answer = co_await _commandShowDialogConfirmation.ShowConfirmation(config, nullptr);
        co_return answer == _commandShowDialogConfirmation.ConfigShowConfirmation().KeyActionConfirm();
    }

    /// Every step makes good what it did. With the windows gone and the game scene not there, nothing is left
    /// to go back to but home, whose start-up hides the overlay.
    Task<> Stop(RequestStartPuzzle request, std::shared_ptr<IContextStartPuzzle> context) {
        // Runs forward in binding order, also over steps that never had their turn, so a handler
        // must judge by the context alone.
        for (IHandlerStartPuzzle* handler : _handlers) {
            Guarded([&] { handler->HandleStartStopped(request, *context); });
        }
        // True only for a stop between the second step and the end of the fourth. A cancel during
        // the first ad has the windows hidden and no scene, so it goes home. A missing picture
        // stops the first step with the windows still up, so hiding the overlay is enough.
        const bool stranded = context->HasComponent<ComponentContextStartPuzzleWindowsHidden>() &&
                              !context->HasComponent<ComponentContextStartPuzzleSceneLoaded>();
        if (!stranded) {
            _commandShowHideScreenLoad.HideScreenLoad(/*cancelled*/ true);
            co_return;
        }
        // If going home fails, its start-up cannot be relied on to hide the overlay, so it is
        // hidden here.
        if (!co_await Succeeds(_commandShowSceneMain.Invoke())) {
            _commandShowHideScreenLoad.HideScreenLoad(/*cancelled*/ true);
        }
    }

    IProviderOptionsSetupPuzzle& _providerOptionsSetupPuzzle;
    ICommandShowHideScreenLoad& _commandShowHideScreenLoad;
    ICommandShowSceneMain& _commandShowSceneMain;
    std::vector<IHandlerPreStartPuzzle*> _handlersPreStart;
    // Order is meaningful, for running and for stopping. The pointers are not owned by this class.
    std::vector<IHandlerStartPuzzle*> _handlers;
    std::vector<IHandlerStartPuzzlePreloading*> _handlersPreloading;
    ICommandShowDialogConfirmation& _commandShowDialogConfirmation;
    IProviderConfigViewModelAsync& _configDialogPictureMissing;
};

}  // namespace

// Keep the order of the steps. The world comes first, so that a missing picture stops the start
// before any window is hidden, and so that the blueprint is ready when the scene loads. The ad
// without a wait belongs after the scene load.
void InstallerPuzzleStartCore::InstallBindings(Container& container) {
    // Bound under both interfaces, so it takes part before the overlay and again as the first
    // step.
    container.Bind<HandlerStartPuzzleSetupWorld>().As<IHandlerStartPuzzle, IHandlerPreStartPuzzle>();
    container.Bind<HandlerStartPuzzleHideAllWindows>().As<IHandlerStartPuzzle>();
    container.Bind<HandlerStartPuzzleShowAdFullscreenWithPreloading>()
        .As<IHandlerStartPuzzle, IHandlerStartPuzzlePreloading>();
    container.Bind<HandlerStartPuzzleLoadScene>().As<IHandlerStartPuzzle>();
    container.Bind<HandlerStartPuzzleShowAdFullscreenWithoutWait>().As<IHandlerStartPuzzle>();
    container.Bind<HandlerStartPuzzleWaitFrames>().As<IHandlerStartPuzzle>().WithArguments(
        framesWaitAfterSceneLoad);
    DiExtensions::BindResourceConfigViewModelAsync(
        container, ConfigViewModelAt("viewmodels/start_puzzle/dialog_picture_missing"))
        .OnlyFor<CommandStartPuzzle>();
    container.Bind<CommandStartPuzzle>().As<ICommandStartPuzzle>();
}

}  // namespace jigsaw::inline features
