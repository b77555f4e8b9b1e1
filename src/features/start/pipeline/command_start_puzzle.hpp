// From a chosen level to the game scene, behind the loading overlay. See docs/starting.md.
#pragma once

#include <memory>

#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "events/components/container_components.hpp"
#include "levels/model_level.hpp"
#include "levels/options_setup_puzzle.hpp"
#include "levels/placement_start_puzzle.hpp"
#include "levels/state_level_progress.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct RequestStartPuzzle {
    ModelLevel modelLevel;
    OptionsSetupPuzzle optionsSetupPuzzle;
    PlacementStartPuzzle placement;
    /// The caller has awaited `WaitPreloading`.
    bool waitedPreloadingBeforeStart = false;
};

/// A start goes on when the window and the scene that began it are gone. Nothing guards against a second one
/// meanwhile: callers switch their buttons off.
class ICommandStartPuzzle {
public:
    virtual ~ICommandStartPuzzle() = default;

    /// Whether the start needs something that is worth waiting for first, with a spinner of the caller's own.
    virtual bool ShouldWaitPreloading(const ModelLevel& modelLevel) const = 0;
    /// Ends with `OperationCanceled` if the token is cancelled meanwhile.
    virtual Task<> WaitPreloading(const ModelLevel& modelLevel, CancellationToken token) = 0;

    /// True when the game scene has taken over, which then hides the overlay. After false the overlay is
    /// gone and the player is back on the caller's screen, or at home if its windows had been hidden. A
    /// picture that cannot be had asks the player, who may start again or go back. The token is looked at
    /// between steps. A failure other than a cancellation is thrown once the overlay is hidden.
    virtual Task<bool> Invoke(RequestStartPuzzle request, CancellationToken extCancellationToken) = 0;

    /// The request that continues a saved puzzle.
    virtual RequestStartPuzzle GetRequestStartPuzzle(const ModelLevel& modelLevel,
                                                     const StateLevelProgress& stateLevel,
                                                     const PlacementStartPuzzle& placement,
                                                     bool waitedPreloadingBeforeStart) const = 0;
};

struct IComponentContextStartPuzzle {};

/// An interstitial was shown during this start, so none is offered again.
struct ComponentContextStartPuzzleAdShown : IComponentContextStartPuzzle {};
/// Every window was hidden for the scene change.
struct ComponentContextStartPuzzleWindowsHidden : IComponentContextStartPuzzle {};
/// The game scene has been loaded, and its world now owns what the start handed over.
struct ComponentContextStartPuzzleSceneLoaded : IComponentContextStartPuzzle {};

/// The level's picture could not be had within the time of a download, so the player is asked whether to try
/// again.
struct ComponentContextStartPuzzlePictureMissing : IComponentContextStartPuzzle {};

/// The facts that the steps of one start leave for later ones. Made fresh for every start.
class IContextStartPuzzle : public ContainerComponentsStruct<IComponentContextStartPuzzle> {
public:
    virtual ~IContextStartPuzzle() = default;
};

class ContextStartPuzzle final : public IContextStartPuzzle {};

/// Runs before the overlay is shown.
class IHandlerPreStartPuzzle {
public:
    virtual ~IHandlerPreStartPuzzle() = default;
    virtual void HandlePreStartPuzzle(const RequestStartPuzzle& request, IContextStartPuzzle& context) = 0;
};

/// A step of the start. Steps run in binding order.
class IHandlerStartPuzzle {
public:
    virtual ~IHandlerStartPuzzle() = default;

    /// False stops the start. The token is that of the overlay's cancel button.
    virtual Task<bool> HandleStartPuzzle(RequestStartPuzzle request,
                                         std::shared_ptr<IContextStartPuzzle> context,
                                         CancellationToken token) = 0;

    /// Every step hears that a start has stopped, whether it had its turn or not, and makes good what the
    /// context says that it did.
    virtual void HandleStartStopped(const RequestStartPuzzle&, const IContextStartPuzzle&) {}
};

class IHandlerStartPuzzlePreloading {
public:
    virtual ~IHandlerStartPuzzlePreloading() = default;
    virtual bool ShouldWaitPreloading(const ModelLevel& modelLevel) const = 0;
    virtual Task<> WaitPreloading(const ModelLevel& modelLevel, CancellationToken token) = 0;
};

/// The command and the steps of a start, in the order in which they run. For the project container: a
/// start goes on in the scene that it loads.
struct InstallerPuzzleStartCore : FeatureInstaller<InstallerPuzzleStartCore> {
    void InstallBindings(Container& container);

    /// The frames to wait once the puzzle's scene has loaded.
    int framesWaitAfterSceneLoad = 2;
};

}  // namespace jigsaw::inline features
