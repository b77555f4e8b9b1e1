/*
 * Implements the steps of a start: getting the picture and the world blueprint ready, hiding the
 * windows, loading the game scene, offering an interstitial up to twice and waiting some frames.
 * The steps do not call each other; they leave components in the shared context once their work is
 * done. The picture is held in the name of the blueprint service, and a stop before the scene has
 * loaded lets go of it again. Both ad steps take their placement from the same rule, and the
 * second stands back if the first showed something.
 */
#include "features/start/pipeline/handlers_start_puzzle.hpp"

#include <algorithm>

#include "collections/web/service_load_web_request.hpp"
#include "ecs/world/blueprint_world.hpp"
#include "engine/task/time.hpp"
#include "engine/task/wait.hpp"
#include "features/ads/core/config_app_ads.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/view_model_ad.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/actions_game_world.hpp"
#include "puzzle/pictures/builder_model_texture_level.hpp"
#include "puzzle/pictures/command_cache_texture_level.hpp"
#include "puzzle/pictures/service_load_texture_level.hpp"
#include "textures/cache/texture_cache_ram.hpp"
#include "textures/graphics/model_texture_source.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw::inline features {

void HandlerStartPuzzleSetupWorld::HandlePreStartPuzzle(const RequestStartPuzzle& request,
                                                        IContextStartPuzzle& context) {
    // Started and not awaited, since this step is synchronous and must not delay the overlay.
    _commandCacheTextureLevelInFile.BlockTexturesFilesForLevel(request.modelLevel).Forget();
    // The key uses the same High quality that `LoadTexturePuzzle` asks for later, so the picture
    // held here is the one the start needs.
    const std::string key =
        _builderModelTexture.GetKeyTextureLevel(request.modelLevel, KeyTextureQuality::High);
    // A picture that is not in memory is no error here: nothing is held, and the load in
    // `HandleStartPuzzle` brings it.
    if (SharedTexture inMemory = _serviceTextureCacheRam.GetGraphics(key)) Hold(inMemory, context);
}

Task<bool> HandlerStartPuzzleSetupWorld::HandleStartPuzzle(RequestStartPuzzle request,
                                                           std::shared_ptr<IContextStartPuzzle> context,
                                                           CancellationToken token) {
    // True only if the pre-start step found the picture in memory and added the hold itself. It
    // keeps the mark from being added a second time below.
    const bool heldBefore = context->HasComponent<ComponentContextStartPuzzlePictureHeld>();
    const std::shared_ptr<IContainerGraphics> graphics =
        co_await LoadTexturePuzzle(request.modelLevel, token);
    // Null if the load brought nothing or another kind of container. Both then count as a missing
    // picture.
    SharedTexture texture = std::dynamic_pointer_cast<ContainerTexture>(graphics);
    // The load has taken hold in the service's name, unless the pre-start step had already.
    if (texture && !heldBefore) context->AddComponent(ComponentContextStartPuzzlePictureHeld{{}, texture});
    // Comes after the mark, so that a cancelled start can still release the picture, and before
    // the check for a missing one, so that a player who cancelled is not asked to try again.
    // `token` is the overlay's and not the deadline's, so running out of time does not count as a
    // cancel here.
    if (token.IsCancellationRequested()) co_return false;
    if (!IsPresent(texture.get())) {
        context->AddComponent(ComponentContextStartPuzzlePictureMissing{});
        co_return false;
    }
    SetupBlueprintWorld(request, std::move(texture));
    co_return true;
}

// `modelLevel` is taken by value, because a coroutine may outlive the reference of its caller.
Task<std::shared_ptr<IContainerGraphics>> HandlerStartPuzzleSetupWorld::LoadTexturePuzzle(
    ModelLevel modelLevel, CancellationToken token) {
    const RequestTextureLevel requestTexture{modelLevel, KeyTextureQuality::High, KeyTextureLevelUsage::Game};
    // A download ends within its time-out, and the second after it lets its failure reach the log first.
    const CancellationSource deadline = CancellationSource::Linked({token});
    // The linked source ends the load on whichever comes first, the player's cancel or the time
    // limit.
    deadline.CancelAfter(ServiceLoadWebRequest::TimeoutRequestSec + 1);
    // The last argument names the holder of the picture. It is the same address that `Hold` and
    // `HandleStartStopped` use, and the release depends on that match.
    co_return co_await _serviceLoadTextureLevel.LoadTexture(requestTexture, deadline.Token(),
                                                            &_serviceBlueprintWorld);
}

void HandlerStartPuzzleSetupWorld::SetupBlueprintWorld(const RequestStartPuzzle& request,
                                                       SharedTexture containerTexture) {
    // The container is filled before it is handed over, so the service does not get a world that
    // lacks its level or picture.
    auto blueprint = std::make_shared<ContainerBlueprintWorld>();
    SetupEntities(request, std::move(containerTexture), *blueprint);
    _serviceBlueprintWorld.SetupContainerBlueprintWorld(std::move(blueprint));
}

void HandlerStartPuzzleSetupWorld::SetupEntities(const RequestStartPuzzle& request,
                                                 SharedTexture texturePuzzle,
                                                 IContainerBlueprintWorld& containerBlueprintWorld) {
    // The level's entity carries the options, the level's id and the placement. The picture
    // travels in an entity of its own.
    containerBlueprintWorld.AddEntity(
        CreateBlueprintLevel({request.optionsSetupPuzzle, request.modelLevel.id}, request.placement));
    containerBlueprintWorld.AddEntity(CreateBlueprintTexture(std::move(texturePuzzle)));
}

void HandlerStartPuzzleSetupWorld::HandleStartStopped(const RequestStartPuzzle&,
                                                      const IContextStartPuzzle& context) {
    // Once the scene is loaded its world owns the picture, and releasing it here would take it
    // from a running game.
    if (context.HasComponent<ComponentContextStartPuzzleSceneLoaded>()) return;
    // Without the mark there is nothing of this start to release, as when it stopped before any
    // picture came.
    const auto held = context.TryGetComponent<ComponentContextStartPuzzlePictureHeld>();
    if (held && held->Texture) held->Texture->RemoveBlock(&_serviceBlueprintWorld);
}

void HandlerStartPuzzleSetupWorld::Hold(const std::shared_ptr<ContainerTexture>& texture,
                                        IContextStartPuzzle& context) {
    const ResourceHolder owner = &_serviceBlueprintWorld;
    // If the service is already among the owners, neither a block nor a mark is added, so one call
    // to `Hold` adds at most one block.
    if (std::ranges::find(texture->GetOwners(), owner) != texture->GetOwners().end()) return;
    texture->AddBlock(owner);
    context.AddComponent(ComponentContextStartPuzzlePictureHeld{{}, texture});
}

Task<bool> HandlerStartPuzzleHideAllWindows::HandleStartPuzzle(RequestStartPuzzle,
                                                               std::shared_ptr<IContextStartPuzzle> context,
                                                               CancellationToken) {
    co_await _serviceNavigation.HideAllWindows(/*ignoreOverlayWindow*/ false);
    // Set only after the hiding has ended. From here until the scene is loaded, a stop leads home
    // instead of back to the caller's screen.
    context->AddComponent(ComponentContextStartPuzzleWindowsHidden{});
    co_return true;
}

Task<bool> HandlerStartPuzzleLoadScene::HandleStartPuzzle(RequestStartPuzzle,
                                                          std::shared_ptr<IContextStartPuzzle> context,
                                                          CancellationToken) {
    // The step ignores its token: a load once begun runs to its end, and the command notices a
    // cancel afterwards.
    co_await _serviceSceneLoad.LoadScene(KeyScene::SceneGame);
    // This mark changes what a stop does in two places: the picture is no longer released, and the
    // command no longer goes home.
    context->AddComponent(ComponentContextStartPuzzleSceneLoaded{});
    co_return true;
}

Task<bool> HandlerStartPuzzleWaitFrames::HandleStartPuzzle(RequestStartPuzzle,
                                                           std::shared_ptr<IContextStartPuzzle>,
                                                           CancellationToken token) {
    // A cancel is left to the wait itself and to the command's check after the step, so the step
    // has no false of its own.
    co_await DelayFrames(_frames, std::move(token));
    co_return true;
}

namespace {

// Also the most by which a wait overshoots its limit, frame time aside.
constexpr double PeriodCheckAdReadySec = 0.5;

namespace KeyAttempt {
// The tags say how far a start had come when the ad was asked for. This one stands for no wait at
// all, the next for a wait by the caller before the start.
constexpr auto ButtonClick = "attempt_1_button_click";
constexpr auto ButtonLoader = "attempt_2_button_loader";
// Replaces either of the two above when the wait took place behind the overlay.
constexpr auto LoaderScreen = "attempt_3_loader_screen";
// Used by the second chance alone, after the scene load.
constexpr auto BeforeGameScreen = "attempt_4_before_game_screen";
}  // namespace KeyAttempt

// Shared by both ad steps, so that they follow one rule: a level in progress counts as continued,
// any other as a first start.
std::string PlacementOfStart(const IConditionLevelInProgress& conditionLevelInProgress,
                             const ModelLevel& modelLevel) {
    return conditionLevelInProgress.IsSatisfiedBy(modelLevel) ? KeyAdPlacement::InterScreenGameStartContinue
                                                              : KeyAdPlacement::InterScreenGameStartFirst;
}

ViewModelAd MakeViewModelAd(std::string placement, std::string attempt) {
    ViewModelAd viewModel(std::move(placement));
    // The empty braces initialise the component's base, which an aggregate needs before its own
    // member.
    viewModel.AddComponent(ComponentViewModelAdPlacementAdditional{{}, std::move(attempt)});
    return viewModel;
}

}  // namespace

// Picks the tag, waits if needed and asks for the ad. If the caller waited and no wait is needed
// now, the tag is `attempt_2_button_loader`. If a wait is still needed, it becomes
// `attempt_3_loader_screen`, even when the time then runs out with no ad ready. `ShowAd` is called
// in that case too, and its result decides.
Task<ResultShowAdFullscreen> ContainerAdFullscreenPreloading::ShowAdWithPreloading(
    std::string placement, float delayWaitSec, CancellationToken token, bool waitedPreloadingBeforeStart) {
    if (!_commandShowAdFullscreen) co_return ResultShowAdFullscreen{};
    std::string attempt = waitedPreloadingBeforeStart ? KeyAttempt::ButtonLoader : KeyAttempt::ButtonClick;
    if (ShouldWaitPreloading(placement)) {
        co_await WaitPreloading(placement, delayWaitSec, token);
        attempt = KeyAttempt::LoaderScreen;
    }
    co_return co_await _commandShowAdFullscreen->ShowAd(_adFormat, MakeViewModelAd(placement, attempt));
}

bool ContainerAdFullscreenPreloading::ShouldWaitPreloading(const std::string& placement) const {
    // Without the ad command the answer is false, so a caller does not show a spinner for an ad
    // that cannot come.
    return _commandShowAdFullscreen &&
           _commandShowAdFullscreen->ShouldWaitPlacementToBeReady(_adFormat, placement);
}

Task<> ContainerAdFullscreenPreloading::WaitPreloading(std::string placement, float delayWaitSec,
                                                       CancellationToken token) {
    return WaitForAd(std::move(placement), delayWaitSec, std::move(token));
}

Task<> ContainerAdFullscreenPreloading::WaitForAd(std::string placement, double durationWaitSec,
                                                  CancellationToken cancellationTokenExternal) {
    if (!_commandShowAdFullscreen) co_return;
    // The limit is tested between delays, not during them. With 1.2 seconds and no ad, the looks
    // fall at about 0, 0.5, 1.0 and 1.5, and the last one ends the wait. With 0 seconds the loop
    // body does not run at all.
    const double end = Time::Now() + durationWaitSec;
    while (!cancellationTokenExternal.IsCancellationRequested() &&
           !_commandShowAdFullscreen->IsAdReady(_adFormat, placement) && Time::Now() < end) {
        co_await Delay(PeriodCheckAdReadySec, cancellationTokenExternal);
    }
}

// The two pointers may be null, and the methods below allow for it. The condition is a reference
// and must be there.
HandlerStartPuzzleShowAdFullscreenWithPreloading::HandlerStartPuzzleShowAdFullscreenWithPreloading(
    IConditionLevelInProgress& conditionLevelInProgress,
    IProviderShared<ConfigAppAds>* providerValueConfigAppAds,
    ICommandShowAdFullscreen* commandShowAdFullscreen)
    : _conditionLevelInProgress(conditionLevelInProgress),
      _providerValueConfigAppAds(providerValueConfigAppAds),
      _containerAdFullscreenPreloading(commandShowAdFullscreen, KeyAdFormat::Interstitial) {}

Task<bool> HandlerStartPuzzleShowAdFullscreenWithPreloading::HandleStartPuzzle(
    RequestStartPuzzle request, std::shared_ptr<IContextStartPuzzle> context, CancellationToken token) {
    if (context->HasComponent<ComponentContextStartPuzzleAdShown>()) co_return true;
    const ResultShowAdFullscreen result = co_await _containerAdFullscreenPreloading.ShowAdWithPreloading(
        GetPlacement(request.modelLevel), DurationWaitDuringScreenLoadSec(), std::move(token),
        request.waitedPreloadingBeforeStart);
    // Only a success is marked. Otherwise the step after the scene load still gets its chance.
    if (result.IsResultSuccess()) context->AddComponent(ComponentContextStartPuzzleAdShown{});
    // True whatever the ad did: a start does not fail for want of one.
    co_return true;
}

bool HandlerStartPuzzleShowAdFullscreenWithPreloading::ShouldWaitPreloading(
    const ModelLevel& modelLevel) const {
    return _containerAdFullscreenPreloading.ShouldWaitPreloading(GetPlacement(modelLevel));
}

Task<> HandlerStartPuzzleShowAdFullscreenWithPreloading::WaitPreloading(const ModelLevel& modelLevel,
                                                                        CancellationToken token) {
    // The placement is worked out before the task is returned, so the task does not depend on the
    // caller's `modelLevel`.
    return _containerAdFullscreenPreloading.WaitPreloading(
        GetPlacement(modelLevel), DurationWaitBeforeScreenLoadSec(), std::move(token));
}

std::string HandlerStartPuzzleShowAdFullscreenWithPreloading::GetPlacement(
    const ModelLevel& modelLevel) const {
    return PlacementOfStart(_conditionLevelInProgress, modelLevel);
}

float HandlerStartPuzzleShowAdFullscreenWithPreloading::DurationWaitBeforeScreenLoadSec() const {
    // With no provider or no config the result is 0, which `WaitForAd` takes as no waiting.
    const auto config = _providerValueConfigAppAds ? _providerValueConfigAppAds->Value() : nullptr;
    return config ? config->Interstitial.durationWaitBeforeScreenLoadSec : 0;
}

// The limit for the wait behind the overlay, set apart from the one for the caller's spinner, with
// the same fallback to 0.
float HandlerStartPuzzleShowAdFullscreenWithPreloading::DurationWaitDuringScreenLoadSec() const {
    const auto config = _providerValueConfigAppAds ? _providerValueConfigAppAds->Value() : nullptr;
    return config ? config->Interstitial.durationWaitDuringScreenLoadSec : 0;
}

std::string HandlerStartPuzzleShowAdFullscreenWithoutWait::GetPlacement(const ModelLevel& modelLevel) const {
    return PlacementOfStart(_conditionLevelInProgress, modelLevel);
}

Task<bool> HandlerStartPuzzleShowAdFullscreenWithoutWait::HandleStartPuzzle(
    RequestStartPuzzle request, std::shared_ptr<IContextStartPuzzle> context, CancellationToken) {
    // Steps aside without the ad command or after a first ad, and lets the start go on either way.
    if (!_commandShowAdFullscreen || context->HasComponent<ComponentContextStartPuzzleAdShown>())
        co_return true;
    // Asks for the ad directly, without the readiness check and wait that the first chance goes
    // through.
    const ResultShowAdFullscreen result = co_await _commandShowAdFullscreen->ShowAd(
        KeyAdFormat::Interstitial,
        MakeViewModelAd(GetPlacement(request.modelLevel), KeyAttempt::BeforeGameScreen));
    if (result.IsResultSuccess()) context->AddComponent(ComponentContextStartPuzzleAdShown{});
    co_return true;
}

}  // namespace jigsaw::inline features
