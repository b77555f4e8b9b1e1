// The steps of a start, in the order in which `InstallerPuzzleStartCore` binds them.
#pragma once

#include <memory>
#include <string>

#include "app/values/provider_value.hpp"
#include "features/start/pipeline/command_start_puzzle.hpp"

namespace jigsaw::inline ecs {
class IServiceBlueprintWorld;
class IContainerBlueprintWorld;
}  // namespace jigsaw::inline ecs
namespace jigsaw::inline textures {
class IServiceTextureCacheRam;
class IContainerGraphics;
class ContainerTexture;
}  // namespace jigsaw::inline textures
namespace jigsaw::inline puzzle {
class IServiceLoadTextureLevel;
class ICommandCacheTextureLevelInFile;
class IBuilderModelTextureLevel;
}  // namespace jigsaw::inline puzzle
namespace jigsaw::inline ui {
class IServiceNavigation;
class IServiceSceneLoad;
}  // namespace jigsaw::inline ui

namespace jigsaw::inline features {

class IConditionLevelInProgress;
class ICommandShowAdFullscreen;
struct ConfigAppAds;
struct ResultShowAdFullscreen;

/// The picture that this start took hold of in the name of the blueprint service.
struct ComponentContextStartPuzzlePictureHeld : IComponentContextStartPuzzle {
    std::shared_ptr<ContainerTexture> Texture;
};

/// Loads the level's picture in full and hands the game scene its world as a blueprint. Without a usable
/// picture within the time of a download the start stops, and leaves
/// `ComponentContextStartPuzzlePictureMissing`. As a pre-start step it keeps the picture's files and, if
/// loaded, its pixels.
class HandlerStartPuzzleSetupWorld final : public Owner,
                                           public IHandlerPreStartPuzzle,
                                           public IHandlerStartPuzzle {
public:
    HandlerStartPuzzleSetupWorld(IServiceLoadTextureLevel& serviceLoadTextureLevel,
                                 IServiceBlueprintWorld& serviceBlueprintWorld,
                                 ICommandCacheTextureLevelInFile& commandCacheTextureLevelInFile,
                                 IServiceTextureCacheRam& serviceTextureCacheRam,
                                 IBuilderModelTextureLevel& builderModelTexture)
        : _serviceLoadTextureLevel(serviceLoadTextureLevel),
          _serviceBlueprintWorld(serviceBlueprintWorld),
          _commandCacheTextureLevelInFile(commandCacheTextureLevelInFile),
          _serviceTextureCacheRam(serviceTextureCacheRam),
          _builderModelTexture(builderModelTexture) {}

    void HandlePreStartPuzzle(const RequestStartPuzzle& request, IContextStartPuzzle& context) override;
    Task<bool> HandleStartPuzzle(RequestStartPuzzle request, std::shared_ptr<IContextStartPuzzle> context,
                                 CancellationToken token) override;
    /// Before the game scene has its world, nothing else would ever let go of the picture.
    void HandleStartStopped(const RequestStartPuzzle& request, const IContextStartPuzzle& context) override;

private:
    /// Remembers a hold that this start added, and not one that was there before.
    void Hold(const std::shared_ptr<ContainerTexture>& texture, IContextStartPuzzle& context);
    /// Gives up when no picture has come within the time of a download.
    Task<std::shared_ptr<IContainerGraphics>> LoadTexturePuzzle(ModelLevel modelLevel,
                                                                CancellationToken token);
    /// Hands the game scene the world to build: the level and its picture.
    void SetupBlueprintWorld(const RequestStartPuzzle& request,
                             std::shared_ptr<ContainerTexture> containerTexture);
    static void SetupEntities(const RequestStartPuzzle& request,
                              std::shared_ptr<ContainerTexture> texturePuzzle,
                              IContainerBlueprintWorld& containerBlueprintWorld);

    IServiceLoadTextureLevel& _serviceLoadTextureLevel;
    IServiceBlueprintWorld& _serviceBlueprintWorld;
    ICommandCacheTextureLevelInFile& _commandCacheTextureLevelInFile;
    IServiceTextureCacheRam& _serviceTextureCacheRam;
    IBuilderModelTextureLevel& _builderModelTexture;
};

/// Overlays are not spared: the loading overlay survives by its own preferences.
class HandlerStartPuzzleHideAllWindows final : public Owner, public IHandlerStartPuzzle {
public:
    explicit HandlerStartPuzzleHideAllWindows(IServiceNavigation& serviceNavigation)
        : _serviceNavigation(serviceNavigation) {}

    Task<bool> HandleStartPuzzle(RequestStartPuzzle request, std::shared_ptr<IContextStartPuzzle> context,
                                 CancellationToken token) override;

private:
    IServiceNavigation& _serviceNavigation;
};

class HandlerStartPuzzleLoadScene final : public Owner, public IHandlerStartPuzzle {
public:
    explicit HandlerStartPuzzleLoadScene(IServiceSceneLoad& serviceSceneLoad)
        : _serviceSceneLoad(serviceSceneLoad) {}

    Task<bool> HandleStartPuzzle(RequestStartPuzzle request, std::shared_ptr<IContextStartPuzzle> context,
                                 CancellationToken token) override;

private:
    IServiceSceneLoad& _serviceSceneLoad;
};

/// Lets the new scene settle before the start counts as done.
class HandlerStartPuzzleWaitFrames final : public Owner, public IHandlerStartPuzzle {
public:
    explicit HandlerStartPuzzleWaitFrames(int frames) : _frames(frames) {}

    Task<bool> HandleStartPuzzle(RequestStartPuzzle request, std::shared_ptr<IContextStartPuzzle> context,
                                 CancellationToken token) override;

private:
    int _frames;
};

/// Waits for a full-screen ad of a placement and shows it. Without the ad layer nothing ever shows.
class ContainerAdFullscreenPreloading final : public Owner {
public:
    ContainerAdFullscreenPreloading(ICommandShowAdFullscreen* commandShowAdFullscreen, std::string adFormat)
        : _commandShowAdFullscreen(commandShowAdFullscreen), _adFormat(std::move(adFormat)) {}

    /// The tag tells at which attempt the ad was shown.
    Task<ResultShowAdFullscreen> ShowAdWithPreloading(std::string placement, float delayWaitSec,
                                                      CancellationToken token,
                                                      bool waitedPreloadingBeforeStart);
    bool ShouldWaitPreloading(const std::string& placement) const;
    /// Until the ad is ready or the time is up. A cancelled token ends it with `OperationCanceled`.
    Task<> WaitPreloading(std::string placement, float delayWaitSec, CancellationToken token);

private:
    /// Looks at once, then every half second of game time.
    Task<> WaitForAd(std::string placement, double durationWaitSec,
                     CancellationToken cancellationTokenExternal);

    ICommandShowAdFullscreen* _commandShowAdFullscreen;
    std::string _adFormat;
};

/// The first chance of an interstitial, behind the overlay; also lets the play button wait for it first.
class HandlerStartPuzzleShowAdFullscreenWithPreloading final : public Owner,
                                                               public IHandlerStartPuzzle,
                                                               public IHandlerStartPuzzlePreloading {
public:
    HandlerStartPuzzleShowAdFullscreenWithPreloading(IConditionLevelInProgress& conditionLevelInProgress,
                                                     IProviderShared<ConfigAppAds>* providerValueConfigAppAds,
                                                     ICommandShowAdFullscreen* commandShowAdFullscreen);

    Task<bool> HandleStartPuzzle(RequestStartPuzzle request, std::shared_ptr<IContextStartPuzzle> context,
                                 CancellationToken token) override;
    bool ShouldWaitPreloading(const ModelLevel& modelLevel) const override;
    Task<> WaitPreloading(const ModelLevel& modelLevel, CancellationToken token) override;
    /// Where the interstitial of a start counts: a start of a puzzle in progress continues it.
    std::string GetPlacement(const ModelLevel& modelLevel) const;

private:
    float DurationWaitBeforeScreenLoadSec() const;
    float DurationWaitDuringScreenLoadSec() const;

    IConditionLevelInProgress& _conditionLevelInProgress;
    IProviderShared<ConfigAppAds>* _providerValueConfigAppAds;
    ContainerAdFullscreenPreloading _containerAdFullscreenPreloading;
};

/// The second chance, in the game scene, only when the first showed nothing. It never waits.
class HandlerStartPuzzleShowAdFullscreenWithoutWait final : public Owner, public IHandlerStartPuzzle {
public:
    HandlerStartPuzzleShowAdFullscreenWithoutWait(IConditionLevelInProgress& conditionLevelInProgress,
                                                  ICommandShowAdFullscreen* commandShowAdFullscreen)
        : _conditionLevelInProgress(conditionLevelInProgress),
          _commandShowAdFullscreen(commandShowAdFullscreen) {}

    Task<bool> HandleStartPuzzle(RequestStartPuzzle request, std::shared_ptr<IContextStartPuzzle> context,
                                 CancellationToken token) override;
    /// As the first chance's.
    std::string GetPlacement(const ModelLevel& modelLevel) const;

private:
    IConditionLevelInProgress& _conditionLevelInProgress;
    ICommandShowAdFullscreen* _commandShowAdFullscreen;
};

}  // namespace jigsaw::inline features
