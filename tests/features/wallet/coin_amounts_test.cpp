/*
 * Feeds coin amounts that are out of range, or no whole number, into the game from remote config
 * and from saved files, and checks what is refused, what is reported and what still loads. The
 * first tests validate remote texts and parse records directly. The others run the game on a
 * planted save: SaveACoinBalance must come first, since it creates the encryptor that Plant and
 * Saved use, and the test then alters the JSON it returned, plants it and starts again. Expected
 * errors are taken from the log as they are checked, so each check sees just the lines since the
 * last one.
 */
#include <fmt/format.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/core/files.hpp"
#include "engine/host/settings.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/serialize.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "remote_config/remote_value.hpp"
#include "storage/files/encryptor.hpp"
#include "support/puzzle_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

/// Every remote value that holds coins, with a text of its shape in which `{0}` is one of its amounts.
struct KeyWithCoins {
    // Names both the asset under config/remote/ and the value in the reported error.
    const char* key;
    // A format template, so literal braces are doubled: with 7, {{"coins": {0}}} becomes {"coins":
    // 7}.
    const char* text;
    /// Whether an amount that is no whole number pays nothing, the text being taken, rather than refusing it.
    bool otherThanWholePaysNothing = false;
};

// A key appears twice where its text can hold coins in two places, as vq_puzzle_price does with
// the price itself and with the lower bound of not_enough_coins_min_max.
const KeyWithCoins KeysWithCoins[] = {
    {"vq_starting_balance", R"({{"coins": {0}}})"},
    {"vq_puzzle_complete_rewards",
     R"({{"rewards": [{{"countPieces": 16, "modelLevelReward": {{"coins": 10}}}},
                      {{"countPieces": 36, "modelLevelReward": {{"coins": {0}}}}}]}})"},
    {"vq_screen_final_reward_settings",
     R"({{"typeRewardAdditional": "extra", "rewardAddAmount": {{"coins": {0}}}}})"},
    {"vq_screen_final_reward_settings",
     R"({{"typeRewardAdditional": "spin",
          "rewardsRoulette": [{{"id": 1, "chancePercent": 100, "reward": {{"coins": {0}}}}}]}})"},
    {"vq_daily_rewards",
     R"({{"need_puzzles_complete": 1, "rewards_list": [{{"day": 1, "reward": {{"coins": {0}}}}}]}})"},
    {"vq_daily_puzzles",
     R"({{"size_daily": [36], "notification_setting": {{"active": false}},
          "dialog_onboarding_daily": {{"show_overlay": false, "need_puzzles_complete": 1}},
          "reward_month_complete_active": true,
          "reward_month_complete": [{{"percent": 25, "contents": {{"coins": {0}}}}}]}})",
     true},
    {"vq_screen_shop_settings",
     R"({{"show_shop": true, "items": {{"coins_500": {{"order": 1, "contents": {{"coins": {0}}}}}}}}})"},
    {"vq_puzzle_price",
     R"({{"price_in_coins": {0}, "product_id": "puzzle", "button_with_payment_show": false,
          "price_in_coins_and_ad_setting": {{"active": false}}, "product_purchase": {{}}}})"},
    {"vq_puzzle_price",
     R"({{"price_in_coins": 150, "product_id": "puzzle", "button_with_payment_show": false,
          "price_in_coins_and_ad_setting": {{"active": true, "not_enough_coins_min_max": [{0}, 30]}},
          "product_purchase": {{}}}})"},
    {"vq_dialog_before_ads_settings",
     R"({{"progress_settings": [{{"size": 64, "progress": [50], "step_reward": {{"coins": {0}}}}}]}})"},
};

using CoinsFromOutside = RuntimeTest;

TEST_F(CoinsFromOutside, EveryRemoteAmountThatIsNoNumberOfCoinsIsRefusedAndReportedAtItsKey) {
    for (const auto& [key, text, otherThanWholePaysNothing] : KeysWithCoins) {
        const auto value = Assets::Load<IRemoteConfigValue>(std::string("config/remote/") + key);
        // Must come before ValidateUpdate, which is called on the same loaded value for all
        // amounts of this entry.
        value->Initialize();
        // The text is of the right shape: a good amount is taken.
        EXPECT_TRUE(value->ValidateUpdate(fmt::format(fmt::runtime(text), 7))) << key;
        EXPECT_THAT(log.TakeErrors(), IsEmpty()) << key;
        // A refusal gives exactly two error lines, the first naming the key and the second the
        // reason.
        const auto refused = [&](const char* amount) {
            EXPECT_FALSE(value->ValidateUpdate(fmt::format(fmt::runtime(text), amount)))
                << key << " " << amount;
            EXPECT_THAT(log.TakeErrors(), ElementsAre(fmt::format("Exception at remote config value {}", key),
                                                      HasSubstr("is not a number of coins")))
                << key << " " << amount;
        };
        // Out of range on either side: -1 is the first value below zero, and 2147483648 is one
        // more than a 32-bit int can hold. These are refused for all entries, whatever the flag
        // says.
        for (const char* amount : {"-100000", "-1", "3000000000", "2147483648"}) refused(amount);
        // The amounts are pasted in as text, so the quotes round ten make it a JSON string.
        for (const char* amount : {"2.5", "\"ten\""}) {
            if (!otherThanWholePaysNothing) {
                refused(amount);
                continue;
            }
            // Here the text as a whole is accepted and nothing is logged, so a pass does not mean
            // that coins are paid.
            EXPECT_TRUE(value->ValidateUpdate(fmt::format(fmt::runtime(text), amount)))
                << key << " " << amount;
            EXPECT_THAT(log.TakeErrors(), IsEmpty()) << key << " " << amount;
        }
    }
}

// A damaged save must neither take coins nor hand out the starting balance again, and must not cost the
// records beside the damaged amount.
TEST_F(CoinsFromOutside, ASavedAmountThatIsNoNumberOfCoinsCountsAsNoneWithOneLineAndTheRestLoads) {
    // A balance below zero is one that the wallet itself may write, and reads back as written.
    const auto wallets = FromJson<ContainerStatesWallets>(
        R"({"_map": {"default": {"_map": {"coins": -5, "gems": 7, "stars": 2.5, "moons": 3000000000}}}})");
    EXPECT_EQ(wallets._map.at("default")._map.at("coins"), -5);
    EXPECT_EQ(wallets._map.at("default")._map.at("gems"), 7);
    // The fraction and the number too large for an int each become 0 and give one line, while -5
    // and 7 pass silently: two lines in all.
    EXPECT_EQ(wallets._map.at("default")._map.at("stars"), 0);
    EXPECT_EQ(wallets._map.at("default")._map.at("moons"), 0);
    // By kind, never by the value or the currency, which are the file's.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Refused, and counted as no coins: a saved balance",
                                              "Refused, and counted as no coins: a saved balance"));

    // A promise saved before earlier promises were kept apart still reads.
    const auto promise = FromJson<StateRewardedAdShow>(
        R"({"t": 5, "cr": [{"k": "coins", "c": -100000, "o": {}}, {"k": "coins", "c": 30, "o": {}}]})");
    EXPECT_EQ(promise.adStartTime, 5);
    ASSERT_EQ(promise.currencyRewards.size(), 2u);
    // A refused amount loses its count but keeps its place in the list, so the 30 coins after it
    // are still read.
    EXPECT_EQ(promise.currencyRewards[0].count, 0);
    EXPECT_EQ(promise.currencyRewards[1].count, 30);
    EXPECT_THAT(promise.earlier, IsEmpty());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("reward of an ad")));

    const auto earlier = FromJson<StateRewardedAdShow>(
        R"({"t": 0, "cr": [], "e": [{"t": 7, "cr": [{"k": "coins", "c": 3000000000, "o": {}}]}]})");
    ASSERT_EQ(earlier.earlier.size(), 1u);
    // Promises nested under e go through the same check as the outer one.
    EXPECT_EQ(earlier.earlier[0].currencyRewards.at(0).count, 0);
    EXPECT_THAT(log.TakeErrors(), SizeIs(1));
}

// Runs the whole game on save files planted by the test. The order is SaveACoinBalance, then
// Plant, then a new start; the helpers quit the game before reading the file back.
class CoinsFromOutsideInGame : public PuzzleTest {
protected:
    int Coins() { return game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins); }

    /// Plays a first start that saves 110 coins, and answers the JSON of the main default file.
    std::string SaveACoinBalance() {
        game.Start();
        game.WaitProjectInitialized();
        game.Resolve<IServiceWallet>().SetCurrencyAmount(KeyCurrency::KeyCoins, 110, {});
        // Made while the game is running and kept in the fixture, so that files can still be read
        // and written after Quit.
        encryptor.emplace(Settings::Get<ConfigEncryptor>());
        game.Quit();
        const std::string saved = Saved();
        EXPECT_THAT(saved, HasSubstr(R"("coins":110)"));
        return saved;
    }

    /// Starts on what was planted in the 110 coins' file, which is told in one line that begins with
    /// `dropped` and quotes no `name` of the file's, and answers the file's JSON once 5 more are saved.
    std::string StartAndPayFive(const std::string& dropped, const std::string& name) {
        game.Start();
        game.WaitProjectInitialized();
        // With "Dropped 100000 currencies" as the argument, the line has to begin "Dropped 100000
        // currencies that the game does not have from the entry StateWallet of " and end with the
        // path of the main file.
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(AllOf(StartsWith(dropped + " that the game does not have from the entry "
                                                           "StateWallet of "),
                                      EndsWith("storage/default/default_1"), Not(HasSubstr(name)))));
        // Dropping unknown entries must leave the known balance untouched, so the 5 coins added
        // next make 115.
        EXPECT_EQ(Coins(), 110);
        game.Resolve<IServiceWallet>().AddCurrencyAmount(KeyCurrency::KeyCoins, 5, {});
        game.Quit();
        return Saved();
    }

    std::filesystem::path MainFile() const { return game.dataFolder / "storage/default/default_1"; }
    std::string Saved() { return encryptor->Decrypt(ReadFile(MainFile())).value(); }
    void Plant(const std::filesystem::path& file, std::string_view json) {
        WriteFile(file, encryptor->Encrypt(json));
    }

    // Empty until SaveACoinBalance fills it; Plant and Saved must not be called before that.
    std::optional<EncryptorBase64> encryptor;
};

// One damaged amount in the main file once cost the whole balance, and its next saves every backup.
TEST_F(CoinsFromOutsideInGame, ADamagedBalanceIsTakenFromABackupWithOneLineThatQuotesNothing) {
    const std::string saved = SaveACoinBalance();
    for (int backup = 1; backup <= 4; ++backup)
        Plant(fmt::format("{}.bak_{}", MainFile().string(), backup), saved);
    // The backups are planted once, before this loop, so each later kind of damage is repaired
    // from whatever the earlier sessions left in them.
    for (const char* damage : {R"("lots")", "2.5", "3000000000"}) {
        std::string damaged = saved;
        // The text "coins": with its quotes and colon is 8 characters long and 110 is 3, so just
        // the number is replaced, giving for example "coins":2.5.
        damaged.replace(damaged.find(R"("coins":110)") + 8, 3, damage);
        Plant(MainFile(), damaged);
        // The log is read after both sessions and must hold a single line, so the second start has
        // to find the file already repaired.
        for (int session = 0; session < 2; ++session) {
            game.Start();
            game.WaitProjectInitialized();
            EXPECT_EQ(Coins(), 110) << damage;
            game.Seconds(3);
            game.Quit();
        }
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(AllOf(HasSubstr("The entry StateWallet of "),
                                      HasSubstr("default_1 holds 1 refused"), HasSubstr("a saved balance"),
                                      HasSubstr("and is taken from default_1.bak_"), Not(HasSubstr(damage)))))
            << damage;
        // The good balance must be back in the main file itself, not only in the running game.
        EXPECT_THAT(Saved(), HasSubstr(R"("coins":110)"));
    }
}

TEST_F(CoinsFromOutsideInGame, AWalletOfCurrenciesThatTheGameNeverHadKeepsOnlyItsOwn) {
    std::string saved = SaveACoinBalance();
    std::string currencies;
    for (int currency = 0; currency < 100000; ++currency)
        currencies += fmt::format(R"(,"gem{}":1)", currency);
    // Skips the 11 characters of "coins":110, so the new entries, each led by a comma, land in the
    // same map right after the coins.
    saved.insert(saved.find(R"("coins":110)") + 11, currencies);
    Plant(MainFile(), saved);

    const std::string after = StartAndPayFive("Dropped 100000 currencies", "gem");
    // The brace straight after 115 shows that coins are the one currency left in that map.
    EXPECT_THAT(after, HasSubstr(R"({"coins":115})"));
    EXPECT_THAT(after, Not(HasSubstr("gem")));
}

TEST_F(CoinsFromOutsideInGame, WalletsThatTheGameNeverHadAreDroppedAndCountedWithTheCurrencies) {
    std::string saved = SaveACoinBalance();
    // Parsed and dumped again to cut out the wallet entry as text. That works only if the dump
    // matches the file character for character, which the assertion before the replacement checks.
    const std::string before = Json::Parse(saved).At("StateWallet").Dump();
    std::string own = Json::Parse(before).At("_map").At("default").Dump();
    // These two unknown currencies sit in the default wallet, which is kept, so they are counted
    // by themselves. The coins inside the dropped purses are not: the report says 100000 wallets
    // and 2 currencies.
    own.insert(own.find(R"("coins":110)") + 11, R"(,"gem1":1,"gem2":1)");
    std::string wallets = R"({"_map":{"default":)" + own;
    for (int wallet = 0; wallet < 100000; ++wallet)
        wallets += fmt::format(R"(,"purse{}":{{"_map":{{"coins":1}}}})", wallet);
    // Closes the map of wallets and the entry round it.
    wallets += "}}";
    ASSERT_NE(saved.find(before), std::string::npos);
    saved.replace(saved.find(before), before.size(), wallets);
    Plant(MainFile(), saved);

    const std::string after = StartAndPayFive("Dropped 100000 wallets and 2 currencies", "purse");
    // The entry must come back exactly as first saved, with 110 turned into 115 and nothing else
    // changed.
    std::string expected = before;
    expected.replace(expected.find(R"("coins":110)") + 8, 3, "115");
    EXPECT_EQ(Json::Parse(after).At("StateWallet").Dump(), expected);
}

// A promise whose moment is no date made every start throw, so that its coins never paid, and the next ad's
// promise threw as well. Its moment is refused with one line that quotes nothing, and the next ad pays.
TEST_F(CoinsFromOutsideInGame, AnAdsPromiseWhoseMomentIsNoDateIsRefusedAndTheNextAdPays) {
    const std::string saved = SaveACoinBalance();
    // The entry is inserted by hand below, so one already in the file would leave the key there
    // twice.
    ASSERT_EQ(saved.find("StateAdsRewarded"), std::string::npos);
    const std::int64_t last = DateTime::MaxValue.WithKind(DateTimeKind::Utc).ToFileTime();
    // The first moment past the last date, and the largest that the type can hold.
    for (const std::int64_t moment : {last + 1, std::numeric_limits<std::int64_t>::max()}) {
        std::string damaged = saved;
        // Position 1 is just inside the opening brace of the file, and the trailing comma joins
        // the new entry to those already there.
        damaged.insert(
            1,
            fmt::format(R"("StateAdsRewarded":{{"t":{},"cr":[{{"k":"coins","c":30,"o":{{}}}}]}},)", moment));
        Plant(MainFile(), damaged);
        game.Start();
        game.WaitProjectInitialized();
        EXPECT_THAT(
            log.TakeErrors(),
            ElementsAre(AllOf(HasSubstr("The entry StateAdsRewarded of "),
                              HasSubstr("holds 1 refused value (an ad's promise time that is no date)"),
                              Not(HasSubstr(std::to_string(moment))))));
        EXPECT_EQ(Coins(), 110) << "the rest of the file loads";

        auto& inflow = game.Resolve<IServiceRewardInflow>();
        inflow.AddRewardsStored({{.keyCurrency = KeyCurrency::KeyCoins, .count = 50}});
        inflow.ApplyRewardsStored();
        // 110 + 50 = 160, so the 30 coins of the refused promise are not paid along with the new
        // ones. Each round plants the file with 110 again, so nothing carries over.
        EXPECT_EQ(Coins(), 160) << moment;
        game.Quit();
    }
}

TEST_F(CoinsFromOutsideInGame, ARefusedRewardTableLeavesTheDefaultToPayAndSumsStopAtTheTopOfABalance) {
    game.SetRemote("vq_puzzle_complete_rewards",
                   "{rewards: [{countPieces: 16, modeRotation: false, modelLevelReward: {coins: -100000}}]}");
    game.Start();
    game.WaitProjectInitialized();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Exception at remote config value vq_puzzle_complete_rewards",
                                              HasSubstr("is not a number of coins")));
    // Read from the game, so the check below does not depend on the starting balance.
    const int before = Coins();
    ASSERT_GE(before, 0);

    Open({.pieces = 16});
    // Asks for far more than the 16 pieces, so that the puzzle is completed and the final window
    // opens.
    player.Place(std::numeric_limits<int>::max());
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    game.Seconds(1);
    // The refused table would have taken 100000 coins; the 10 paid here come from the default.
    EXPECT_EQ(Coins(), before + 10) << "the default table pays";

    // Near the top the wallet stops there rather than wrap round.
    auto& wallet = game.Resolve<IServiceWallet>();
    // Starts at 2147483642, where adding 10 would pass the largest int by 5, so the sum must stop
    // at 2147483647.
    wallet.SetCurrencyAmount(KeyCurrency::KeyCoins, std::numeric_limits<int>::max() - 5, {});
    wallet.AddCurrencyAmount(KeyCurrency::KeyCoins, 10, {});
    EXPECT_EQ(Coins(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace jigsaw
