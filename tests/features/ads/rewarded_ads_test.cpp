/*
 * Follows a rewarded claim from the ad to the wallet, and the rules on when an interstitial may
 * show. Two scripted ads replace the real providers in the project container; they announce their
 * start on the bus and stay open until the test ends them with a result of its choice. A test sets
 * the remote settings, starts the game, begins a claim or a show, waits until the ad is showing,
 * and then ends it before awaiting the task.
 */
#include <deque>
#include <optional>
#include <string>

#include "engine/task/task.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"
#include "features/ads/rewards/command_show_rewarded_ad.hpp"
#include "features/economy/wallet/service_wallet.hpp"
#include "features/shell/app_routing/key_window.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

/// An ad of one format that the test loads, and ends as the player would.
class ScriptedAd final : public Owner, public IProviderAdFullscreen {
public:
    explicit ScriptedAd(std::string format) : _format(std::move(format)) {}

    void Initialize() override {}
    std::string_view GetAdFormat() const override { return _format; }
    // An ad on screen is not ready, so a second request during a show is turned down.
    bool IsAdReady(std::string_view) const override { return loaded && !Showing(); }
    std::string_view GetSuccessResponse() const override {
        return _format == KeyAdFormat::Rewarded ? KeyAdResult::AdReward : KeyAdResult::AdHidden;
    }

    Task<std::optional<std::string>> ShowAd(ViewModelAd viewModelAd) override {
        if (!IsAdReady(viewModelAd.Placement)) co_return std::nullopt;
        shownAt.push_back(viewModelAd.Placement);
        // Set before the start is announced, so that a listener to that event already finds the ad
        // showing.
        _pending.emplace();
        ProjectContainer().Resolve<IEventBus>().Raise(
            EventAdFullscreenStarted{_format, "unit", viewModelAd.Placement});
        co_return co_await _pending->GetTask();
    }

    // Needs a show in progress. The source is moved out and the member cleared before the result
    // is set, because setting it can resume the caller at once, and that caller may begin a new
    // show which fills the member again.
    void End(std::string result) {
        auto pending = std::move(*_pending);
        _pending.reset();
        pending.TrySetResult(std::optional<std::string>(std::move(result)));
    }
    bool Showing() const { return _pending && _pending->IsPending(); }

    bool loaded = true;
    std::vector<std::string> shownAt;

private:
    std::string _format;
    std::optional<TaskSource<std::optional<std::string>>> _pending;
};

// Writes out every section, even the empty ones, because the settings are accepted or refused as
// one text.
std::string AdSettings(int cooldownSec, int needPuzzles, int successAfterSec) {
    return "{user_segment: '', extra_params: {}, map_placements_active: {}, interstitial_settings: "
           "{need_puzzles_complete: " +
           std::to_string(needPuzzles) + ", cooldown_sec: " + std::to_string(cooldownSec) +
           "}, banner_settings: {}, rewarded_settings: {success_after_sec: " +
           std::to_string(successAfterSec) + "}}";
}

class Ads : public GameTest {
protected:
    Ads() {
        // Runs when the game builds its container, so it has to be in place before Start. The ads
        // belong to the fixture, which lets the same two objects serve a later run as well.
        game.installProject = [this](Container& project) {
            project.BindInstance<IProviderAdFullscreen>(interstitial);
            project.BindInstance<IProviderAdFullscreen>(rewarded);
        };
    }

    void StartWith(const std::string& settings) {
        game.SetRemote("vq_ad_settings", settings);
        game.Start();
        game.WaitProjectInitialized();
    }

    int Coins() { return game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins); }

    // Returns with the claim still under way; the test has to end the ad before it awaits the
    // task.
    Task<bool> ClaimFinalReward(int coins) {
        return game.Resolve<ICommandShowRewardedAdFullScreen>().Invoke(
            ViewModelAd(KeyAdPlacement::RewardedDialogFinalReward),
            {{KeyCurrency::KeyCoins,
              coins,
              {KeyOptionsWalletChange::CurrencyTypeCoins,
               KeyOptionsWalletChange::PlaceDialogFinalRewardAds}}},
            true);
    }

    ScriptedAd interstitial{KeyAdFormat::Interstitial};
    ScriptedAd rewarded{KeyAdFormat::Rewarded};
};

// Both ads are ended after 5 seconds, well short of the 30 in the settings. The reported result
// alone makes the difference: AdReward pays the 30 coins, AdHidden pays nothing and brings up an
// alert.
TEST_F(Ads, ARewardedAdPaysForItsRewardButNotForAnEarlyClose) {
    StartWith(AdSettings(60, 0, 30));
    const int before = Coins();

    Task<bool> watched = ClaimFinalReward(30);
    game.WaitUntil([&] { return rewarded.Showing(); });
    game.Seconds(5);
    rewarded.End(KeyAdResult::AdReward);
    EXPECT_TRUE(game.Await(watched));
    EXPECT_EQ(Coins(), before + 30);

    Task<bool> closed = ClaimFinalReward(30);
    game.WaitUntil([&] { return rewarded.Showing(); });
    game.Seconds(5);
    rewarded.End(KeyAdResult::AdHidden);
    EXPECT_FALSE(game.Await(closed));
    EXPECT_EQ(Coins(), before + 30);
    game.WaitWindow(KeyWindow::WindowSnackbarAlert);
}

TEST_F(Ads, AGameKilledDuringARewardedAdPaysOnceAtALaterStart) {
    StartWith(AdSettings(60, 0, 30));
    const int before = Coins();
    // Nobody awaits this claim, since the game is killed while it is pending.
    ClaimFinalReward(30).Forget();
    game.WaitUntil([&] { return rewarded.Showing(); });
    game.Seconds(10);
    game.Kill();

    // The ad had been up for 10 seconds; with these 120 the next start comes 130 seconds after it
    // began, well past the 30 in the settings.
    game.clock.Advance(120);
    game.Start();
    game.WaitProjectInitialized();
    EXPECT_EQ(Coins(), before + 30);
    // A second start has to leave the sum at 30 and not bring it to 60: the unfinished claim is
    // used up by its payment.
    game.Restart();
    game.WaitProjectInitialized();
    EXPECT_EQ(Coins(), before + 30);
}

TEST_F(Ads, WithRewardedVideoOffAnInterstitialServesTheClaimAndPaysWhenClosed) {
    game.SetRemote("vq_rewarded_video_enabled", "false");
    // Three puzzles are required and none is done, yet the interstitial shows: one that stands in
    // for a rewarded ad is not held back by the count.
    StartWith(AdSettings(60, 3, 30));
    const int before = Coins();
    Task<bool> watched = ClaimFinalReward(30);
    game.WaitUntil([&] { return interstitial.Showing(); });
    EXPECT_EQ(interstitial.shownAt, std::vector<std::string>{KeyAdPlacement::InterDialogFinalReward});
    // For an interstitial, being closed is the success result, so here AdHidden pays, unlike in
    // the rewarded case.
    interstitial.End(KeyAdResult::AdHidden);
    EXPECT_TRUE(game.Await(watched));
    EXPECT_EQ(Coins(), before + 30);
}

TEST_F(Ads, InterstitialsWaitForEnoughPuzzlesAndForTheirCooldownFromTheLastStart) {
    StartWith(AdSettings(60, 0, 30));
    auto& command = game.Resolve<ICommandShowAdFullscreen>();
    const auto show = [&] {
        return command.ShowAd(KeyAdFormat::Interstitial,
                              ViewModelAd(KeyAdPlacement::InterScreenGameStartFirst));
    };
    Task<ResultShowAdFullscreen> first = show();
    game.WaitUntil([&] { return interstitial.Showing(); });
    game.Seconds(20);
    interstitial.End(KeyAdResult::AdHidden);
    EXPECT_TRUE(game.Await(first).IsResultSuccess());

    // 20 seconds on screen and 39.9 after it make 59.9 since the start, just under the cooldown of
    // 60. The further 0.1 reaches it exactly, and that is already enough.
    game.Seconds(39.9);
    EXPECT_FALSE(command.IsAdReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenGameStartFirst));
    // A refused show still completes, with no result in it.
    EXPECT_EQ(game.Await(show()).Result, std::nullopt);
    game.Seconds(0.1);
    EXPECT_TRUE(command.IsAdReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenGameStartFirst));

    // Set before the restart so that the new run starts with it. The cooldown has just run out,
    // which leaves the puzzle count as the reason for the refusal.
    game.SetRemote("vq_ad_settings", AdSettings(60, 3, 30));
    game.Restart();
    game.WaitProjectInitialized();
    // Resolved again because the earlier reference belongs to the run that has ended.
    EXPECT_FALSE(game.Resolve<ICommandShowAdFullscreen>().IsAdReady(
        KeyAdFormat::Interstitial, KeyAdPlacement::InterScreenGameStartFirst));
    // Rewarded ads know no puzzle count.
    EXPECT_TRUE(game.Resolve<ICommandShowAdFullscreen>().IsAdReady(
        KeyAdFormat::Rewarded, KeyAdPlacement::RewardedDialogFinalReward));
}

}  // namespace
}  // namespace jigsaw
