#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/task/time.hpp"
#include "features/economy/wallet/provider_wallet_config.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/constant_generator_values.hpp"
#include "storage/encryptor.hpp"
#include "support/game_test.hpp"
#include "support/loopback_server.hpp"

namespace jigsaw {
namespace {

using namespace testing;

class RemoteConfigInGame : public GameTest {
protected:
    void Launch() {
        game.Quit();
        game.Start();
        game.WaitProjectInitialized();
    }

    /// As the feature sees it.
    int StartingCoins() {
        auto& config = game.Resolve<IProviderWalletConfig>();
        return config.GetConfigWallet(config.GetDefaultWalletId())
            .GetConfigWalletItem("coins")
            .defaultAllocation;
    }

    std::optional<std::string> StoredText() {
        return game.Resolve<IStorage<StateRemoteParameter>>().Get(KeyRemoteConfig::VqStartingBalance).value;
    }
};

using RemoteConfigKeys = RuntimeTest;

TEST_F(RemoteConfigKeys, AreTheOnesThatTheValuesGive) {
    RootContainerRemoteConfig root("config/remote");
    const std::string generated = GeneratorConstantKeys::Generate(
        ConstantGeneratorValues::GetRemoteKeysFromContainers(root.Containers()));
    EXPECT_EQ(
        GeneratorConstantKeys::Generate(ConstantGeneratorValues::GetRemoteKeysFromAssets("config/remote")),
        generated)
        << "the program, which reads the files, and the game, which loads the values, must agree";
    // The build shows the source tree's assets by a link.
    const auto header = std::filesystem::canonical(ShareFolder() / "assets").parent_path() /
                        "src/remote_config/key_remote_config.hpp";
    EXPECT_EQ(ReadFile(header), generated) << "run jigsaw-remote-keys";
}

TEST_F(RemoteConfigInGame, EveryBoundKeyHasADefaultOfItsClass) {
    Launch();
    // The puzzle's world binds values of its own.
    game.OpenPuzzle();
    ASSERT_THAT(BoundRemoteValues(),
                Contains(testing::Field(&BoundRemoteValue::key, KeyRemoteConfig::VqContainerSettings)));
    for (const auto& [key, type] : BoundRemoteValues()) {
        try {
            const auto value = Assets::Load<IRemoteConfigValue>("config/remote/" + key);
            const IRemoteConfigValue& authored = *value;
            EXPECT_EQ(TypeName(typeid(authored)), TypeName(*type)) << key;
        } catch (const std::exception& error) {
            ADD_FAILURE() << key << ": " << error.what();
        }
    }
}

TEST_F(RemoteConfigInGame, AFetchedValueOutlastsAnOfflineRestartAndABadText) {
    const auto source = game.dataFolder / "remote.json";
    WriteFile(source, R"({"vq_starting_balance": {"coins": 50}})");
    game.AddSettings(fmt::format("remoteConfig: {{source: '{}'}}", source.string()));
    Launch();
    EXPECT_EQ(StartingCoins(), 50);
    EXPECT_EQ(StoredText(), R"({"coins":50})");
    game.SetMinimized(true);
    const auto saved = ReadFile(game.dataFolder / "storage/config/remote/config_remote_1");
    EXPECT_THAT(game.Resolve<IEncryptor>().Decrypt(saved),
                Optional(HasSubstr(R"("vq_starting_balance":{"value":"{\"coins\":50}"})")));
    game.SetMinimized(false);

    RemoveFile(source);
    Launch();
    EXPECT_EQ(StartingCoins(), 50);

    WriteFile(source, R"({"vq_starting_balance": "{broken"})");
    Launch();
    game.Await(game.Resolve<IServiceRemoteConfig>().Synchronize());
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("Exception at remote config value vq_starting_balance", testing::_));
    EXPECT_EQ(StartingCoins(), 50);
    EXPECT_EQ(StoredText(), R"({"coins":50})");

    WriteFile(source, "{}");
    Launch();
    EXPECT_EQ(StartingCoins(), 100) << "a key that the remote side drops goes back to its default";
}

TEST_F(RemoteConfigInGame, ASlowFetchHoldsTheStartForTenSecondsAndStillArrives) {
    game.Start();
    LoopbackServer server;
    server.Route("/config", {.body = R"({"vq_starting_balance": {"coins": 7}})", .delaySeconds = 20});
    game.AddSettings(fmt::format("remoteConfig: {{source: '{}'}}", server.Url("/config")));
    game.Restart();
    server.Attach();

    game.WaitProjectInitialized();
    EXPECT_THAT(Time::Now(), AllOf(Ge(10), Lt(15)));
    EXPECT_EQ(StartingCoins(), 100);

    game.Await(game.Resolve<IServiceRemoteConfig>().WaitSynchronized());
    EXPECT_EQ(StartingCoins(), 7);
}

}  // namespace
}  // namespace jigsaw
