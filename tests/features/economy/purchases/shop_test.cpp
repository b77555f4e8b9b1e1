/*
 * Plays the shop in a running game: taps widgets by name, waits for windows, then checks the
 * coins, the ads switch, the analytics events and the log. The "store: {answer: ...}" setting
 * decides how the test store replies: Bought, Cancelled, or Ask, which puts up buttons for the
 * test to tap. Settings and remote configs are added before the game starts. Purchases begin
 * either with a tap on a row or with a direct call of ICommandPurchase, which needs no shop on
 * screen. TakeEvents removes what it returns, so each check sees only what happened since the
 * previous one.
 */
#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "driver/game/puzzle_player.hpp"
#include "engine/entity/world.hpp"
#include "engine/scene/scene_object.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/economy/purchases/dialog_purchase_success.hpp"
#include "features/economy/purchases/offer_dialogs.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/economy/purchases/screen_shop.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "platform/ad_mediation.hpp"
#include "puzzle/board/layout/layout_systems.hpp"
#include "remote_config/key_remote_config.hpp"
#include "support/game_test.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw {
namespace {

using namespace testing;

class Shop : public GameTest {
protected:
    // The answer is written into the settings before the start, so a test that launches a second
    // time has to quit the game first.
    void Launch(std::string_view answer) {
        game.AddSettings(fmt::format("store: {{answer: {}}}", answer));
        game.Start();
        OpenShop();
    }

    // Sets out from the main screen and waits for it first, so it can follow a start, a restart or
    // the closing of another screen.
    void OpenShop() {
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(0.5);
        game.Tap("button_coins");
        game.WaitWindow(KeyWindow::WindowScreenShop);
    }

    // Pauses once more after the window has opened, because the callers read the visibility of its
    // buttons straight away.
    void OpenSettings() {
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(0.5);
        game.Tap("button_settings");
        game.WaitWindow(KeyWindow::WindowScreenSettings);
        game.Seconds(0.5);
    }

    // The wallet is resolved on each call and not kept, because some tests quit, kill or restart
    // the game between two readings. A new game begins with 100 coins, which is what the tests of
    // failed purchases expect to find.
    int Coins() { return game.Resolve<IServiceWallet>().GetCurrencyAmount("coins"); }

    // Answers which of these products have a visible row, in the fixed order of this list and not
    // in that of the screen. A comparison with it proves presence only; the position of a row has
    // to be read with AreaOf.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const char* product :
             {"coins_ads", "disable_ads", "coins_500", "coins_1500", "coins_5000", "no_ads_coins"})
            if (game.IsVisible(std::string(product) + "_item")) rows.push_back(product);
        return rows;
    }
};

TEST_F(Shop, APackWithCoinsAndNoAdsGrantsBothThanksOnceAndLeavesTheList) {
    Launch("Bought");
    EXPECT_THAT(Rows(), ElementsAre("coins_ads", "disable_ads", "coins_500", "coins_1500", "coins_5000",
                                    "no_ads_coins"));
    EXPECT_FALSE(game.IsVisible("puzzle_item")) << "the product that buys a puzzle is sold on its own screen";
    // The y axis points up: coins_ads stands above disable_ads, so its y is the greater one.
    const float above = game.AreaOf("coins_ads_item").y;
    EXPECT_GT(above, game.AreaOf("disable_ads_item").y) << "rows go down in ascending order";

    game.Tap("no_ads_coins_item/button_buy");
    game.WaitWindow(KeyWindow::WindowDialogPurchaseSuccess);
    // The 100 coins at the start plus the 500 of the pack.
    EXPECT_EQ(Coins(), 600);
    EXPECT_FALSE(game.Resolve<IServiceAds>().AdsActive());
    EXPECT_THAT(game.TakeEvents("iaps"),
                ElementsAre(R"(iaps {"started":"no_ads_coins"})", R"(iaps {"complete":"no_ads_coins"})"));
    // The pack granted two things, coins and the removal of ads, yet a single dialog gives thanks
    // for both.
    EXPECT_THAT(game.OpenWindows(), Contains(KeyWindow::WindowDialogPurchaseSuccess).Times(1));

    game.Tap("button_ok");
    game.WaitWindowClosed(KeyWindow::WindowDialogPurchaseSuccess);
    game.Seconds(0.5);
    // The pack's coins could be granted again, but it leaves the list together with disable_ads
    // once the ads are off.
    EXPECT_THAT(Rows(), ElementsAre("coins_ads", "coins_500", "coins_1500", "coins_5000"))
        << "neither product that removes the ads is for sale any more";
    // Order is not checked here and other dialog events may stand between these. The "great" comes
    // from button_ok.
    EXPECT_THAT(game.TakeEvents("dialog"),
                IsSupersetOf({R"(dialog {"shop":"open"})", R"(dialog {"purchase_success":"open"})",
                              R"(dialog {"purchase_success":"great"})"}));

    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenShop);
    game.Seconds(0.5);
    EXPECT_THAT(game.TakeEvents("dialog"), Contains(R"(dialog {"shop":"close"})"));
}

TEST_F(Shop, RowsGoByTheCatalogueOrderAndNotByTheOrderOfTheDocument) {
    // The orders disagree with the sequence of the text: coins_1500 is named fourth but has order
    // 1, so it must come out on top.
    game.SetRemote(KeyRemoteConfig::VqScreenShopSettings, R"({items: {
        coins_ads: {order: 5}, disable_ads: {order: 4}, coins_500: {order: 3},
        coins_1500: {order: 1}, coins_5000: {order: 2}, no_ads_coins: {order: 6}}})");
    Launch("Bought");
    std::vector<std::string> rows = Rows();
    // The sort below asks for the area of each row, so all six have to be on screen before it
    // runs.
    ASSERT_EQ(rows.size(), 6u);
    // Rows go down the screen: the first is the highest.
    std::ranges::sort(rows, std::ranges::greater(),
                      [this](const std::string& row) { return game.AreaOf(row + "_item").y; });
    EXPECT_THAT(rows, ElementsAre("coins_1500", "coins_5000", "coins_500", "disable_ads", "coins_ads",
                                  "no_ads_coins"));
}

TEST_F(Shop, LargeCountsOfCoinsAreGroupedInDescriptionsAlwaysAndInNamesFromTenThousand) {
    // All three rows get the same phrase as their description, so the name and the description of
    // a row can differ only in how the number is grouped.
    game.SetRemote(KeyRemoteConfig::VqScreenShopSettings, R"({items: {
        coins_500: {contents: {coins: 9999}, description: {label_description: Phrases.Coins}},
        coins_1500: {contents: {coins: 10000}, description: {label_description: Phrases.Coins}},
        coins_5000: {contents: {coins: 1234567}, description: {label_description: Phrases.Coins}}}})");
    Launch("Bought");
    // 9999 is the last count whose name stays ungrouped and 10000 the first that is split, so
    // these two rows pin the limit from both sides. The description of 9999 is already split.
    const struct {
        const char* row;
        const char* name;
        const char* description;
    } cases[] = {
        {"coins_500_item", "9999 coins", "9 999 coins"},
        {"coins_1500_item", "10 000 coins", "10 000 coins"},
        {"coins_5000_item", "1 234 567 coins", "1 234 567 coins"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game.TextOf(std::string(c.row) + "/label_name"), c.name);
        EXPECT_EQ(game.TextOf(std::string(c.row) + "/label_description"), c.description);
    }
}

TEST_F(Shop, ADiscountShowsThePriceBeforeItAndNoneIsShownForAWholeOrAFractionalShare) {
    game.SetRemote(KeyRemoteConfig::VqScreenShopSettings, R"({items: {
        coins_500: {description: {sale_percentage: 50}},
        coins_1500: {description: {sale_percentage: 100}},
        coins_5000: {description: {sale_percentage: 25.5}}}})");
    Launch("Bought");
    EXPECT_TRUE(game.IsVisible("coins_500_item/label_badge_discount"));
    EXPECT_EQ(game.TextOf("coins_500_item/label_badge_discount"), "Sale 50%");
    // The old price is the current one divided by what the sale leaves of it: 1.99 / (1 - 0.50) =
    // 3.98.
    EXPECT_EQ(game.TextOf("coins_500_item/label_old_price"), "<s>$3.98</s>") << "1.99 is half of it";
    // A share of 100 would make that divisor zero, and 25.5 is not a whole number; in both cases
    // the badge and the old price are hidden together.
    for (const char* row : {"coins_1500_item", "coins_5000_item"}) {
        EXPECT_FALSE(game.IsVisible(std::string(row) + "/label_badge_discount")) << row;
        EXPECT_FALSE(game.IsVisible(std::string(row) + "/label_old_price")) << row;
    }
    // The remote document gives coins_1500 only a sale share, so this benefit comes from the
    // shop's own entry: remote keys are laid over the entry and do not replace it.
    EXPECT_EQ(game.TextOf("coins_1500_item/label_badge_benefit"), "Best value +25%");
}

TEST_F(Shop, ANegativeSaleOrBenefitStillShowsItsBadgeWithItsSign) {
    game.SetRemote(KeyRemoteConfig::VqScreenShopSettings, R"({items: {
        disable_ads: {description: {sale_percentage: -10, benefit_percentage: -5}}}})");
    Launch("Bought");
    EXPECT_EQ(game.TextOf("disable_ads_item/label_badge_discount"), "Sale -10%");
    // The same division with a negative share: 3.99 / (1 + 0.10) = 3.627, shown as 3.63, which is
    // lower than the current price.
    EXPECT_EQ(game.TextOf("disable_ads_item/label_old_price"), "<s>$3.63</s>") << "3.99 is 110% of it";
    // The plus belongs to the text around the number, so a negative benefit shows both signs.
    EXPECT_EQ(game.TextOf("disable_ads_item/label_badge_benefit"), "Best value +-5%");
}

TEST_F(Shop, ACancelledPurchaseGrantsNothingAndOfflineNothingIsAsked) {
    Launch("Ask");
    game.Tap("coins_500_item/button_buy");
    game.WaitVisible("button_store_cancel");
    EXPECT_EQ(game.TextOf("label_store_product"), "500 coins") << "the store names it as the shop does";
    game.Tap("button_store_cancel");
    game.WaitUntil([&] { return !game.IsVisible("button_store_cancel"); });
    // Nothing is expected to happen, so the checks must not run too early: the half second gives a
    // wrong grant or a thanks dialog time to appear.
    game.Seconds(0.5);
    EXPECT_EQ(Coins(), 100);
    EXPECT_THAT(game.TakeEvents("iaps"),
                ElementsAre(R"(iaps {"started":"coins_500"})", R"(iaps {"fail":"coins_500"})"));
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogPurchaseSuccess)));

    // A declined payment fails the same way.
    game.Tap("coins_500_item/button_buy");
    game.WaitVisible("button_store_decline");
    game.Tap("button_store_decline");
    game.WaitUntil([&] { return !game.IsVisible("button_store_decline"); });
    game.Seconds(0.5);
    EXPECT_EQ(Coins(), 100);
    // The check above already took the first pair of events, so exactly two here means that the
    // second attempt reported its own start and failure.
    EXPECT_THAT(game.TakeEvents("iaps"),
                ElementsAre(R"(iaps {"started":"coins_500"})", R"(iaps {"fail":"coins_500"})"));

    game.Quit();
    game.AddSettings("network: {reachability: NotReachable}");
    // The store would now answer Bought, so the unchanged coins come from the missing network. The
    // empty event list shows that the purchase is stopped before it even reports "started".
    Launch("Bought");
    game.Tap("coins_500_item/button_buy");
    game.WaitVisible("label_message");
    EXPECT_EQ(Coins(), 100);
    EXPECT_THAT(game.TakeEvents("iaps"), IsEmpty());
}

// MARKER stands for the store's answer; the product's id comes from the remote shop. The log quotes neither.
TEST_F(Shop, APriceOfTheStoreThatIsNoAmountAndAPurchaseThatEndsUnpaidAreLoggedWithoutTheirValues) {
    // Prices are keyed by the store's payment id, jigsaw.coins_500, and not by the product id
    // coins_500.
    game.AddSettings("store: {prices: {jigsaw.coins_500: MARKER}}");
    Launch("Cancelled");
    // The store's usual price for this pack is 1.99 and the catalogue's is 2.00, so the label
    // tells which of the two was used.
    EXPECT_EQ(game.TextOf("coins_500_item/label_price"), "$2.00") << "the shop's own price holds";
    game.Tap("coins_500_item/button_buy");
    game.Seconds(0.5);
    EXPECT_EQ(Coins(), 100);

    // Lines of all these levels are gathered, since a value quoted at any one of them would break
    // the rule.
    std::vector<std::string> lines;
    for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Exception})
        std::ranges::copy(log.Texts(level), std::back_inserter(lines));
    // The two Contains make sure that both messages were logged, without which the bans could pass
    // on an empty list. A ban on "coins_500" covers the payment id too, because that id contains
    // it.
    EXPECT_THAT(lines,
                AllOf(Contains(StartsWith("The store gave 1 of its ")), Contains("A purchase was cancelled"),
                      Each(Not(HasSubstr("MARKER"))), Each(Not(HasSubstr("coins_500")))));
}

TEST_F(Shop, NoAdsBoughtOnceStaysBoughtAcrossARestart) {
    Launch("Bought");
    game.Tap("disable_ads_item/button_buy");
    game.WaitWindow(KeyWindow::WindowDialogPurchaseSuccess);
    EXPECT_EQ(game.UserProperty("no_ads"), "True");
    // The purchase belongs to the earlier run, so the ads switch and the missing row below can
    // only come from what was saved. The thanks dialog is still open at this point: the purchase
    // does not wait for it to be closed.
    game.Restart();
    OpenShop();
    EXPECT_FALSE(game.Resolve<IServiceAds>().AdsActive());
    EXPECT_THAT(Rows(), Not(Contains("disable_ads")));
}

// The store has been paid by the frame in which it answers: a kill right after must not lose the pack.
TEST_F(Shop, APackThatTheStoreAnsweredIsOnTheDiskInTheFrameOfItsGrant) {
    Launch("Bought");
    const Task<bool> bought = game.Resolve<ICommandPurchase>().Invoke("coins_500", {});
    // The kill follows as soon as the balance reads 100 + 500, with no further frame or pause.
    // Anything written later would be lost, and the last check would find 100 again.
    game.WaitUntil([&] { return Coins() == 600; }, "the pack's coins");
    game.Kill();
    game.Start();
    game.WaitProjectInitialized();
    EXPECT_EQ(Coins(), 600);
}

TEST_F(Shop, AProductThatTheShopDoesNotHaveIsNamedInTheLogAndBuysNothing) {
    Launch("Bought");
    const Task<bool> bought = game.Resolve<ICommandPurchase>().Invoke("coins_none", {});
    // An unknown id ends the task with false and one logged error; it does not throw to the
    // caller.
    EXPECT_FALSE(game.Await(bought));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Null containerStoreItem for coins_none")));
    EXPECT_EQ(Coins(), 100);
}

TEST_F(Shop, ABuyButtonWhoseContextHoldsNoStoreItemSaysSoAndBuysNothing) {
    Launch("Bought");
    // The command is resolved by its name and pressed without a widget, so that it can be given
    // contexts that a row of the shop would not have.
    auto* command = ProjectContainer().ResolveByName<ICommandActionWidget>("CommandActionWidgetPurchaseItem");
    ASSERT_NE(command, nullptr);
    // Three ways to lack an item: no context, a context without the component, and a component
    // whose item is null. The last two share a message.
    const std::pair<ContextPtr, const char*> cases[] = {
        {nullptr, "Not null context expected"},
        {MakeContext(), "Not null containerStoreItem expected"},
        {MakeContext(ComponentContextStoreItem{}), "Not null containerStoreItem expected"}};
    for (const auto& [context, said] : cases) {
        const Task<> pressed = command->InvokeWidget(context, {}, {}, {});
        game.Frames(2);
        // A refused press must still finish its task within these two frames, or whoever awaits
        // the button would hang.
        EXPECT_TRUE(pressed.IsCompleted()) << said;
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(said)));
    }
    EXPECT_EQ(Coins(), 100);
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogPurchaseSuccess)));
}

TEST_F(Shop, APurchaseDuringAPuzzleLaysItsFieldOutAgain) {
    game.AddSettings("store: {answer: Cancelled}");
    game.Start();
    game.OpenPuzzle({.pieces = 16});
    PuzzlePlayer player(game);
    game.Seconds(1);
    const auto laidOut = [&] { return !player.World().Filter().With<SignalLayoutReformat>().IsEmpty(); };
    // The second of play lets any signal from the opening of the puzzle pass. Without this check,
    // a signal left over from it could satisfy the wait below before the purchase has done
    // anything.
    ASSERT_FALSE(laidOut());

    // Even one that the player turned away: the field is measured afresh whatever came of it.
    const Task<bool> bought = game.Resolve<ICommandPurchase>().Invoke("disable_ads", {});
    // The signal is watched for while the purchase is still running; awaiting the task first could
    // let the frames that carry it go by.
    game.WaitUntil(laidOut, "a new layout");
    EXPECT_FALSE(game.Await(bought));
}

TEST_F(Shop, NoAdsBoughtDuringAPuzzleTakesItsBannerAtOnceAndForGoodWhileRewardedAdsStillPlay) {
    game.AddSettings("store: {answer: Bought}\nads: {loadSec: 0.5}");
    // With these thresholds at zero, banners and interstitials are allowed from the first puzzle
    // on. Otherwise their absence after the purchase could be due to the thresholds and would
    // prove nothing.
    game.SetRemote("vq_ad_settings",
                   "{banner_settings: {need_puzzles_complete: 0}, "
                   "interstitial_settings: {need_puzzles_complete: 0, cooldown_sec: 0}}");
    game.Start();
    game.OpenPuzzle({.pieces = 16});
    PuzzlePlayer player(game);
    // Resolved on every call, because the game restarts halfway and a kept reference would belong
    // to the earlier run.
    const auto sdk = [&]() -> AdMediationStandIn& { return game.Resolve<AdMediationStandIn>(); };
    // Answers the name of the layout object that the field uses now, or an empty string while the
    // handle holds no field. A different name means that another layout was chosen.
    const auto layout = [&] {
        const EcsEntity entity = player.World().Filter().With<MarkerLayout>().First();
        const Handle<ILayoutField>& field = entity.Get<MarkerLayout>().LayoutField;
        return field ? field->RectLayout().Object().Name() : std::string();
    };
    game.WaitUntil([&] { return sdk().BannerVisible("jigsaw_banner"); }, "the banner");
    // Read only once the banner is visible, so that this is the layout that leaves room for it.
    const std::string withBanner = layout();

    const Task<bool> bought = game.Resolve<ICommandPurchase>().Invoke("disable_ads", {});
    game.WaitUntil([&] { return bought.IsCompleted(); }, "the purchase");
    game.Frames(1);
    EXPECT_FALSE(sdk().BannerVisible("jigsaw_banner")) << "gone on the next frame";
    game.WaitUntil([&] { return layout() != withBanner; }, "a layout without the banner's room");
    EXPECT_EQ(game.UserProperty("no_ads"), "True");

    game.Restart();
    game.OpenPuzzle({.pieces = 16});
    // Ads load in half a second here, so three seconds are ample for a banner to show up if one
    // were still allowed.
    game.Seconds(3);
    EXPECT_FALSE(sdk().BannerVisible("jigsaw_banner"));
    EXPECT_FALSE(game.Resolve<IServiceAds>().AdsActive());
    ICommandShowAdFullscreen& ads = game.Resolve<ICommandShowAdFullscreen>();
    // The command is awaited to its end, so the call list below is complete: it returned without
    // asking the SDK to show anything.
    game.Await(ads.ShowAd(KeyAdFormat::Interstitial, ViewModelAd(KeyAdPlacement::InterScreenFinalTapNext)));
    EXPECT_THAT(sdk().Calls(), Not(Contains(StartsWith("show interstitial"))));

    game.WaitUntil(
        [&] { return ads.IsAdReady(KeyAdFormat::Rewarded, KeyAdPlacement::RewardedDialogFinalReward); },
        "a rewarded ad");
    // The task is let go because the test needs only the beginning of the ad, not its end.
    ads.ShowAd(KeyAdFormat::Rewarded, ViewModelAd(KeyAdPlacement::RewardedDialogFinalReward)).Forget();
    game.WaitUntil([&] { return sdk().Showing(); }, "the rewarded ad on screen");
}

// With the shop on, settings never sell the removal of ads, though ads are on; the button opens the shop.
TEST_F(Shop, WithTheShopOnSettingsSellNoRemovalOfAdsAndTheButtonOpensTheShop) {
    game.Start();
    OpenSettings();
    // Without this, the hidden button could simply mean that there were no ads left to remove.
    ASSERT_TRUE(game.Resolve<IServiceAds>().AdsActive());
    EXPECT_FALSE(game.IsVisible("button_no_ads"));
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenSettings);
    OpenShop();
    // OpenShop has just tapped button_coins, so this also shows that the button leads to the shop
    // and not to the rewarded offer.
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogOfferRewarded)));
}

// A purchase that did not go through makes the entry evaluate again, and it stays; one that did removes it.
TEST_F(Shop, ATurnedAwayPurchaseLeavesTheSettingsEntryAndABoughtOneTakesIt) {
    // With the shop switched off, settings offer the removal of ads themselves; this is the
    // opposite of the test before.
    game.SetRemote("vq_screen_shop_settings", "{show_shop: false}");
    game.AddSettings("store: {answer: Cancelled}");
    game.Start();
    OpenSettings();
    ASSERT_TRUE(game.IsVisible("button_no_ads"));
    const Task<bool> failed = game.Resolve<ICommandPurchase>().Invoke("disable_ads", {});
    EXPECT_FALSE(game.Await(failed));
    game.Seconds(0.5);
    EXPECT_TRUE(game.IsVisible("button_no_ads"));

    // Bought elsewhere than in settings, the entry follows all the same.
    game.Resolve<IServiceAds>().SetAdsActive(false);
    const Task<bool> other = game.Resolve<ICommandPurchase>().Invoke("coins_500", {});
    game.Await(other);
    game.Seconds(0.5);
    EXPECT_FALSE(game.IsVisible("button_no_ads")) << "any completed purchase evaluates the entry again";
}

// Asked again while it holds focus, the shop answers its window and shows nothing new; equal orders both
// list.
TEST_F(Shop, TheShopAskedAgainWhileFocusedIsTheSameWindowAndEqualOrdersAreBothListed) {
    // Both products have order 2: a list keyed by order alone would lose one of them.
    game.SetRemote("vq_screen_shop_settings", R"({items: {coins_500: {order: 2}, coins_1500: {order: 2}}})");
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(0.5);
    ICommandShowScreenShop& shop = game.Resolve<ICommandShowScreenShop>();
    const Task<Handle<WindowWidgets>> first = shop.Invoke();
    game.WaitWindow(KeyWindow::WindowScreenShop);
    const Handle<WindowWidgets> shown = game.Await(first);
    game.Seconds(0.5);
    // Besides checking the first opening, this empties the event list, so the later check can tell
    // whether the second request reported another one.
    EXPECT_THAT(game.TakeEvents("dialog"), Contains(R"(dialog {"shop":"open"})").Times(1));
    const Handle<WindowWidgets> again = game.Await(shop.Invoke());
    // Compares the window objects themselves, so a second window of the same kind would fail.
    EXPECT_EQ(again.Get(), shown.Get());
    game.Seconds(0.5);
    EXPECT_THAT(game.TakeEvents("dialog"), Not(Contains(R"(dialog {"shop":"open"})")));
    EXPECT_THAT(game.OpenWindows(), Contains(KeyWindow::WindowScreenShop).Times(1));
    EXPECT_TRUE(game.IsVisible("coins_500_item"));
    EXPECT_TRUE(game.IsVisible("coins_1500_item"));
}

// Closed, each offer answers false and reports in order; the watch offer names where it came from.
TEST_F(Shop, AClosedOfferAnswersFalseAndReportsItsEventsInOrderWithThePlaceItCameFrom) {
    // Chooses the product that the offer presents, and its id must come back in the item_id
    // events.
    game.SetRemote("vq_not_enough_coins", R"({shop_item_id: coins_1500})");
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(0.5);
    // Drops the events of the launch, since the checks below compare the complete list.
    game.TakeEvents("dialog");

    // The task stays open as long as the dialog does, so it is awaited only after the close button
    // has been tapped.
    const Task<bool> purchase = game.Resolve<ICommandShowDialogOfferPurchase>().Show();
    game.WaitWindow(KeyWindow::WindowDialogOfferPurchase);
    game.Seconds(0.5);
    game.Tap("WindowDialogOfferPurchase/button_close");
    EXPECT_FALSE(game.Await(purchase));
    game.WaitWindowClosed(KeyWindow::WindowDialogOfferPurchase);
    // The item is reported twice, once after "open" and once after "close".
    EXPECT_THAT(game.TakeEvents("dialog"),
                ElementsAre(R"(dialog {"not_enough_coins":"open"})",
                            R"(dialog {"not_enough_coins":{"item_id":"coins_1500"}})",
                            R"(dialog {"not_enough_coins":"close"})",
                            R"(dialog {"not_enough_coins":{"item_id":"coins_1500"}})"));

    // Two places have a name of their own in the reports; any other, such as PlaceElsewhere, is
    // reported as null.
    const struct {
        const char* place;
        const char* reported;
    } places[] = {
        {"PlaceShopReplacement", R"("to_shop")"},
        {"PlaceOfferIncreaseCurrency", R"("spend_coins")"},
        {"PlaceElsewhere", "null"},
    };
    for (const auto& c : places) {
        const std::string previous =
            fmt::format(R"(dialog {{"not_enough_coins":{{"previous_action":{}}}}})", c.reported);
        const Task<bool> rewarded =
            game.Resolve<ICommandShowDialogOfferRewarded>().Show({.Place = std::string(c.place)});
        game.WaitWindow(KeyWindow::WindowDialogOfferRewarded);
        game.Seconds(0.5);
        game.Tap("WindowDialogOfferRewarded/button_close");
        EXPECT_FALSE(game.Await(rewarded)) << c.place;
        game.WaitWindowClosed(KeyWindow::WindowDialogOfferRewarded);
        // The rewarded offer adds the previous action after each item event, which makes six
        // events instead of four.
        EXPECT_THAT(game.TakeEvents("dialog"),
                    ElementsAre(R"(dialog {"not_enough_coins":"open"})",
                                R"(dialog {"not_enough_coins":{"item_id":"coins_ads"}})", previous,
                                R"(dialog {"not_enough_coins":"close"})",
                                R"(dialog {"not_enough_coins":{"item_id":"coins_ads"}})", previous))
            << c.place;
    }
}

// The thanks for an ad's coins report as "thank_watching", any other as "purchase_success"; a caller's
// "OnShown" runs once, while the dialog is on screen, and a given context receives the item.
TEST_F(Shop, TheThanksReportByTheirItemAndRunTheCallersOnShownOnceOnScreen) {
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(0.5);
    game.TakeEvents("dialog");
    // The product decides the name of the event and the button its last word: coins_ads appears
    // with both buttons, and button_close with both names.
    const struct {
        const char* product;
        const char* button;
        const char* name;
        const char* last;
    } cases[] = {
        {"coins_ads", "button_close", "thank_watching", "close"},
        {"coins_ads", "button_ok", "thank_watching", "great"},
        {"coins_500", "button_close", "purchase_success", "close"},
    };
    for (const auto& c : cases) {
        const StoreItemPtr item = game.Resolve<IServiceStoreItems>().GetByProductId(c.product);
        ASSERT_TRUE(item) << c.product;
        // The callback holds references to these two locals, so they must outlive the dialog;
        // awaiting the thanks before the end of each round sees to that.
        int shown = 0;
        bool onScreen = false;
        OptionsAwaitActions options(true);
        options.AddAction(KeyCommandShow::OnShown, OptionsAwaitActions::Action{[&] {
                              ++shown;
                              onScreen = game.IsVisible("WindowDialogPurchaseSuccess/button_ok");
                              return Task<>();
                          }});
        // The context starts out empty, so the item found in it later was put there by the
        // command.
        const ContextPtr context = MakeContext();
        const Task<> thanks =
            game.Resolve<ICommandShowDialogPurchaseSuccess>().Show(item, std::move(options), context);
        game.WaitWindow(KeyWindow::WindowDialogPurchaseSuccess);
        game.Seconds(0.5);
        EXPECT_EQ(shown, 1) << c.product;
        EXPECT_TRUE(onScreen) << c.product;
        EXPECT_EQ(context->GetComponent<ComponentContextStoreItem>().ContainerStoreItem, item);
        game.Tap(std::string("WindowDialogPurchaseSuccess/") + c.button);
        game.Await(thanks);
        // Counted again after the dialog has closed, so that a second run of the callback on the
        // way out would be noticed.
        EXPECT_EQ(shown, 1);
        EXPECT_THAT(game.TakeEvents("dialog"),
                    ElementsAre(fmt::format(R"(dialog {{"{}":"open"}})", c.name),
                                fmt::format(R"(dialog {{"{}":"{}"}})", c.name, c.last)))
            << c.product << " " << c.button;
    }
}

// A row's purchase that the store confirms after the shop began to hide grants the item but thanks no one.
TEST_F(Shop, APurchaseConfirmedAfterTheShopBeganToHideGrantsButShowsNoThanks) {
    Launch("Ask");
    game.Seconds(0.5);
    // The shop is already open, so asking for it again gives a handle to the window on screen and
    // opens no other.
    const Handle<WindowWidgets> shop = game.Await(game.Resolve<ICommandShowScreenShop>().Invoke());
    ASSERT_TRUE(shop);
    game.Tap("coins_500_item/button_buy");
    game.WaitVisible("button_store_buy");
    // The order matters: the store's question is up before the shop starts to hide, and the hiding
    // is not awaited, so the confirmation below arrives while the window is on its way out.
    shop->Hide().Forget();
    game.Tap("button_store_buy");
    game.WaitWindowClosed(KeyWindow::WindowScreenShop);
    game.Seconds(1);
    // The 100 coins at the start plus the 500 of the pack: the grant does not depend on the row
    // that asked for it.
    EXPECT_EQ(game.Resolve<IServiceWallet>().GetCurrencyAmount("coins"), 600);
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogPurchaseSuccess)));
}

}  // namespace
}  // namespace jigsaw
