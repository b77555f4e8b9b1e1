/*
 * Plays through the purchase of a puzzle in the running game: by coins, by coins and an ad, by a
 * coin pack bought on the way, and by money in the store. Launch sets the balance and the price,
 * starts the game and opens the purchase screen from the puzzle's card; the tests then press its
 * buttons and check the wallet, the purchase record, the windows and the analytics events. Prices
 * and balances are also changed while the screen is open, to see which parts of it follow at once
 * and which only when it opens again. One storage test beside them covers the purchase records
 * alone.
 */
#include "features/economy/puzzle_purchase/buy_puzzle.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/scene/context.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "features/economy/purchases/catalogue.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "remote_config/key_remote_config.hpp"
#include "remote_config/remote_value_json.hpp"
#include "remote_config/service_remote_config.hpp"
#include "support/game_test.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

/// "mountain_trail" is for sale in the bundled catalogue.
class BuyPuzzle : public GameTest {
protected:
    // Both remote values are set before the start. The price is 100 with a range of 1 to 30, so
    // the coins-and-ad way is open for balances from 70 to 99. The card leads to the purchase
    // screen only while the puzzle is not bought.
    void Launch(int balance) {
        game.SetRemote(KeyRemoteConfig::VqStartingBalance, fmt::format("{{coins: {}}}", balance));
        game.SetRemote(KeyRemoteConfig::VqPuzzlePrice,
                       "{price_in_coins: 100, price_in_coins_and_ad_setting: {active: true, "
                       "not_enough_coins_min_max: [1, 30]}}");
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(0.5);
        game.Tap("mountain_trail_card");
        game.WaitWindow(KeyWindow::WindowScreenPurchasePuzzle);
    }

    /// Back to the catalogue, and the card again.
    void Reopen() {
        // Needed after a change that the screen reads only when it opens. The old window must be
        // gone before the card is tapped, or the wait for the new one could be met by the old.
        game.Back();
        game.WaitWindowClosed(KeyWindow::WindowScreenPurchasePuzzle);
        game.Seconds(0.5);
        game.Tap("mountain_trail_card");
        game.WaitWindow(KeyWindow::WindowScreenPurchasePuzzle);
        game.Seconds(0.5);
    }

    int Coins() { return game.Resolve<IServiceWallet>().GetCurrencyAmount("coins"); }
    bool Bought() { return game.Resolve<IServiceLevelPurchase>().GetState("mountain_trail").purchased; }

    // A copy of the price in force: changing it has no effect until it is handed back through
    // UpdatePrice.
    ConfigPurchasePuzzle Price() { return game.Resolve<IProviderValue<ConfigPurchasePuzzle>>().Value(); }

    /// Hands the price to the remote value as an update of the remote configuration would, and answers
    /// whether the value took it.
    bool UpdatePrice(const ConfigPurchasePuzzle& config) {
        auto* price = game.Resolve<IServiceRemoteConfig>()
                          .GetValue<RemoteConfigValueSerializableJson<ConfigPurchasePuzzle>>(
                              KeyRemoteConfig::VqPuzzlePrice);
        // Goes through the value's own check of its JSON text, so a bad price is refused here as
        // it would be from the network. A value that is not found counts as refused too.
        return price && price->ValidateUpdate(ToJson(config));
    }

    /// A value equal to the one in force is no update, so only a change is handed on.
    void SetPrice(bool active, std::optional<std::vector<CoinAmount>> range, bool payment) {
        ConfigPurchasePuzzle config = Price();
        const std::string before = ToJson(config);
        config.configPurchaseCoinsAndAd.active = active;
        config.configPurchaseCoinsAndAd.rangeCoinsLack = std::move(range);
        config.buttonWithPaymentShow = payment;
        // An ASSERT inside a helper leaves only the helper: the test records the failure but goes
        // on with the old price.
        if (ToJson(config) != before) ASSERT_TRUE(UpdatePrice(config)) << ToJson(config);
    }

    /// Takes the errors since the last call; answers whether the bad range was among them.
    bool InvalidRangeLogged() {
        // Taking the errors also empties the log, so a call whose answer is ignored serves to
        // clear it.
        for (const std::string& line : log.TakeErrors())
            if (line.find("Invalid range in rangeCoinsLack") != std::string::npos) return true;
        return false;
    }
};

using LevelPurchases = StorageTest;

// The candidates hold a way to walk the records, not a snapshot. "b" is stored after the call and
// still counted, which gives 2 with "a". Once "a" is turned off and "b" removed the same object
// counts 0, and its two remaining records are "a" and "c".
TEST_F(LevelPurchases, TheStatesAreReadAtEachWalkNotAtTheCall) {
    Start([](Container& project) { InstallerLevelPurchase::Install(project); });
    IServiceLevelPurchase& purchases = Resolve<IServiceLevelPurchase>();
    purchases.SetState("a", {true});
    const Candidates<StateLevelPurchase> states = purchases.GetStates();
    purchases.SetState("b", {true});
    purchases.SetState("c", {false});
    const auto bought = [&states] {
        int count = 0;
        // The flag adds 1 or 0, so records that exist but are not bought do not count.
        states.ForEach([&count](const StateLevelPurchase& state) { count += state.purchased; });
        return count;
    };
    EXPECT_EQ(bought(), 2);
    purchases.SetState("a", {false});
    purchases.RemoveState("b");
    EXPECT_EQ(bought(), 0);
    EXPECT_THAT(states.ToVector(), SizeIs(2));
}

TEST_F(BuyPuzzle, TheWholePriceBuysItForGoodAndOpensItsStart) {
    Launch(100);
    EXPECT_EQ(game.TextOf("label_price_coins"), "<sprite name=\"vqcoin\"> 100");
    EXPECT_FALSE(game.IsVisible("button_buy_coins_ads")) << "nothing lacks";
    game.Tap("button_buy_coins");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Bought());
    // Read from the storage itself: the short key is the saved form, and records of players depend
    // on it.
    EXPECT_EQ(ToJson(game.Resolve<IStorage<StateLevelPurchase>>().Get("mountain_trail")), R"({"p":true})");
    EXPECT_THAT(game.PlayedSounds(),
                Contains(testing::Field(&PlayedSound::clip, HasSubstr("s_coin_spending"))));
    // Taking the events also removes them, so the check for "close" further down sees only what
    // came after this point.
    EXPECT_THAT(game.TakeEvents("dialog"),
                IsSupersetOf({R"(dialog {"puzzle_buying":{"open":{"balance_current":{"coins":100}}}})",
                              R"(dialog {"puzzle_buying":{"puzzle_buy":"coins"}})"}));
    EXPECT_EQ(game.UserProperty("puzzle_purchased"), "1");
    game.WaitWindowClosed(KeyWindow::WindowScreenPurchasePuzzle);
    // Gives a late close event the time to arrive before its absence is checked.
    game.Seconds(0.5);
    EXPECT_THAT(game.TakeEvents("dialog"), Not(Contains(HasSubstr(R"("puzzle_buying":"close")"))))
        << "a screen that sold its puzzle was not closed without a purchase";

    game.Restart();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Seconds(0.5);
    // The purchase has survived the restart, so the same card now leads straight to the start
    // screen.
    game.Tap("mountain_trail_card");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowScreenPurchasePuzzle)));
}

TEST_F(BuyPuzzle, AllTheCoinsAndAnAdAreOfferedOnlyWhenLittleLacks) {
    Launch(80);
    EXPECT_EQ(game.TextOf("label_price_coins_ads"), "<sprite name=\"vqcoin\"> 80 + <sprite name=\"iconad\">");

    // The way spends the whole balance of the moment, so that is the one it shows, and coins that leave
    // while the screen is open take the offer away.
    game.Resolve<IServiceWallet>().SetCurrencyAmount("coins", 75, {});
    game.Seconds(0.5);
    EXPECT_EQ(game.TextOf("label_price_coins_ads"), "<sprite name=\"vqcoin\"> 75 + <sprite name=\"iconad\">");
    // The lack is now 100 - 69 = 31, one over the range. At 80 and 75 it was 20 and 25, both
    // within it.
    game.Resolve<IServiceWallet>().SetCurrencyAmount("coins", 69, {});
    game.Seconds(0.5);
    EXPECT_FALSE(game.IsVisible("button_buy_coins_ads"));
    EXPECT_FALSE(Bought());
    EXPECT_EQ(Coins(), 69);

    // And a lower price that the remote configuration brings meanwhile gives it back.
    ConfigPurchasePuzzle cheaper = Price();
    // At a price of 90 the lack is 90 - 69 = 21, within the range again. The balance has not
    // moved, so the button can only come back through the new price.
    cheaper.priceInCoins = 90;
    ASSERT_TRUE(UpdatePrice(cheaper));
    game.Seconds(0.5);
    EXPECT_TRUE(game.IsVisible("button_buy_coins_ads"));
}

TEST_F(BuyPuzzle, APlayerShortOfCoinsIsOfferedAPackAndThenGetsThePuzzle) {
    game.AddSettings("store: {answer: Bought}");
    // With 40 coins the lack is 60, so the pack is the way to go on when the coin button is
    // pressed.
    Launch(40);
    game.Tap("button_buy_coins");
    game.WaitWindow(KeyWindow::WindowDialogOfferPurchase);
    EXPECT_EQ(game.TextOf("WindowDialogOfferPurchase/label_name"), "500 coins");
    EXPECT_FALSE(Bought());

    game.Tap("WindowDialogOfferPurchase/button_buy");
    game.WaitWindow(KeyWindow::WindowDialogPurchaseSuccess);
    // The coins are there already, but the puzzle is bought only after the player has closed the
    // thanks.
    EXPECT_FALSE(Bought()) << "the puzzle waits for the thanks to close";
    game.Tap("WindowDialogPurchaseSuccess/button_ok");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    EXPECT_TRUE(Bought());
    // The pack and the price are both booked: 440 coins are left.
    EXPECT_EQ(Coins(), 40 + 500 - 100);
    EXPECT_THAT(game.TakeEvents("dialog"),
                IsSupersetOf({R"(dialog {"not_enough_coins":"open"})", R"(dialog {"not_enough_coins":"buy"})",
                              R"(dialog {"not_enough_coins":{"item_id":"coins_500"}})"}));
}

TEST_F(BuyPuzzle, AFailedPackLeavesTheOfferOpenAndItsShopButtonLeavesForTheShopWithoutClosing) {
    game.AddSettings("store: {answer: Failed}");
    Launch(40);
    game.Tap("button_buy_coins");
    game.WaitWindow(KeyWindow::WindowDialogOfferPurchase);
    // The dialog gets half a second after it opens before its button is pressed.
    game.Seconds(0.5);
    game.Tap("WindowDialogOfferPurchase/button_buy");
    game.Seconds(1);
    EXPECT_THAT(game.OpenWindows(), Contains(KeyWindow::WindowDialogOfferPurchase))
        << "the player may try again";
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowDialogPurchaseSuccess)));
    EXPECT_EQ(Coins(), 40);

    // Leaving for the shop closes the dialog, but it is reported as "to_shop" only. A "close"
    // beside it would count the same departure twice.
    game.Tap("WindowDialogOfferPurchase/button_shop");
    game.WaitWindow(KeyWindow::WindowScreenShop);
    game.WaitWindowClosed(KeyWindow::WindowDialogOfferPurchase);
    EXPECT_FALSE(Bought());
    const std::vector<std::string> events = game.TakeEvents("dialog");
    EXPECT_THAT(events, IsSupersetOf({R"(dialog {"not_enough_coins":"buy"})",
                                      R"(dialog {"not_enough_coins":"to_shop"})"}));
    EXPECT_THAT(events, Not(Contains(R"(dialog {"not_enough_coins":"close"})")));
}

// Price 100: the coins-and-ad way holds when the lack is within the range, both ends included.
TEST_F(BuyPuzzle, TheCoinsAndAdWayHoldsForALackWithinItsRangeAndABadRangeIsLogged) {
    Launch(100);
    using Range = std::optional<std::vector<CoinAmount>>;
    // The lack is 100 less the balance. For the range 1 to 30, balances of 70 and 99 are its two
    // ends and shown, while 69 (lack 31) and 100 (lack 0) fall just outside. A range of 0 to 0
    // shows the way only at the full price. A reversed range holds for no lack and is not logged.
    // A range that is absent or has not exactly two numbers is logged and never holds, even where
    // one number equals the lack, as 5 does at 95.
    const struct {
        bool active;
        Range range;
        int balance;
        bool shown;
        bool logged;
    } cases[] = {
        {true, std::vector<CoinAmount>{1, 30}, 80, true, false},
        {true, std::vector<CoinAmount>{1, 30}, 70, true, false},
        {true, std::vector<CoinAmount>{1, 30}, 99, true, false},
        {true, std::vector<CoinAmount>{1, 30}, 69, false, false},
        {true, std::vector<CoinAmount>{1, 30}, 100, false, false},
        {true, std::vector<CoinAmount>{0, 0}, 100, true, false},
        {true, std::vector<CoinAmount>{0, 0}, 99, false, false},
        {true, std::vector<CoinAmount>{30, 1}, 80, false, false},
        {true, std::vector<CoinAmount>{5}, 95, false, true},
        {true, std::vector<CoinAmount>{1, 2, 30}, 80, false, true},
        {true, std::nullopt, 80, false, true},
        {false, std::vector<CoinAmount>{1, 30}, 80, false, false},
    };
    for (const auto& c : cases) {
        // A missing range is printed with size -1, to tell it from an empty one.
        const std::string name = fmt::format("active {} range size {} balance {}", c.active,
                                             c.range ? static_cast<int>(c.range->size()) : -1, c.balance);
        // Clears what the case before has logged. The price and the balance change one after the
        // other, so a case may also pass through a mixed state that logs something.
        InvalidRangeLogged();
        SetPrice(c.active, c.range, true);
        game.Resolve<IServiceWallet>().SetCurrencyAmount("coins", c.balance, {});
        game.Seconds(0.5);
        EXPECT_EQ(game.IsVisible("button_buy_coins_ads"), c.shown) << name;
        EXPECT_EQ(InvalidRangeLogged(), c.logged) << name;
    }

    // A range below 0 would hold for a player who has more than the price, and the way takes the whole
    // balance: the remote value refuses it and the range in force stays.
    SetPrice(true, std::vector<CoinAmount>{1, 30}, true);
    ConfigPurchasePuzzle config = Price();
    // At a balance of 120 the lack is -20, which lies between -50 and 10. Had the range been
    // accepted, the button would show below.
    config.configPurchaseCoinsAndAd.rangeCoinsLack = std::vector<CoinAmount>{-50, 10};
    EXPECT_FALSE(UpdatePrice(config));
    // Discards any errors that the refused update has left in the log.
    log.TakeErrors();
    game.Resolve<IServiceWallet>().SetCurrencyAmount("coins", 120, {});
    game.Seconds(0.5);
    EXPECT_FALSE(game.IsVisible("button_buy_coins_ads"));
}

// The store way is asked when the screen opens.
TEST_F(BuyPuzzle, TheStoreWayFollowsItsSwitchAndADeclinedOneLeavesTheScreenAsItWas) {
    game.AddSettings("store: {answer: Cancelled}");
    Launch(100);
    ASSERT_TRUE(game.IsVisible("button_buy_money"));
    // The switch changes while the screen is open, and the screen is opened again for the button
    // to follow it.
    SetPrice(true, std::vector<CoinAmount>{1, 30}, false);
    Reopen();
    EXPECT_FALSE(game.IsVisible("button_buy_money"));
    SetPrice(true, std::vector<CoinAmount>{1, 30}, true);
    Reopen();
    ASSERT_TRUE(game.IsVisible("button_buy_money"));
    // Drops the events of the openings so far, so the check after the tap concerns the declined
    // purchase alone.
    game.TakeEvents("dialog");
    game.Tap("button_buy_money");
    game.Seconds(1);
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowScreenStartPuzzle)));
    EXPECT_THAT(game.OpenWindows(), Contains(KeyWindow::WindowScreenPurchasePuzzle));
    // The closing quote in the searched text keeps it from matching "puzzle_buying", which other
    // events of this screen contain.
    EXPECT_THAT(game.TakeEvents("dialog"), Not(Contains(HasSubstr("puzzle_buy\""))));

    // Closed without a purchase: "close".
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenPurchasePuzzle);
    game.Seconds(0.5);
    EXPECT_THAT(game.TakeEvents("dialog"), Contains(R"(dialog {"puzzle_buying":"close"})"));
}

// The product that sells the puzzle for money is hidden from the shop but comes from a provider
// like the others. Each accepted price has to replace the whole product, without a restart.
TEST_F(BuyPuzzle, TheHiddenProductIsRebuiltFromEveryPriceThatTheRemoteConfigurationBrings) {
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    // The puzzle's provider is the one whose one product the shop never lists.
    const IProviderConfigPurchase* provider = nullptr;
    for (const IProviderConfigPurchase* each : ProjectContainer().ResolveAll<IProviderConfigPurchase>()) {
        const std::vector<ConfigPurchasePtr> entries = each->GetAllConfigs();
        // Found by what it offers, a single hidden product, and not by its type, so the test does
        // not name the class.
        if (entries.size() == 1 && entries[0]->Hidden()) provider = each;
    }
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->GetAllConfigs().at(0)->ProductId(), "puzzle");

    // The same object is changed in both rounds, so the second starts from the first one's values
    // and an emptied id must really replace "puzzle_2".
    ConfigPurchasePuzzle config = Price();
    // Each change is taken whole, an emptied product id too; the record's own order never counts.
    for (const auto& [productId, priceDefault] :
         std::vector<std::pair<std::string, std::string>>{{"puzzle_2", "1.99"}, {"", "2.99"}}) {
        config.productId = productId;
        config.configPurchaseRaw.priceDefault = priceDefault;
        // A value that would show if the order were taken over; the product must still answer 0.
        config.configPurchaseRaw.order = 7;
        ASSERT_TRUE(UpdatePrice(config));
        game.Frames(2);
        // Asked for again in each round, since the entries taken before an update would still
        // describe the old price.
        const std::vector<ConfigPurchasePtr> entries = provider->GetAllConfigs();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0]->ProductId(), productId);
        // The cast is to a reference, so an entry of another type throws and fails the test
        // instead of giving a null pointer.
        EXPECT_EQ(dynamic_cast<const ConfigPurchase&>(*entries[0]).priceDefault, priceDefault);
        EXPECT_TRUE(entries[0]->Hidden());
        EXPECT_EQ(entries[0]->Order(), 0);
    }
}

}  // namespace
}  // namespace jigsaw
