/*
 * Checks how level pictures are fetched, named, kept in memory and written to the device, mostly
 * by launching the game and then looking at its cache folder, its texture states and its log. A
 * load names a level, a quality and a usage; the usage settles whether a file is written and when
 * it expires, while templates from the remote config give the key and the address. Start called
 * again acts as a relaunch over the same data folder, which is when blocks are reconsidered and
 * expired files deleted. Services must be resolved anew after it.
 */
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"
#include "features/shell/key_window.hpp"
#include "platform/content_pack.hpp"
#include "puzzle/pictures/builder_model_texture_level.hpp"
#include "puzzle/pictures/command_cache_texture_level.hpp"
#include "puzzle/pictures/service_load_texture_level.hpp"
#include "remote_config/key_remote_config.hpp"
#include "storage/records/serializer.hpp"
#include "support/levels_test.hpp"
#include "support/loopback_server.hpp"
#include "textures/cache/texture_state_file.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing::UnorderedElementsAre;

class LevelPictures : public LevelsTest {
protected:
    // Passes the fixture as the third argument, the same owner the memory test later gives to
    // RemoveBlock. Loads itself does not call RemoveBlock, so a picture loaded here stays held by
    // the fixture.
    bool Loads(std::string_view id, const char* quality, const char* usage) {
        const auto picture = game.Await(
            game.Resolve<IServiceLoadTextureLevel>().LoadTexture({Level(id), quality, usage}, {}, this));
        return IsPresent(picture.get());
    }

    void Block(std::string_view id) {
        game.Await(game.Resolve<ICommandCacheTextureLevelInFile>().BlockTexturesFilesForLevel(Level(id)));
    }

    // Starts from the files found on the device, so a state that is marked blocked but has no file
    // is not reported.
    std::vector<std::string> Blocked() {
        const auto& states = game.Resolve<IServiceTextureStateFile>();
        std::vector<std::string> keys = OnDevice();
        std::erase_if(keys, [&](const std::string& key) { return !states.GetStateFile(key).blocked; });
        return keys;
    }

    std::vector<std::string> OnDevice() {
        // Files may be written after a load has already answered, so the folder is read half a
        // second later.
        game.Seconds(0.5);
        std::vector<std::string> keys;
        // With an error code the iterator treats a missing folder as empty instead of throwing,
        // which is the normal case before a first picture is written.
        std::error_code noFolder;
        for (const auto& file :
             std::filesystem::directory_iterator(game.dataFolder / "cache/cache_textures", noFolder)) {
            // The stem drops the extension, so "raindrops_Low.jpg" yields the key "raindrops_Low".
            keys.push_back(file.path().stem());
        }
        return keys;
    }
};

TEST_F(LevelPictures, TheFirstUsageDecidesWhetherOneIsWritten) {
    // At noon on 29 June a daily picture visible since 1 June is past its 28 days, while the one
    // of 2 June is still within them. Both load, but the later one alone gets a file.
    SetNow(DateTime(2029, 6, 29, 12));
    Start();
    EXPECT_TRUE(Loads("2029_06_02", "Low", "view"));
    EXPECT_TRUE(Loads("2029_06_01", "Low", "view"));
    // Neither is among the first cards of the home feed, which ask for their pictures as they show.
    EXPECT_TRUE(Loads("raindrops", "Low", "Game"));
    // The order matters here: a preview keeps no file, and the Game load that follows does not
    // write one either, although the same usage does write raindrops, which was not loaded before.
    EXPECT_TRUE(Loads("surf", "Low", "PreviewGame"));
    EXPECT_TRUE(Loads("surf", "Low", "Game"));
    EXPECT_THAT(OnDevice(), UnorderedElementsAre("2029_06_02_Low", "raindrops_Low"));
}

TEST_F(LevelPictures, EachUsageHasItsOwnFileOptionsAndOnlyItsExactKeyFindsThem) {
    SetNow(DateTime(2029, 6, 29, 12));
    Start();
    const ModelLevel level = Level("2029_06_01");
    const DateTime visible = level.DateTimeVisible();
    const DateTime expiry = visible.AddDays(28);
    // The limit of 28 days is inclusive: exactly 28 still caches, 28.01 does not, and a level
    // three days before its date does. An expired view still reports its expiry date. Game caches
    // with an empty expiry however old the level is. View and game differ from known usages in
    // case alone and get the default options.
    const struct {
        const char* usage;
        TimeSpan sinceVisible;
        bool cached;
        DateTime expiry;
    } cases[] = {
        {"view", TimeSpan::FromDays(28), true, expiry},
        {"view", TimeSpan::FromDays(28.01), false, expiry},
        {"view", TimeSpan::FromDays(-3), true, expiry},
        {"Game", TimeSpan::FromDays(400), true, {}},
        {"PreviewGame", {}, false, {}},
        {"View", {}, false, {}},
        {"game", {}, false, {}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} {}", each.usage, each.sinceVisible.TotalDays()));
        // The options depend on the clock as well as on the usage, so the time is moved for each
        // case before they are asked for.
        SetNow(visible + each.sinceVisible);
        const OptionsTextureCacheFile options =
            game.Resolve<IProviderTextureLevelOptionsFile>().GetOptions(each.usage, level);
        EXPECT_EQ(options.CacheFile, each.cached);
        EXPECT_EQ(options.DateTimeExpirationFile, each.expiry);
    }
}

TEST_F(LevelPictures, AKeyAnAddressAndAMetadataAreMadeOnceFromTheTemplates) {
    SetNow(DateTime(2029, 6, 29, 12));
    Start();
    const ModelLevel level = Level("2029_06_01");
    const std::string month = level.GetComponent<ComponentConfigLevelChunk>().ChunkDateId;
    ContainerConfigTextureLevel config;
    // The provider reads config through a reference on each request, so the edits below reach the
    // builder without its being made again.
    ProviderValueExpr<ContainerConfigTextureLevel> provider{[&] { return config; }};
    SerializerJson serializer;
    BuilderModelTextureLevel builder{provider, serializer};

    const ModelTextureSource source = builder.BuildModelTextureSource(level, "Low", {});
    EXPECT_EQ(source.Key(), "2029_06_01_Low");
    EXPECT_EQ(source.Metadata(), R"({"l":"2029_06_01"})");
    // The failure is not remembered: the same source gives its path as soon as a template for the
    // daily type exists.
    EXPECT_THROW(source.Path(), std::invalid_argument) << "no template for its type yet";
    // The arguments are the month of the chunk, the level id and the quality, in that order.
    config.configs[std::string(KeyLevelType::Daily)] = {"http://host/{0}/{1}/{2}.jpg"};
    EXPECT_EQ(source.Path(), "http://host/" + month + "/2029_06_01/Low.jpg");

    // Each level and quality keeps what it was given first; a key asked for alone is made afresh.
    config.configs[std::string(KeyLevelType::Daily)] = {"http://other/{1}"};
    config.keyTextureTemplate = "{1}-{0}";
    const ModelTextureSource again = builder.BuildModelTextureSource(level, "Low", {});
    EXPECT_EQ(again.Path(), source.Path());
    EXPECT_EQ(again.Key(), "2029_06_01_Low");
    // For keys {0} is the level and {1} the quality, so "{1}-{0}" puts QHD first. QHD has not been
    // built before, but it is the direct request that bypasses what is remembered.
    EXPECT_EQ(builder.GetKeyTextureLevel(level, "QHD"), "QHD-2029_06_01");

    EXPECT_EQ(builder.ParseTextureMetadata(R"({"l":"surf"})").levelId, "surf");
    // Metadata that does not parse gives an empty level id and an entry in the log, not an
    // exception.
    EXPECT_EQ(builder.ParseTextureMetadata("{not json").levelId, "");
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
}

TEST_F(LevelPictures, StayOnTheDeviceWhileTheirPuzzleNeedsThem) {
    Start();
    // A PreviewGame load asks for no file of its own, so the QHD file found after the relaunch is
    // not explained by this usage alone.
    ASSERT_TRUE(Loads("marigold", "QHD", "PreviewGame"));
    Block("marigold");
    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .progress = 0.4f});
    // The relaunch weighs the blocks against the saved progress. An unfinished puzzle holds both
    // qualities, a completed one holds Low alone, and a level that no longer exists holds none.
    Start();
    EXPECT_THAT(Blocked(), UnorderedElementsAre("marigold_QHD", "marigold_Low"));
    // With the content pack failing, the QHD picture can load only from what was already kept.
    game.Resolve<ContentPack>().behaviour = ContentPack::Behaviour::Fail;
    EXPECT_TRUE(Loads("marigold", "QHD", "Game"));

    Progress().SetStateProgress("marigold", {.cuttingId = Cutting(36), .everCompleted = true});
    Start();
    EXPECT_THAT(Blocked(), UnorderedElementsAre("marigold_Low"));

    // A level is gone once no chunk has it, the built-in one too: a later version of the game dropped it.
    game.assetFolder = game.dataFolder / "assets";
    std::filesystem::create_directories(game.assetFolder / "ChunksRegular");
    // The bundled chunk and the cached one are both emptied, because either of them could still
    // supply the level.
    WriteFile(game.assetFolder / "ChunksRegular/levels_chunk_04_24.json", R"({"levels": []})");
    WriteFile(game.dataFolder / "cache/levels/chunks/regular/04_24.json", R"({"levels": []})");
    Start();
    EXPECT_THAT(Blocked(), IsEmpty());
}

TEST_F(LevelPictures, ALaunchDeletesThoseOfEitherQualityThatExpiredUnblocked) {
    Start();
    auto& states = game.Resolve<IServiceTextureStateFile>();
    for (const char* quality : {"QHD", "Low"}) {
        // Written with no lifetime, as a use that keeps no file writes them.
        states.SetStateFile(fmt::format("gone_{}", quality), {.quality = quality});
        // The content is not a real picture: the launch has to decide by the record and its
        // lifetime, without decoding the file.
        WriteFile(game.dataFolder / fmt::format("cache/cache_textures/gone_{}.jpg", quality), "bytes");
    }
    // Makes sure that the files were there while the game ran, so that their absence afterwards is
    // the work of the launch.
    ASSERT_THAT(OnDevice(), Contains("gone_QHD"));
    Start();
    EXPECT_THAT(OnDevice(), Not(Contains(StartsWith("gone_"))));
    // The record has to go along with the file. The service is resolved again because states
    // belongs to the launch before.
    EXPECT_THAT(game.Resolve<IServiceTextureStateFile>().GetAllTextures(),
                Not(Contains(StartsWith("gone_"))));
}

TEST_F(LevelPictures, MemoryKeepsTheRecentOnesOfTheSceneUntilAWindowHasShownOrHidden) {
    Start();
    game.WaitVisible("WindowScreenMain/button_settings");
    game.Seconds(3);  // until the start-up's own windows have come and gone
    auto& textures = game.Resolve<IServiceLoadTextureLevel>();
    const auto shown = game.Await(textures.LoadTexture({Level("marigold"), "Low", "Game"}, {}, this));
    const auto loose = game.Await(textures.LoadTexture({Level("raindrops"), "Low", "Game"}, {}, this));
    const auto large = game.Await(textures.LoadTexture({Level("surf"), "QHD", "Game"}, {}, this));
    // From here on the fixture holds shown alone. The other two may be dropped, but must survive
    // until a window opens.
    loose->RemoveBlock(this);
    large->RemoveBlock(this);
    // If a card of the main window held one of these pictures, it would stay in memory for that
    // reason and the checks below would prove nothing, so the test stops.
    ASSERT_FALSE(loose->Blocked() || large->Blocked()) << "a card shows one of them";

    // The main scene's limits keep a few large pictures and many small ones that nobody shows.
    game.Seconds(1.5);
    EXPECT_FALSE(loose->IsEmpty() || large->IsEmpty());

    game.Tap("WindowScreenMain/button_settings");
    game.WaitWindow(KeyWindow::WindowScreenSettings);
    // Opening the settings window clears both unheld pictures and spares the held one.
    EXPECT_TRUE(loose->IsEmpty() && large->IsEmpty());
    EXPECT_FALSE(shown->IsEmpty());

    // The block is removed while the window is open, so it is the closing of that window that must
    // clear the picture.
    shown->RemoveBlock(this);
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenSettings);
    EXPECT_TRUE(shown->IsEmpty());
}

TEST_F(LevelPictures, AnyStaticHostCanServeThemAndABadOneIsFetchedAgain) {
    Start();
    LoopbackServer server;
    const std::string jpeg = ReadFile(Assets::FindFile("content/pictures/surf_Low", ".jpg").value());
    server.Route("/chunks/daily/06_24.json",
                 {.body = R"({"version": 2, "levels": [{"id": "2024_06_15", "tags": ["own"]}]})"});
    // The replies are given in turn: a web page, half a picture and the whole one. Two attempts
    // must therefore be rejected before the third can succeed.
    server.Script("/06_24/2024_06_15_Low.jpg",
                  {{.body = "<html>"}, {.body = jpeg.substr(0, jpeg.size() / 2)}, {.body = jpeg}});
    // Here {0} is the month of the chunk, so 06_24 asks for /chunks/daily/06_24.json. Version 2 is
    // the one announced in the body above.
    game.SetRemote(KeyRemoteConfig::VqLevelsChunkDailySettings, "{template_path_chunk_remote: '" +
                                                                    server.Url("/chunks/daily/{0}.json") +
                                                                    "', versions_chunks: {daily_06_24: 2}}");
    // This text is joined and not formatted, so the braces stay as they are. For today's level the
    // template gives /06_24/2024_06_15_Low.jpg, the address scripted above.
    game.SetRemote(KeyRemoteConfig::VqTextureLevel,
                   "{configs: {daily: {url_image_template: '" + server.Url("/{0}/{1}_{2}.jpg") + "'}}}");
    game.Restart();
    server.Attach();
    game.WaitProjectInitialized();

    const ModelLevel today = game.Resolve<IServiceLevelsDaily>().GetLevelToday();
    // The tag appears in the chunk served here, which shows that the level came from this host.
    EXPECT_THAT(today.GetComponent<ComponentConfigLevelTags>().Tags, UnorderedElementsAre("own"));
    EXPECT_TRUE(Loads(today.id, "Low", "Game"));
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
    // The file must match the full picture byte for byte, so neither the page nor the half picture
    // may have been left in the cache.
    EXPECT_TRUE(TryReadFile(game.dataFolder / "cache/cache_textures/2024_06_15_Low.jpg") == jpeg);
}

TEST_F(LevelPictures, ARemoteValueThatTheGameCannotUseIsRefusedAndTheLastGoodOneHolds) {
    // 365 is the highest number of days shown to be accepted, as the list below has 366 refused.
    const char* good = "{keyTextureTemplate: 'level_{0}_{1}', daysTextureCacheFile: 365}";
    game.SetRemote(KeyRemoteConfig::VqTextureLevel, good);
    Start();
    const ModelLevel today = game.Resolve<IServiceLevelsDaily>().GetLevelToday();
    // Resolves the builder at each call, since every pass of the loop relaunches the game.
    const auto key = [&] {
        return game.Resolve<IBuilderModelTextureLevel>().GetKeyTextureLevel(today, "Low");
    };
    ASSERT_EQ(key(), "level_" + today.id + "_Low");

    // A key must contain both the level and the quality: 'level_{0}' would give Low and QHD the
    // same file. It must also stay a plain relative name on one line. An address needs a known
    // scheme, closed braces and placeholders that exist, and the days must lie between 0 and 365.
    const std::pair<std::string_view, const char*> refused[] = {
        {KeyRemoteConfig::VqTextureLevel, "{keyTextureTemplate: '{0}_{5}'}"},
        {KeyRemoteConfig::VqTextureLevel, "{keyTextureTemplate: ''}"},
        {KeyRemoteConfig::VqTextureLevel, "{keyTextureTemplate: '../x_{0}_{1}'}"},
        {KeyRemoteConfig::VqTextureLevel, "{keyTextureTemplate: '/abs_{0}_{1}'}"},
        {KeyRemoteConfig::VqTextureLevel, "{keyTextureTemplate: \"{0}\\n{1}\"}"},
        {KeyRemoteConfig::VqTextureLevel, "{keyTextureTemplate: 'pic'}"},
        {KeyRemoteConfig::VqTextureLevel, "{keyTextureTemplate: 'level_{0}'}"},
        {KeyRemoteConfig::VqTextureLevel,
         "{configs: {regular: {url_image_template: 'content://pictures/{9}.jpg'}}}"},
        {KeyRemoteConfig::VqTextureLevel, "{configs: {daily: {url_image_template: 'content://{1'}}}"},
        {KeyRemoteConfig::VqTextureLevel, "{configs: {daily: {url_image_template: 'nosuch://{0}/{1}/{2}'}}}"},
        {KeyRemoteConfig::VqTextureLevel,
         "{configs: {daily: {url_image_template: 'file:///home/{0}/{1}/{2}.jpg'}}}"},
        {KeyRemoteConfig::VqTextureLevel, "{configs: {regular: {url_image_template: '{1}_{2}.jpg'}}}"},
        {KeyRemoteConfig::VqTextureLevel, "{daysTextureCacheFile: -1}"},
        {KeyRemoteConfig::VqTextureLevel, "{daysTextureCacheFile: 366}"},
        {KeyRemoteConfig::VqLevelsChunkDailySettings,
         "{template_path_chunk_remote: 'content://chunks/{0}{1}'}"},
    };
    for (const auto& [remoteKey, text] : refused) {
        // Restores the texture value after the pass before. For texture cases the next call
        // replaces it, but the last case uses another key, and a leftover bad value would add
        // errors to the exact two expected.
        game.SetRemote(KeyRemoteConfig::VqTextureLevel, good);
        game.SetRemote(remoteKey, text);
        Start();
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(fmt::format("Exception at remote config value {}", remoteKey), testing::_))
            << text;
        // The prefix "level_" comes from the good value and not from the built-in template, so it
        // proves which one is in force.
        EXPECT_EQ(key(), "level_" + today.id + "_Low");
        EXPECT_TRUE(Loads(today.id, "Low", "Game")) << text;
    }
}

TEST_F(LevelPictures, APictureThatCannotBeFetchedIsNoErrorWhileItIsTriedAgain) {
    // No address to fetch from is refused on arrival, so that the built-in one holds; an unreachable host is
    // the network's doing.
    for (const char* url : {"", "http://127.0.0.1:9/{1}_{2}.jpg"}) {
        // Doubled braces become single ones and {0} is filled twice. The {1}_{2} inside the
        // address belongs to an argument, which is not parsed again, so it reaches the game
        // unchanged.
        game.SetRemote(KeyRemoteConfig::VqTextureLevel,
                       fmt::format("{{configs: {{regular: {{url_image_template: '{0}'}}, daily: "
                                   "{{url_image_template: '{0}'}}}}}}",
                                   url));
        Start();
        game.Seconds(3);
        std::vector<std::string> first = log.TakeErrors();
        // The first three seconds may log errors; the ten after them must be silent even though
        // fetching goes on.
        game.Seconds(10);
        EXPECT_THAT(log.TakeErrors(), IsEmpty()) << url;
        // Sorting puts equal messages side by side, so adjacent_find detects any repeated error.
        // It also fixes the order compared below, where the capital E comes before the small c.
        std::ranges::sort(first);
        EXPECT_EQ(std::ranges::adjacent_find(first), first.end()) << url;
        if (*url == '\0')
            EXPECT_THAT(first, ElementsAre("Exception at remote config value vq_texture_level",
                                           "configs: the regular levels have no picture address"));
    }
}

}  // namespace
}  // namespace jigsaw
