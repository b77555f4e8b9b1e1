/*
 * Plays the ways to earn coins by watching a rewarded ad, and the purchase that removes ads from
 * the settings, against an ad provider that the test controls. Showing an ad leaves a task pending
 * until the test rewards or closes it, and the game pays or not by that answer. The tests follow
 * the coins into the wallet, the counters and the thanks dialog, and also across restarts and
 * kills. Settings, remote values and changed assets have to be in place before the game starts.
 */
#include <optional>
#include <string>

#include "engine/core/files.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"
#include "features/ads/rewards/command_show_rewarded_ad.hpp"
#include "features/economy/purchases/offer_dialogs.hpp"
#include "features/economy/purchases/screen_shop.hpp"
#include "features/economy/purchases/store_item_ads.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "support/game_test.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw {
namespace {

using namespace testing;

/// A rewarded ad that is always loaded, and that the test ends as the player would.
class ScriptedRewardedAd final : public Owner, public IProviderAdFullscreen {
public:
    void Initialize() override {}
    std::string_view GetAdFormat() const override { return KeyAdFormat::Rewarded; }
    // An ad that is showing makes the provider not ready, so a second one cannot be asked for on
    // top of it.
    bool IsAdReady(std::string_view) const override { return loaded && !Showing(); }
    std::string_view GetSuccessResponse() const override { return KeyAdResult::AdReward; }

    Task<std::optional<std::string>> ShowAd(ViewModelAd viewModelAd) override {
        shownAt.push_back(viewModelAd.Placement);
        // A new source is made for each ad, and the coroutine stays suspended on it until Reward
        // or Close sets a result.
        _pending.emplace();
        co_return co_await _pending->GetTask();
    }

    // Needs an ad that is showing, since the pending source is taken without a check. It is moved
    // out and the member cleared before the result is set, because the waiting game may go on
    // inside TrySetResult and must already find no ad showing.
    void Reward() {
        auto pending = std::move(*_pending);
        _pending.reset();
        pending.TrySetResult(std::optional<std::string>(KeyAdResult::AdReward));
    }
    // Ends the ad by the same steps as Reward, but with a result other than GetSuccessResponse, so
    // the game treats it as not watched to the end.
    void Close() {
        auto pending = std::move(*_pending);
        _pending.reset();
        pending.TrySetResult(std::optional<std::string>(KeyAdResult::AdHidden));
    }
    /// The game that watched was killed.
    void Forget() { _pending.reset(); }
    bool Showing() const { return _pending && _pending->IsPending(); }

    std::vector<std::string> shownAt;
    bool loaded = true;

private:
    std::optional<TaskSource<std::optional<std::string>>> _pending;
};

class CoinsForAd : public GameTest {
protected:
    CoinsForAd() {
        // The hook is run by the game's start, so it has to be set before the test calls Start.
        game.installProjectFirst = [this](Container& project) {
            project.BindInstance<IProviderAdFullscreen>(ad);
        };
        // No interstitial stands in for a missing rewarded ad.
        game.AddSettings("ads: {fill: false}");
        // The two numbers carry later tests: a promise falls due 30 seconds into an ad, and the
        // shop's row rests after three ads in a day.
        game.SetRemote("vq_ad_settings",
                       "{rewarded_settings: {success_after_sec: 30, screen_shop: {daily_show_limit: 3}}}");
    }

    void OpenMain() {
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(0.5);
    }

    void OpenShop() {
        OpenMain();
        game.Tap("button_coins");
        game.WaitWindow(KeyWindow::WindowScreenShop);
        game.Seconds(0.5);
    }

    /// Watches to the end, and closes the thanks.
    void Watch(std::string_view button) {
        // Returns only after the thanks are closed and the screen has settled, so calls can follow
        // each other in a loop.
        game.Tap(button);
        game.WaitUntil([&] { return ad.Showing(); }, "the ad");
        game.Seconds(1);
        ad.Reward();
        game.WaitWindow(KeyWindow::WindowDialogPurchaseSuccess);
        game.Tap("WindowDialogPurchaseSuccess/button_ok");
        game.WaitWindowClosed(KeyWindow::WindowDialogPurchaseSuccess);
        game.Seconds(0.5);
    }

    /// The next start reads the game's own asset with its first `text` replaced.
    void ChangeAsset(const std::string& address, const std::string& text, const std::string& replacement) {
        // Has to be called before Start. Each call reads the original asset afresh, so a second
        // change to the same address would undo the first.
        game.assetFolder = game.dataFolder / "assets";
        std::filesystem::create_directories((game.assetFolder / address).parent_path());
        std::string asset = ReadFile(ShareFolder() / "assets" / address);
        const std::size_t at = asset.find(text);
        // Being inside a helper, the assertion leaves only this function; the test is marked as
        // failed but runs on with the asset unchanged.
        ASSERT_NE(at, std::string::npos) << text;
        WriteFile(game.assetFolder / address, asset.replace(at, text.size(), replacement));
    }

    /// Buys the removal of ads from the settings and answers whether the thanks show the coin counter.
    bool BuyNoAdsInSettings() {
        game.Tap("button_settings");
        game.WaitWindow(KeyWindow::WindowScreenSettings);
        game.Seconds(0.5);
        // Earlier dialog events are dropped, so the one checked below can only come from this
        // purchase.
        game.TakeEvents("dialog");
        game.Tap("button_no_ads");
        game.WaitWindow(KeyWindow::WindowDialogPurchaseSuccess);
        // Read while the thanks are open, since the button goes away with the dialog.
        const bool counter = game.IsVisible("WindowDialogPurchaseSuccess/button_coins");
        EXPECT_THAT(game.TakeEvents("dialog"), Contains(R"(dialog {"settings":"disable_ads"})"));
        game.Tap("WindowDialogPurchaseSuccess/button_ok");
        game.WaitWindowClosed(KeyWindow::WindowDialogPurchaseSuccess);
        // Leaves time for a second thanks dialog to appear, which would mean that the purchase was
        // answered twice.
        game.Seconds(1);
        EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogPurchaseSuccess)))
            << "thanked once";
        EXPECT_FALSE(game.IsVisible("button_no_ads"));
        return counter;
    }

    int Coins() { return game.Resolve<IServiceWallet>().GetCurrencyAmount("coins"); }
    /// The grey sheet of sprites, which a text without one does not draw from.
    bool Grey() {
        return game.Find("coins_ads_item/label_price").RequireComponent<Text>().SpriteAsset() != nullptr;
    }

    // One provider serves every start within a test, so shownAt keeps the placements of earlier
    // runs, and an ad cut off by a kill stays pending until Forget.
    ScriptedRewardedAd ad;
};

TEST_F(CoinsForAd, TheThirdAdOfTheDayRestsTheRowWhichCountsDownAcrossARestart) {
    game.Start();
    OpenShop();
    EXPECT_EQ(game.TextOf("coins_ads_item/label_price"), "<sprite name=\"iconad\">");
    EXPECT_FALSE(Grey());

    // While no ad can play the row greys, though it is not resting.
    ad.loaded = false;
    // The row does not change in the same frame; this wait gives it time to notice that the ad has
    // gone or come back.
    game.Seconds(1.5);
    EXPECT_TRUE(Grey());
    EXPECT_EQ(game.TextOf("coins_ads_item/label_price"), "<sprite name=\"iconad\">");
    ad.loaded = true;
    game.Seconds(1.5);
    EXPECT_FALSE(Grey());

    for (int watched = 1; watched <= 3; ++watched) Watch("coins_ads_item/button_buy");
    // The wallet starts with 100 coins and each ad brings 50, which makes 250.
    EXPECT_EQ(Coins(), 100 + 3 * 50);
    EXPECT_THAT(ad.shownAt, Each(Eq("rewarded_screen_shop_coins")));

    const std::string left = game.TextOf("coins_ads_item/label_price");
    // A whole day left shows only its hours within the day.
    EXPECT_THAT(left, MatchesRegex("23:[0-5][0-9]:[0-5][0-9]|00:00:00"));
    EXPECT_TRUE(Grey());
    game.Seconds(2);
    EXPECT_NE(game.TextOf("coins_ads_item/label_price"), left) << "it counts down each second";

    // A tap on the resting row is answered with a message, and no ad starts, although one is
    // loaded.
    game.Tap("coins_ads_item/button_buy");
    game.WaitVisible("label_message");
    EXPECT_EQ(game.TextOf("label_message"), "No more free coins for now. Come back later!");
    EXPECT_FALSE(ad.Showing());

    game.Restart();
    OpenShop();
    // Some seconds of the rest have passed by now, so the full day that reads 00:00:00 is no
    // longer a possible text.
    EXPECT_THAT(game.TextOf("coins_ads_item/label_price"), MatchesRegex("23:[0-5][0-9]:[0-5][0-9]"));
    EXPECT_TRUE(Grey());
}

TEST_F(CoinsForAd, WithTheShopOffItsButtonOffersAnAdEvenWhileTheRowRestsAndSettingsSellTheRemovalOfAds) {
    game.SetRemote("vq_screen_shop_settings", "{show_shop: false}");
    // With a limit of one, a single ad is enough to make the row rest.
    game.SetRemote("vq_ad_settings",
                   "{rewarded_settings: {success_after_sec: 30, screen_shop: {daily_show_limit: 1}}}");
    game.AddSettings("store: {answer: Bought}");
    game.Start();
    OpenMain();

    // The shop itself is still there, and its row is made to rest.
    game.Resolve<ICommandShowScreenShop>().Invoke().Forget();
    game.WaitWindow(KeyWindow::WindowScreenShop);
    game.Seconds(0.5);
    Watch("coins_ads_item/button_buy");
    // Without a resting row the rest of the test would prove nothing, so it stops here if the row
    // is still ready.
    ASSERT_FALSE(game.Resolve<IServiceStoreItemAds>().IsCooldownReady());
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenShop);
    game.Seconds(0.5);
    // Takes back the 50 coins of the row, so the offer's ad moves the balance from 100 to 150.
    game.Resolve<IServiceWallet>().SetCurrencyAmount("coins", 100, {});
    game.Frames(2);

    // With the shop switched off, the coin button opens the offer to watch an ad, and the row's
    // rest does not hold it back.
    game.Tap("button_coins");
    game.WaitWindow(KeyWindow::WindowDialogOfferRewarded);
    EXPECT_EQ(game.TextOf("label_body"), "Watch an ad and get 50 coins");

    game.Tap("button_watch");
    game.WaitUntil([&] { return ad.Showing(); }, "the ad");
    ad.Reward();
    game.Frames(1);
    // The wallet is paid a frame after the ad ends, but the main screen's label still shows 100
    // until the thanks dialog is open.
    EXPECT_EQ(Coins(), 150);
    EXPECT_EQ(game.TextOf("WindowScreenMain/label_coins"), "100") << "the counter waits for the thanks";
    game.WaitWindow(KeyWindow::WindowDialogPurchaseSuccess);
    game.Seconds(1);
    EXPECT_EQ(game.TextOf("WindowScreenMain/label_coins"), "150");
    EXPECT_THAT(game.TakeEvents("dialog"),
                Contains(R"(dialog {"not_enough_coins":{"previous_action":"to_shop"}})"));
    game.Tap("WindowDialogPurchaseSuccess/button_ok");
    game.WaitWindowClosed(KeyWindow::WindowDialogPurchaseSuccess);
    game.Seconds(0.5);

    EXPECT_TRUE(BuyNoAdsInSettings()) << "the purchase's own thanks";
}

// The command that buys the removal of ads by itself thanks without the coin counter, since no coins came.
TEST_F(CoinsForAd, TheRemovalOfAdsBoughtByItselfThanksOnceWithoutTheCoinCounter) {
    const std::string row = "button_no_ads: CommandActionPurchaseNoAds";
    // The replacement is the old line with a suffix, so the button names another command and the
    // rest of the screen stays as it is.
    ChangeAsset("viewmodels/screen_settings.yaml", row, row + "WithoutWidgetCoins");
    game.SetRemote("vq_screen_shop_settings", "{show_shop: false}");  // Settings sell it only then.
    game.AddSettings("store: {answer: Bought}");
    game.Start();
    OpenMain();
    EXPECT_FALSE(BuyNoAdsInSettings());
}

TEST_F(CoinsForAd, TheWatchOffersBodyFillsItsTranslationAsATemplate) {
    // The new text uses the amount twice, once with a number format, and has doubled braces.
    // Filled with 50, it must give single braces around "free"; plain replacement of {0} would
    // leave {0:N0} and the doubled braces standing.
    ChangeAsset("languages/en.json", "Watch an ad and get {0} coins", "{0:N0} coins {{free}}, {0} in all");
    game.Start();
    OpenMain();
    game.Resolve<ICommandShowDialogOfferRewarded>()
        .Show({.Place = std::string(KeyOptionsShowOfferRewarded::PlaceShopReplacement)})
        .Forget();
    game.WaitWindow(KeyWindow::WindowDialogOfferRewarded);
    EXPECT_EQ(game.TextOf("label_body"), "50 coins {free}, 50 in all");
}

// An earlier ad's promise is neither dropped nor paid early by the shop's ad, whether that one is watched or
// closed early, and it is paid once at the first start after it fell due.
TEST_F(CoinsForAd, AnInterruptedAdsPromiseOutlivesTheShopsOwnAdAndIsPaidOnceWhenDue) {
    game.Start();
    OpenMain();
    const int before = Coins();
    // This ad promises 30 coins, an amount unlike the shop's 50, so the balance tells which of the
    // two was paid.
    game.Resolve<ICommandShowRewardedAdFullScreen>()
        .Invoke(ViewModelAd(KeyAdPlacement::RewardedDialogFinalReward),
                {{KeyCurrency::KeyCoins,
                  30,
                  {KeyOptionsWalletChange::CurrencyTypeCoins,
                   KeyOptionsWalletChange::PlaceDialogFinalRewardAds}}},
                true)
        .Forget();
    game.WaitUntil([&] { return ad.Showing(); }, "the final reward's ad");
    game.Seconds(5);
    game.Kill();
    // The provider outlives the killed game. Without this the old ad would still count as showing,
    // and no further ad would be ready.
    ad.Forget();

    // About ten seconds have passed since the ad began, five watched and five after the kill, so
    // the 30 seconds are not over.
    game.clock.Advance(5);
    game.Start();
    OpenShop();
    EXPECT_EQ(Coins(), before) << "the promise is not yet due";
    Watch("coins_ads_item/button_buy");
    EXPECT_EQ(Coins(), before + 50);

    game.Tap("coins_ads_item/button_buy");
    game.WaitUntil([&] { return ad.Showing(); }, "the second ad");
    ad.Close();
    game.Seconds(1);
    EXPECT_EQ(Coins(), before + 50) << "an ad closed early pays nothing";

    game.Kill();
    // One more minute takes the promise well past its 30 seconds. The next start adds its 30 coins
    // to the shop's 50, which makes 80 above the start, and the restart after it must add nothing.
    game.clock.Advance(60);
    game.Start();
    OpenMain();
    EXPECT_EQ(Coins(), before + 50 + 30);
    game.Restart();
    OpenMain();
    EXPECT_EQ(Coins(), before + 50 + 30);
}

// A row whose configuration names the command but whose context brings no store item has nothing to grant:
// the ad must not play for it.
TEST_F(CoinsForAd, AButtonWhoseContextHoldsNoStoreItemSaysSoAndShowsNoAd) {
    game.Start();
    OpenMain();
    const int before = Coins();
    // Three ways to have no item: no context at all, a context without the component, and the
    // component with no item in it.
    const ContextPtr contexts[] = {nullptr, MakeContext(), MakeContext(ComponentContextStoreItem{})};
    for (const char* command :
         {"CommandActionPurchaseStoreItemAds", "CommandActionPurchaseStoreItemAdsNoLimit"}) {
        for (const ContextPtr& context : contexts) {
            // The task must finish within two frames, as a press that waited for an ad would still
            // be running.
            const Task<> pressed =
                ProjectContainer().ResolveByName<ICommandActionWidget>(command)->InvokeWidget(context, {}, {},
                                                                                              {});
            game.Frames(2);
            EXPECT_TRUE(pressed.IsCompleted()) << command;
            EXPECT_FALSE(ad.Showing()) << command;
            // Taking the errors empties the log, so each of the six presses has to report exactly
            // one of its own.
            EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Not null containerStoreItem expected")))
                << command;
        }
    }
    // Also rules out an ad that started and ended between the checks above.
    EXPECT_THAT(ad.shownAt, IsEmpty());
    EXPECT_EQ(Coins(), before);
}

// The promise is gone from the disk once the coins are granted, so the coins must be there too by then.
TEST_F(CoinsForAd, AGameKilledInTheFrameAfterAnAdsCoinsKeepsThem) {
    game.Start();
    OpenMain();
    const StoreItemPtr item = game.Resolve<IServiceStoreItems>().GetByProductId("coins_ads");
    ASSERT_TRUE(item);
    const int before = Coins();
    // The service is called directly, so the test knows the moment at which the payment is
    // answered.
    Task<bool> paid =
        game.Resolve<IServiceStoreItemAds>().InvokeApply(item, {"rewarded_screen_shop_coins", "screen_shop"});
    game.WaitUntil([&] { return ad.Showing(); }, "the ad");
    ad.Reward();
    ASSERT_TRUE(game.Await(paid));
    // A single frame is all the game gets to bring the coins to the disk before it is killed.
    game.Frames(1);
    game.Kill();
    // Two minutes go past the 30 seconds, so a promise left on the disk would be paid again at
    // this start. Exactly 50 more coins means that they were neither lost nor paid twice.
    game.clock.Advance(120);
    game.Start();
    OpenMain();
    EXPECT_EQ(Coins(), before + 50);
}

}  // namespace
}  // namespace jigsaw
