/*
 * Starts puzzles through the start command or the Play button and follows them to the game scene,
 * or back home when they are stopped, fail or lack a picture or an advertisement. A start is a
 * task that gives true once the game scene is entered and false when it was given up; most tests
 * keep it pending, change something in the meantime and then await it. The overlay, the active
 * scene and the holders of the picture are checked along the way. Settings that a test needs are
 * made before the game is started.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "collections/web/service_load_web_request.hpp"
#include "driver/game/puzzle_player.hpp"
#include "ecs/world/blueprint_world.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/context.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/view_model_ad.hpp"
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/shell/dialogs/command_show_snackbar_alert.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/loading/command_show_hide_screen_load.hpp"
#include "features/start/pipeline/command_start_puzzle.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "levels/service_levels.hpp"
#include "platform/content_pack.hpp"
#include "puzzle/pictures/service_load_texture_level.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/picture_level.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/game_test.hpp"
#include "textures/graphics/model_texture_source.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class StartPuzzle : public GameTest {
protected:
    // Called by each test and not from SetUp, because content behaviour, remote values and screen
    // size have to be set before the game starts.
    void Begin() {
        game.Start();
        game.WaitUntil([&] { return Scene() == KeyScene::SceneMain; }, "the main scene");
        game.Seconds(1);
    }

    std::string Scene() { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive(); }

    // The number of pieces picks the options by key, so 36 asks for "classic_36". Another level
    // index gives a level whose picture an earlier start in the same test has not loaded.
    RequestStartPuzzle Request(int pieces, int levelIndex = 0) {
        const ModelLevel level = game.Resolve<IServiceLevels>().GetModelsAll()[levelIndex];
        const OptionsSetupPuzzle options = game.Resolve<IProviderOptionsSetupPuzzle>().GetOptions(
            "classic_" + std::to_string(pieces), false);
        return {level, options, {.placement = "test"}, false};
    }

    bool LoaderShown() { return game.Resolve<ICommandShowHideScreenLoad>().GetScreenLoadShown() != nullptr; }

    ICommandStartPuzzle& Command() { return game.Resolve<ICommandStartPuzzle>(); }

    // Loads the picture with the test itself as a holder, so it stays held until the test calls
    // RemoveBlock(this). The result is null if what was loaded is not a ContainerTexture.
    SharedTexture Picture(const ModelLevel& level) {
        const auto loaded = game.Await(game.Resolve<IServiceLoadTextureLevel>().LoadTexture(
            {level, KeyTextureQuality::High, KeyTextureLevelUsage::Game}, {}, this));
        return std::dynamic_pointer_cast<ContainerTexture>(loaded);
    }

    // Holders are known by address: the picture counts as held while the blueprint service is
    // among its owners.
    bool HeldByBlueprint(const SharedTexture& picture) {
        const ResourceHolder owner = &game.Resolve<IServiceBlueprintWorld>();
        return std::ranges::find(picture->GetOwners(), owner) != picture->GetOwners().end();
    }
};

TEST_F(StartPuzzle, AStartLeavesTheOverlayToTheGameSceneWhichBuildsTheChosenPuzzleAndHidesIt) {
    Begin();
    const bool started = game.Await(Command().Invoke(Request(100), {}));
    EXPECT_TRUE(started);
    EXPECT_EQ(Scene(), KeyScene::SceneGame);

    const IRunnerWorld& runner = SceneContainer().Resolve<IRunnerWorld>();
    // The start ends with the scene entered, but the overlay may still be up. The game scene hides
    // it after building the world, so both conditions are awaited.
    game.WaitUntil([&] { return runner.IsActive() && !LoaderShown(); }, "the puzzle, uncovered");
    PuzzlePlayer player(game);
    // One entity with the puzzle marker for each piece of the 100 asked for.
    EXPECT_EQ(std::ranges::distance(player.World().Filter().With<MarkerPuzzle>()), 100);
    EXPECT_THAT(game.TakeEvents("screens"), testing::Contains(R"(screens {"game":"open"})"));

    // The game screen counts as left when its world has gone.
    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogPause);
    game.Seconds(1);
    game.Tap("button_exit");
    game.WaitUntil([&] { return Scene() == KeyScene::SceneMain; }, "the main scene");
    EXPECT_THAT(game.TakeEvents("screens"), testing::Contains(R"(screens {"game":"close"})"));
}

TEST_F(StartPuzzle, AStartStoppedBeforeTheSceneLoadsHidesTheOverlayAndLetsGoOfThePicture) {
    Begin();
    const RequestStartPuzzle request = Request(36);
    // Loading it beforehand means the start finds the picture at hand and need not wait for it.
    const SharedTexture picture = Picture(request.modelLevel);
    ASSERT_TRUE(IsPresent(picture.get()));
    // Establishes that the hold seen below comes from the start and not from the loading above.
    ASSERT_FALSE(HeldByBlueprint(picture));

    // The caller's token is looked at once the picture is there.
    const CancellationSource caller;
    Task<bool> start = Command().Invoke(request, caller.Token());
    // No frame has run since the call: the start has already gone as far as handing the picture to
    // the blueprint, so the cancel that follows has a hold to undo.
    EXPECT_TRUE(HeldByBlueprint(picture));
    caller.Cancel();
    EXPECT_FALSE(game.Await(start));

    game.WaitUntil([&] { return !LoaderShown(); }, "the overlay to go");
    EXPECT_EQ(Scene(), KeyScene::SceneMain);
    EXPECT_FALSE(HeldByBlueprint(picture));
    // Gives up the test's own hold, taken when the picture was loaded.
    picture->RemoveBlock(this);
}

TEST_F(StartPuzzle, APictureThatNeverComesKeepsTheOverlayUntilItsCancelIsPressed) {
    game.AddSettings("content: {behaviour: Stall}");
    Begin();
    // Drops the launch's events so that the cancel found at the end belongs to this start.
    game.TakeEvents();

    // The token is empty, so only the overlay's button can stop this start.
    Task<bool> start = Command().Invoke(Request(36), {});
    game.Seconds(8);
    ASSERT_TRUE(LoaderShown());
    ASSERT_TRUE(start.IsPending());

    game.Tap("button_cancel");
    EXPECT_FALSE(game.Await(start));
    game.WaitUntil([&] { return !LoaderShown(); }, "the overlay to go");
    EXPECT_EQ(Scene(), KeyScene::SceneMain);
    EXPECT_THAT(game.TakeEvents("screens"), testing::Contains(R"(screens {"dialog_loading":"cancel"})"));
}

TEST_F(StartPuzzle, ATapOnTheConnectionNoticeOverTheOverlaysCancelPressesNothingBeneathIt) {
    // On a screen of this size the notice and the Cancel button overlap, which the assertion on
    // their common area confirms.
    game.screenSize = {540, 960};
    game.AddSettings("content: {behaviour: Stall}");
    // Only the notice of the test's own shows.
    game.SetRemote(KeyRemoteConfig::VqDialogConnectionLost, "{show_dialog_time_sec: 3600}");
    Begin();
    Task<bool> start = Command().Invoke(Request(36), {});
    game.WaitVisible("WindowScreenLoad/button_cancel");

    // The task is kept, as it ends only when the notice has gone; awaiting it here would leave
    // nothing to tap.
    const Task<> notice = game.Resolve<ICommandShowSnackbarAlert>().Show(
        Assets::Load<ConfigViewModelWidgetAsset>("viewmodels/snackbar_connection_lost"), nullptr);
    game.WaitWindow(KeyWindow::WindowSnackbarAlert);
    game.Seconds(0.5);
    // The centre of the common area lies on both controls, so one point serves to hit the notice
    // now and the button later.
    const Rect covered =
        Intersection(game.AreaOf("WindowSnackbarAlert/bar"), game.AreaOf("WindowScreenLoad/button_cancel"));
    ASSERT_FALSE(covered.IsEmpty()) << "the notice lies clear of Cancel";
    game.Tap(covered.Center());
    // A press that wrongly reached the button would have a few frames to take effect before the
    // checks.
    game.Frames(5);
    EXPECT_TRUE(LoaderShown());
    EXPECT_TRUE(start.IsPending());

    // Once it has gone, the same tap cancels.
    game.Await(notice);
    game.Tap(covered.Center());
    EXPECT_FALSE(game.Await(start));
}

TEST_F(StartPuzzle, APictureThatCannotBeHadIsToldWithinADownloadsTimeAndMayBeTriedAgainOrLeft) {
    game.AddSettings("content: {behaviour: Fail}");
    Begin();
    const double deadline = ServiceLoadWebRequest::TimeoutRequestSec + 1;

    // The second is of another level, whose picture is not at hand from the first.
    for (const bool again : {true, false}) {
        SCOPED_TRACE(again ? "tried again" : "left");
        // A different level in the second round makes the start ask for a picture again, since the
        // first round ended with its own picture loaded.
        Task<bool> start = Command().Invoke(Request(36, again ? 0 : 1), {});
        // Half a second past the request's time limit, the overlay is still expected to be up.
        game.Seconds(deadline - 0.5);
        ASSERT_TRUE(LoaderShown());
        // Within the second in which the load gives up, and the next in which its request ends.
        game.WaitWindow(KeyWindow::WindowDialogConfirmation, 3);
        EXPECT_FALSE(LoaderShown());
        // The start has not failed yet: it waits for the answer to the dialog, which decides its
        // result.
        ASSERT_TRUE(start.IsPending());
        game.WaitVisible("label_body");
        // Changed before the button is pressed, so that the retry finds a picture. The same task
        // then goes on into the game scene and gives true.
        if (again) game.Resolve<ContentPack>().behaviour = ContentPack::Behaviour::Serve;
        game.Tap(again ? "button_confirm" : "button_cancel");
        EXPECT_EQ(game.Await(start), again);
        EXPECT_EQ(Scene(), again ? KeyScene::SceneGame : KeyScene::SceneMain);
        // A start that was left never moved from the main scene, so there is no puzzle to go out
        // of.
        if (!again) break;

        // The second round needs a failing picture again.
        game.Resolve<ContentPack>().behaviour = ContentPack::Behaviour::Fail;
        game.WaitUntil([&] { return !LoaderShown(); }, "the puzzle, uncovered");
        game.Back();
        game.WaitWindow(KeyWindow::WindowDialogPause);
        game.Seconds(1);
        game.Tap("button_exit");
        game.WaitUntil([&] { return Scene() == KeyScene::SceneMain; }, "the main scene");
        game.Seconds(1);
    }

    // A server that does not answer is the network's doing: the home page's and both levels' pictures were
    // tried every second, and none of it is logged.
    EXPECT_THAT(log.Texts(LogLevel::Warning), testing::Each(testing::Not(testing::StartsWith("Picture "))));
}

// The start screen shows the picture missing once its small one has failed for a while; each Play still asks.
TEST_F(StartPuzzle, APictureThatTheStartScreenCouldNotHaveIsToldAtEachPlay) {
    game.AddSettings("content: {behaviour: Fail}");
    Begin();
    game.Await(game.Resolve<ICommandShowScreenStartPuzzle>().Invoke(Request(36, 1).modelLevel, {},
                                                                    {.placement = "test"}));
    game.WaitVisible("WindowScreenStartPuzzle/unavailable");

    // Two rounds, because a failure remembered from the screen or from the first Play must not
    // make the second one silent.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        game.Tap("button_play");
        // The time limit of a request plus three seconds, as each Play makes an attempt of its own
        // before it gives up.
        game.WaitWindow(KeyWindow::WindowDialogConfirmation, ServiceLoadWebRequest::TimeoutRequestSec + 3);
        ASSERT_TRUE(game.IsVisible("WindowDialogConfirmation/label_body"));
        EXPECT_FALSE(LoaderShown());
        game.Tap("WindowDialogConfirmation/button_cancel");
        game.WaitWindowClosed(KeyWindow::WindowDialogConfirmation);
        game.Seconds(0.5);
        EXPECT_TRUE(game.IsVisible("WindowScreenStartPuzzle/button_play"));
    }
    EXPECT_EQ(Scene(), KeyScene::SceneMain);
}

/// Shows at once whenever it is loaded, and notes where and at which attempt.
class InterstitialAtHand final : public Owner, public IProviderAdFullscreen {
public:
    void Initialize() override {}
    std::string_view GetAdFormat() const override { return KeyAdFormat::Interstitial; }
    // The placement asked about is ignored: readiness depends on the test's predicate alone.
    bool IsAdReady(std::string_view) const override { return loaded(); }
    std::string_view GetSuccessResponse() const override { return KeyAdResult::AdHidden; }

    Task<std::optional<std::string>> ShowAd(ViewModelAd viewModelAd) override {
        // Asked again at the moment of showing; an empty result means that nothing was shown, and
        // nothing is noted.
        if (!loaded()) co_return std::nullopt;
        // Placement and attempt are joined by a space, as in "inter_screen_game_start_first
        // attempt_3_loader_screen".
        shown.push_back(
            viewModelAd.Placement + " " +
            viewModelAd.GetComponent<ComponentViewModelAdPlacementAdditional>().PlacementAdditional);
        co_return std::string(KeyAdResult::AdHidden);
    }

    // A function and not a flag, so that readiness can follow the state of the game, such as the
    // active scene. Tests replace it while a start is running.
    std::function<bool()> loaded = [] { return true; };
    std::vector<std::string> shown;
};

class StartPuzzleWithAds : public StartPuzzle {
protected:
    StartPuzzleWithAds() {
        game.installProjectFirst = [this](Container& project) {
            project.BindInstance<IProviderAdFullscreen>(interstitial);
        };
        // With no puzzles to complete first and no cooldown, each start may show an interstitial,
        // so a missing one is due to the predicate. The two waits bound how long a start holds for
        // one that has not loaded.
        game.SetRemote("vq_ad_settings",
                       "{interstitial_settings: {need_puzzles_complete: 0, cooldown_sec: 0, "
                       "duration_wait_before_screen_load_sec: 5, duration_wait_during_screen_load_sec: 1}}");
    }

    InterstitialAtHand interstitial;
};

TEST_F(StartPuzzleWithAds, AStartShowsOneInterstitialAtItsFirstChanceOrElseAtItsSecond) {
    Begin();
    EXPECT_TRUE(game.Await(Command().Invoke(Request(16), {})));
    EXPECT_THAT(interstitial.shown, ElementsAre("inter_screen_game_start_first attempt_3_loader_screen"));

    // None loads behind the overlay; one that is there once the game scene is makes the second chance.
    game.Resolve<IServiceSceneLoad>().LoadScene(KeyScene::SceneMain).Forget();
    game.WaitUntil([&] { return Scene() == KeyScene::SceneMain; }, "the main scene");
    game.Seconds(1);
    // Turns true only after the scene has changed, so the chance behind the overlay finds nothing
    // and the one before the game screen does.
    interstitial.loaded = [&] { return Scene() == KeyScene::SceneGame; };
    EXPECT_TRUE(game.Await(Command().Invoke(Request(16), {})));
    // The list still holds the first start's entry, so the second has added exactly one.
    EXPECT_THAT(interstitial.shown,
                ElementsAre("inter_screen_game_start_first attempt_3_loader_screen",
                            "inter_screen_game_start_first attempt_4_before_game_screen"));
}

TEST_F(StartPuzzleWithAds, AStartStoppedOnceEveryWindowIsHiddenGoesHome) {
    Begin();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    // The start waits for an interstitial that never loads, with every window already hidden.
    interstitial.loaded = [] { return false; };
    const CancellationSource caller;
    Task<bool> start = Command().Invoke(Request(16), caller.Token());
    // The closing of the main screen is the sign that the start has hidden the windows; cancelling
    // earlier would not test the way home.
    game.WaitWindowClosed(KeyWindow::WindowScreenMain);
    caller.Cancel();
    EXPECT_FALSE(game.Await(start));

    // The scene never changed, so the scene check alone would pass with nothing on the screen. The
    // main window has to be shown again.
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.WaitUntil([&] { return !LoaderShown(); }, "the overlay to go");
    EXPECT_EQ(Scene(), KeyScene::SceneMain);
    EXPECT_THAT(interstitial.shown, testing::IsEmpty());
}

// The overlay's Cancel, pressed while the start waits for an interstitial behind it, stops the start as any
// stop does: with every window hidden already, it goes home.
TEST_F(StartPuzzleWithAds, CancelPressedWhileTheStartWaitsForAnInterstitialGoesHome) {
    // Replaces the fixture's one-second wait by 30 s. Cancel appears after about 1 s, so the press
    // falls well inside the wait and the start cannot simply go on by itself.
    game.SetRemote("vq_ad_settings",
                   "{interstitial_settings: {need_puzzles_complete: 0, cooldown_sec: 0, "
                   "duration_wait_during_screen_load_sec: 30}}");
    game.SetRemote("vq_dialog_loading", "{show_button_cancel_time_sec: 1}");
    Begin();
    interstitial.loaded = [] { return false; };
    Task<bool> start = Command().Invoke(Request(16), {});
    game.WaitWindowClosed(KeyWindow::WindowScreenMain);
    game.WaitVisible("WindowScreenLoad/button_cancel");
    game.Tap("WindowScreenLoad/button_cancel");
    EXPECT_FALSE(game.Await(start));

    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.WaitUntil([&] { return !LoaderShown(); }, "the overlay to go");
    EXPECT_EQ(Scene(), KeyScene::SceneMain);
    EXPECT_THAT(interstitial.shown, testing::IsEmpty());
}

// Only the latest press of Play may start, and its spinner shows for as long as it waits, whatever became of
// the earlier press's wait; leaving the screen meanwhile starts nothing.
TEST_F(StartPuzzleWithAds,
       APlayPressedAgainWhileItWaitsForAnInterstitialKeepsItsSpinnerAndLeavingStartsNothing) {
    Begin();
    interstitial.loaded = [] { return false; };
    game.OpenLevel();
    game.Seconds(1);
    EXPECT_FALSE(game.IsVisible("button_play/spinner/arc")) << "the spinner shows before Play is pressed";
    game.Tap("button_play");
    game.Seconds(2);
    ASSERT_TRUE(game.IsVisible("button_play/spinner/arc"));
    // Two seconds after the first press. Each wait lasts five, so the first would end at 5 s and
    // this one at 7 s.
    game.Tap("button_play");
    // The first press's wait would have run out by now.
    game.Seconds(3.5);
    // At 5.5 s only the second wait is left, so the end of the first must not have switched the
    // spinner off.
    EXPECT_TRUE(game.IsVisible("button_play/spinner/arc"));

    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenStartPuzzle);
    // Runs past 10 s, beyond the end of the second wait, so a start that survived leaving the
    // screen would have shown itself.
    game.Seconds(5);
    EXPECT_FALSE(LoaderShown());
    EXPECT_EQ(Scene(), KeyScene::SceneMain);
    EXPECT_THAT(interstitial.shown, testing::IsEmpty());
}

// The waits are gathered in a pooled list, which goes back once they have all ended, however they end.
TEST_F(StartPuzzleWithAds, WaitingBeforeAStartGivesBackTheListOfItsWaitsWhenTheyEndOrAreCancelled) {
    Begin();
    interstitial.loaded = [] { return false; };
    const ModelLevel level = Request(16).modelLevel;
    // The pool is shared by all lists of this type and its counters only add up, so each round
    // compares with a reading of its own.
    const auto counters = [] { return PoolList<Task<>>::Internal().Counters(); };

    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "ad loaded");
        const PoolCounters before = counters();
        const CancellationSource caller;
        Task<> wait = Command().WaitPreloading(level, caller.Token());
        game.Seconds(1);
        // A wait that had already ended would have returned its list, and the two counts below
        // would say nothing about one in use.
        ASSERT_TRUE(wait.IsPending());
        EXPECT_EQ(counters().spawned, before.spawned + 1);
        EXPECT_EQ(counters().despawned, before.despawned);

        if (cancelled) {
            caller.Cancel();
            // Cancelling ends the wait with an exception and not with a normal return, the path on
            // which a list is most easily kept.
            EXPECT_THROW(game.Await(wait), OperationCanceled);
        } else {
            interstitial.loaded = [] { return true; };
            game.Await(wait);
            // Takes the advertisement away again, or the cancelled round would have nothing to
            // wait for.
            interstitial.loaded = [] { return false; };
        }
        // One more list returned in either round, matching the one taken.
        EXPECT_EQ(counters().despawned, before.despawned + 1);
    }
}

/// Fails at once, as a step that meets a fault would.
class StepThatFails final : public Owner, public IHandlerStartPuzzle {
public:
    Task<bool> HandleStartPuzzle(RequestStartPuzzle, std::shared_ptr<IContextStartPuzzle>,
                                 CancellationToken) override {
        // Counted before the throw, so the test can tell that a press reached this step.
        ++calls;
        throw std::runtime_error("the step failed");
        // Never reached, but it makes the function a coroutine: the exception then goes into the
        // task and comes out where that is awaited. Without it the throw would leave the call
        // itself.
        co_return false;
    }

    int calls = 0;
};

class StartPuzzleWithAFailingStep : public StartPuzzle {
protected:
    StartPuzzleWithAFailingStep() {
        game.installProjectFirst = [this](Container& project) {
            project.BindInstance<IHandlerStartPuzzle>(step);
        };
    }

    StepThatFails step;
};

// The failure is told, and the start screen's controls answer again.
TEST_F(StartPuzzleWithAFailingStep, AStartThatFailsLeavesPlayToBePressedAgain) {
    Begin();
    game.OpenLevel();
    // The second press is the real check: it reaches the step only if the failure of the first has
    // released the controls.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        game.Tap("button_play");
        game.Seconds(1);
        // Equals the number of the press, so each press ran the step exactly once, with no retry.
        EXPECT_EQ(step.calls, press);
        EXPECT_FALSE(LoaderShown());
        // Taking the errors empties the log, so each round expects a single message of its own.
        EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("the step failed")));
    }
    EXPECT_TRUE(game.IsVisible("WindowScreenStartPuzzle/button_play"));
}

}  // namespace
}  // namespace jigsaw
