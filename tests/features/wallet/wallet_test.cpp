/*
 * Checks the wallet across whole launches of the game: which starting balance applies, what is
 * stored, how changes are announced and reported, and where amounts stop. Launch restarts the game
 * while the stored balances stay, so a service resolved before it has to be resolved again
 * afterwards. One test needs no game and works on the saved record alone.
 */
#include <filesystem>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/files.hpp"
#include "engine/reflect/serialize.hpp"
#include "features/wallet/service_wallet.hpp"
#include "remote_config/key_remote_config.hpp"
#include "services/device/service_app_launch.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

class Wallet : public GameTest {
protected:
    // Quitting first lets a test call this repeatedly. The remote value is set before Start so
    // that the new launch finds it. The default of 300 is the base of the sums in the tests below.
    void Launch(std::string_view startingBalance = "{coins: 300}") {
        game.Quit();
        game.SetRemote(KeyRemoteConfig::VqStartingBalance, startingBalance);
        game.Start();
        game.WaitProjectInitialized();
    }

    int Coins() { return game.Resolve<IServiceWallet>().GetCurrencyAmount("coins"); }
    void Add(int coins, OptionsWalletChange options = {}) {
        game.Resolve<IServiceWallet>().AddCurrencyAmount("coins", coins, options);
    }
};

TEST_F(Wallet, TheStartingBalanceIsStoredOnceAndGoesUnreported) {
    Launch("{coins: 50}");
    EXPECT_EQ(ToJson(game.Resolve<IStorage<ContainerStatesWallets>>().SmartState().Get()),
              R"({"_map":{"default":{"_map":{"coins":50}}}})");
    EXPECT_THAT(game.TakeEvents("currency"), IsEmpty());

    // The second launch offers 70, but coins already have a stored balance, so 50 stays.
    Launch("{coins: 70}");
    EXPECT_EQ(Coins(), 50);
}

TEST(WalletRecord, BalancesSavedUnderTheEarlierNameAreKept) {
    const auto read = [](std::string_view json) { return ToJson(FromJson<ContainerStatesWallets>(json)); };
    EXPECT_EQ(read(R"({"w":{"default":{"_map":{"coins":640}}}})"),
              R"({"_map":{"default":{"_map":{"coins":640}}}})");
    // With both keys present the current one wins: 5 is kept and the 640 under the earlier key is
    // dropped.
    EXPECT_EQ(read(R"({"_map":{"default":{"_map":{"coins":5}}},)"
                   R"("w":{"default":{"_map":{"coins":640}}}})"),
              R"({"_map":{"default":{"_map":{"coins":5}}}})");
}

TEST_F(Wallet, LosingTheRecordOfLaunchesDoesNotResetTheCoins) {
    Launch();
    Add(900);
    // Without this record the next launch counts as a first one. The coins still come to 300 + 900
    // = 1200, so the starting balance depends on the stored wallet and not on that flag.
    game.Resolve<IStorage<StateAppLaunch>>().Remove("StateAppLaunch");

    Launch();
    EXPECT_TRUE(game.Resolve<IServiceAppLaunch>().IsCurrentLaunchFirst());
    EXPECT_EQ(Coins(), 1200);
}

TEST_F(Wallet, AChangeIsAnnouncedOnceStoredAndReportedIfItNamesItsPlace) {
    Launch();
    std::vector<std::tuple<int, int, int>> heard;
    const Subscription subscription =
        game.Resolve<IEventBus>().Register<EventCurrencyChanged>([&](const EventCurrencyChanged& change) {
            // Coins() is read inside the handler, so an event sent before the balance was updated
            // would show the old amount as the third number.
            heard.emplace_back(change.Value, change.DeltaValue, Coins());
        });

    Add(50, {"coins", "dialog_daily_bonus"});
    Add(-500, {"coins", "screen_shop"});
    // No place is named here, so the change is heard by the handler but not reported. That is why
    // the user property below stays at -150 while the balance is -149.
    Add(1);

    EXPECT_THAT(heard,
                ElementsAre(FieldsAre(350, 50, 350), FieldsAre(-150, -500, -150), FieldsAre(-149, 1, -149)));
    EXPECT_THAT(
        game.TakeEvents("currency"),
        ElementsAre(R"(currency {"earn":{"place":"dialog_daily_bonus","currency_type":{"coins":50}}})",
                    R"(currency {"spend":{"place":"screen_shop","currency_type":{"coins":500}}})"));
    EXPECT_EQ(game.UserProperty("coins"), "-150");

    // Nothing bounds a balance from below, and what was stored is what the next launch reads.
    Launch();
    EXPECT_EQ(Coins(), -149);
}

TEST_F(Wallet, AHugeChangeStopsAtTheLimitInsteadOfWrapping) {
    using Limits = std::numeric_limits<int>;
    Launch();
    // 300 plus the largest int would overflow, so the sum has to stop at the limit.
    Add(Limits::max());
    EXPECT_EQ(Coins(), Limits::max());

    // The difference between the two limits does not fit an int either, and the named place makes
    // this a change to be reported.
    game.Resolve<IServiceWallet>().SetCurrencyAmount("coins", Limits::min(), {"coins", "screen_shop"});
    Add(-1);
    EXPECT_EQ(Coins(), Limits::min());
}

TEST_F(Wallet, TheRemoteStartingBalancesLieOverTheConfiguredOnesAndSetOnlyWhatWasNeverStored) {
    game.assetFolder = game.dataFolder / "assets";
    std::filesystem::create_directories(game.assetFolder / "config");
    WriteFile(game.assetFolder / "config/wallets.yaml", R"(type: ContainerWallets
defaultWalletId: default
_mapWallets:
  default:
    _items:
      coins: {defaultAllocation: 100}
      gems: {defaultAllocation: 7}
)");
    IServiceWallet* wallet = nullptr;
    const auto amount = [&](std::string_view currency) { return wallet->GetCurrencyAmount(currency); };

    // Coins take the remote 50 over the configured 100, gems are not in the remote value and keep
    // 7, and hearts are in neither and read as 0.
    Launch("{coins: 50}");
    wallet = &game.Resolve<IServiceWallet>();
    EXPECT_EQ(amount("coins"), 50);
    EXPECT_EQ(amount("gems"), 7);
    EXPECT_EQ(amount("hearts"), 0);

    // Setting what is there already is a change of nothing, reported as spent.
    std::vector<int> deltas;
    const Subscription subscription = game.Resolve<IEventBus>().Register<EventCurrencyChanged>(
        [&](const EventCurrencyChanged& change) { deltas.push_back(change.DeltaValue); });
    wallet->SetCurrencyAmount("coins", 50, {"coins", "screen_shop"});
    EXPECT_THAT(deltas, ElementsAre(0));
    EXPECT_THAT(game.TakeEvents("currency"),
                ElementsAre(R"(currency {"spend":{"place":"screen_shop","currency_type":{"coins":0}}})"));

    // Coins were stored in the first launch and stay at 50. Gems were only read as 7 and never
    // stored, so the new 9 applies. Resetting coins to their default then takes the 80 of this
    // launch.
    Launch("{coins: 80, gems: 9}");
    wallet = &game.Resolve<IServiceWallet>();
    EXPECT_EQ(amount("coins"), 50);
    EXPECT_EQ(amount("gems"), 9);
    wallet->SetCurrencyAmountDefault("coins");
    EXPECT_EQ(amount("coins"), 80);
}

}  // namespace
}  // namespace jigsaw
