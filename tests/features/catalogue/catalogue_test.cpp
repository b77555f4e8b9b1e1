/*
 * Starts the game against a loopback server, a cache folder on disk and a clock the tests can set,
 * and checks which levels arrive from the cache, the built-in assets and the server. A served test
 * goes in a fixed order: Serve sets the remote record, Route gives the answers, StartServed
 * restarts the game, and only then are levels, log and cache files read. The data folder outlives
 * a restart, so what one start caches decides what the next one asks for. One test does without a
 * running catalogue and feeds ServiceConfigLevels from a hand-made loader and consumers.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/json.hpp"
#include "engine/scene/context.hpp"
#include "features/catalogue/chunks/chunk_sources.hpp"
#include "features/catalogue/chunks/parser_config_levels.hpp"
#include "features/catalogue/chunks/service_config_levels.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"
#include "features/catalogue/tags/provider_categories.hpp"
#include "features/catalogue/tags/service_levels_tags.hpp"
#include "remote_config/key_remote_config.hpp"
#include "remote_config/remote_value_json.hpp"
#include "remote_config/service_remote_config.hpp"
#include "support/file_faults.hpp"
#include "support/levels_test.hpp"
#include "support/loopback_server.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using Reply = LoopbackServer::Reply;

// The date is day-month-year, so harbour opens on 2 April 2024. Tests also compare the cached file
// with this exact text, so a change of spacing here matters as much as a change of content.
constexpr auto VersionTwo = R"({"version": 2, "levels": [{"id": "harbour", "date_open": "02-04-24"}]})";

// Keeps one server for the length of a test while the game is quit and started around it. Serve
// must come before Route and StartServed, which use the server without asking whether it exists.
class Catalogue : public LevelsTest {
protected:
    /// Makes the server, which needs a running engine, and leaves the game stopped.
    void Serve(const std::string& versions) {
        // A second Serve in the same test keeps the server, its address and its routes, and
        // changes only the remote record.
        if (!server) {
            game.Start();
            server.emplace();
        }
        game.Quit();
        // The {0} stays in the template for the catalogue to fill with the month, so that April
        // 2024 is asked for as /04_24.json. The versions text is pasted in unquoted and so must be
        // a whole object, such as {regular_04_24: 2}.
        game.SetRemote(KeyRemoteConfig::VqLevelsChunkSettings, "{template_path_chunk_remote: '" +
                                                                   server->Url("/{0}.json") +
                                                                   "', versions_chunks: " + versions + "}");
    }

    // Attaching comes after Start but before the wait, because the chunks are asked for while the
    // project initializes. The frames at the end let the worker finish its cache writes, so a test
    // may read the files straight away.
    void StartServed() {
        game.Quit();
        game.Start();
        server->Attach();
        game.WaitProjectInitialized();
        game.Frames();
    }

    // Gives no value when the month has no file, which callers turn into empty text with value_or
    // before matching.
    std::optional<std::string> Cached(const std::string& month) {
        return TryReadFile(game.dataFolder / "cache/levels/chunks/regular" / (month + ".json"));
    }

    // Copies the ids out, because LevelsInChunk is a live range whose content changes with a later
    // update.
    std::vector<std::string> InChunk(std::string_view chunkId) {
        const LevelsInChunk levels = game.Resolve<IServiceConfigLevels>().GetLevelsInChunk(chunkId);
        return {levels.begin(), levels.end()};
    }

    int IndexOf(std::string_view id) { return Level(id).GetComponent<ComponentConfigLevelIndex>().Index; }

    /// The regular levels that ship with the game, all in April.
    static Json BuiltInLevels() {
        return Json::Parse(Assets::Text("ChunksRegular/levels_chunk_04_24")).At("levels");
    }
    static std::size_t BuiltInCount() { return BuiltInLevels().Items().size(); }
    // Gives the position in the shipped list, counted from 0. An id that is not in the list gives
    // the length of the list, not -1.
    static int IndexOfBuiltIn(std::string_view id) {
        const Json levels = BuiltInLevels();
        const auto& items = levels.Items();
        const auto found =
            std::ranges::find_if(items, [&](const Json& level) { return level.At("id").AsString() == id; });
        return static_cast<int>(found - items.begin());
    }

    // Empty until the first Serve, since a server cannot be made before an engine runs.
    std::optional<LoopbackServer> server;
};

/// Answers the chunks of each level type in turn, whatever was asked.
struct ChunksInTurn final : IServiceLoadChunksRequested, Owner {
    // Never waits for anything, so an update that uses it can complete within the call. The
    // vector's at throws when there are more calls than prepared answers.
    Task<std::vector<SharedChunk>> LoadRequestedChunks(ChunkRequests, OptionsLoadConfigLevels) override {
        co_return byCall.at(calls++);
    }
    std::vector<std::vector<SharedChunk>> byCall;
    std::size_t calls = 0;
};

// A sequence that ends at once: each walk takes a new Next function, and its first answer is an
// empty optional, which means there is no further request.
struct NoRequests final : IProviderChunksRequests {
    ChunkRequests GetRequestedChunks() const override {
        return ChunkRequests(
            [] { return ChunkRequests::Next([] { return std::optional<RequestChunk>(); }); });
    }
};

/// Notes every level it gets, and refuses the one named.
struct ConsumerNoting final : IConsumerConfigLevel {
    // The default empty name matches no level that has an id, so such a consumer takes everything.
    explicit ConsumerNoting(std::string refused = {}) : refused(std::move(refused)) {}
    void OnReceivedConfig(const std::shared_ptr<IConfigLevel>& configLevel) override {
        // Throws before the id is noted, so a refused level never shows up in ids.
        if (configLevel->Id() == refused) throw std::runtime_error("cannot take " + refused);
        ids.push_back(configLevel->Id());
    }
    std::string refused;
    std::vector<std::string> ids;
};

SharedChunk ChunkOf(std::initializer_list<std::string> ids) {
    auto chunk = std::make_shared<ModelChunk>();
    for (const std::string& id : ids) chunk->Configs.push_back(std::make_shared<ConfigLevel>(id));
    return chunk;
}

using CatalogueConsumers = RuntimeTest;

// One consumer failing on one level costs only that level, and only to that consumer.
TEST_F(CatalogueConsumers, AConsumerThatThrowsOnALevelIsToldAndEveryOtherLevelStillArrives) {
    ChunksInTurn loader;
    // One entry for each of the two providers below: the first call brings two chunks, the second
    // brings one. Level b stands in the middle of the first chunk, so c tests the next chunk and d
    // the next level type after the throw.
    loader.byCall = {{ChunkOf({"a", "b"}), ChunkOf({"c"})}, {ChunkOf({"d"})}};
    ContainerChunksReceived received;
    NoRequests regular, daily;
    ConsumerNoting refusing("b"), taking;
    ServiceConfigLevels levels({&refusing, &taking}, loader, received, {&regular, &daily});
    bool updated = false;
    const Subscription watching = levels.OnUpdatedConfig.Subscribe([&] { updated = true; });

    // Checked without running a frame, as nothing in this loader suspends.
    EXPECT_TRUE(levels.TryUpdateConfigLevels({}).IsCompleted());
    EXPECT_THAT(refusing.ids, ElementsAre("a", "c", "d"));
    EXPECT_THAT(taking.ids, ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("cannot take b")));
    // The update is announced even though one consumer threw on the way.
    EXPECT_TRUE(updated);
}

TEST_F(Catalogue, AFreshProfileHasTheBuiltInLevelsAndEveryCategoryHasSome) {
    Start();
    EXPECT_TRUE(Level("marigold").IsOfType(KeyLevelType::Regular));
    EXPECT_TRUE(Level("no_such_level").IsEmpty());
    // The id is the date as year_month_day, so this relies on the test clock standing at 15 June
    // 2024. The same clock makes April, May and June the months that are asked for in the tests
    // below.
    EXPECT_EQ(game.Resolve<IServiceLevelsDaily>().GetLevelToday().id, "2024_06_15");
    // The copy is written by a worker, which the next frame waits for.
    game.Frames();
    EXPECT_THAT(Cached("04_24").value_or(""), HasSubstr("marigold"));

    const auto& tags = game.Resolve<IServiceLevelsTags>();
    const auto& categories = game.Resolve<IProviderCategories>();
    std::vector<std::string> offered;
    categories.ProvideTags(offered);
    for (const std::string& tag : offered) EXPECT_THAT(tags.GetLevelsIdsByTag(tag), Not(IsEmpty())) << tag;
    EXPECT_THAT(tags.GetLevelsIdsByTag("flowers"), Contains("marigold").Times(1));
    EXPECT_THAT(tags.GetLevelsIdsByTag("unheard_of"), IsEmpty());
    EXPECT_TRUE(categories.ExistsCategory("flowers"));
    // Category names are compared with their case.
    EXPECT_FALSE(categories.ExistsCategory("Flowers"));
}

TEST_F(Catalogue, ACategoryDroppedByANewRemoteRecordIsNoLongerOne) {
    game.SetRemote(KeyRemoteConfig::VqScreenCategoriesSettings, "{categories: [art, food, art]}");
    Start();
    auto& categories = game.Resolve<IProviderCategories>();
    // The stale entry shows that ProvideTags replaces what the vector held and does not append to
    // it. The repeated art in the record is passed on as it is, in order.
    std::vector<std::string> tags{"stale"};
    categories.ProvideTags(tags);
    EXPECT_THAT(tags, ElementsAre("art", "food", "art"));
    EXPECT_TRUE(categories.ExistsCategory("art"));

    int updates = 0;
    const Subscription counting = categories.OnUpdated.Subscribe([&] { ++updates; });
    auto* value = game.Resolve<IServiceRemoteConfig>()
                      .GetValue<RemoteConfigValueSerializableJson<ConfigCategoriesTags>>(
                          KeyRemoteConfig::VqScreenCategoriesSettings);
    ASSERT_NE(value, nullptr);
    // Replaces the record while the game runs. The categories follow within this call, as the
    // counter is read with no frame in between.
    EXPECT_TRUE(value->ValidateUpdate(R"({"categories": ["food"]})"));
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(categories.ExistsCategory("art"));
    EXPECT_TRUE(categories.ExistsCategory("food"));
}

TEST_F(Catalogue, ARaisedVersionIsDownloadedOnceAndOutlastsTheServer) {
    Serve("{regular_04_24: 2}");
    server->Route("/04_24.json", {.body = VersionTwo});
    const auto takeRequests = [this] {
        std::vector<std::string> targets;
        // The exchange empties the server's list, so each call gives just the requests made since
        // the last one.
        for (const auto& request : std::exchange(server->requests, {})) targets.push_back(request.target);
        return targets;
    };

    StartServed();
    // April ships with the game, yet it is asked for because the record wants version 2. May and
    // June are asked for as well, although the record does not name them.
    EXPECT_THAT(takeRequests(), ElementsAre("/04_24.json", "/05_24.json", "/06_24.json"));
    EXPECT_EQ(Level("harbour").DateTimeVisible(), DateTime(2024, 4, 2));

    StartServed();
    // April's version 2 now comes from the cache, so it is not asked for. May and June have no
    // route and brought nothing to keep, so they are asked for again.
    EXPECT_THAT(takeRequests(), ElementsAre("/05_24.json", "/06_24.json"));

    server->Stop();
    Start();
    // The built-in levels that the download leaves out follow its own.
    const std::vector<std::string> levels = InChunk("regular_04_24");
    ASSERT_EQ(levels.size(), 1 + BuiltInCount());
    EXPECT_EQ(levels[0], "harbour");
    EXPECT_THAT(levels, Contains("marigold").Times(1));
}

TEST_F(Catalogue, ASlowServerHoldsTheStartForFiveSecondsAndItsLevelsStillArrive) {
    Serve("{regular_04_24: 2}");
    // The 8 seconds must stay above the 5 that a start waits, or harbour would already be there
    // when the start ends.
    server->Route("/04_24.json", {.body = VersionTwo, .delaySeconds = 8});
    const std::int64_t before = game.clock.MonotonicTicks();
    StartServed();
    EXPECT_NEAR(TimeSpan(game.clock.MonotonicTicks() - before).TotalSeconds(), 5, 0.5);
    EXPECT_FALSE(Level("marigold").IsEmpty());
    EXPECT_TRUE(Level("harbour").IsEmpty());

    bool updated = false;
    const Subscription watching =
        game.Resolve<IServiceConfigLevels>().OnUpdatedConfig.Subscribe([&] { updated = true; });
    // The download is not dropped when the start stops waiting for it. It arrives some 3 seconds
    // later and is announced like any other update.
    game.WaitUntil([&] { return updated; });
    EXPECT_FALSE(Level("harbour").IsEmpty());
}

TEST_F(Catalogue, EachLevelTypeAsksForItsMonthsFromItsFirstAsTheClockReadsWhenTheRequestsAreWalked) {
    SetNow(DateTime(2025, 6, 15, 12));
    // The two versions lie on either side of the default: 0 is to be lifted, 900 is to be kept.
    Serve("{regular_04_24: 0, regular_06_24: 900}");
    game.SetRemote(KeyRemoteConfig::VqLevelsChunkDailySettings,
                   "{template_path_chunk_remote: '', version_default: 0, versions_chunks: {}}");
    StartServed();
    const std::vector<IProviderChunksRequests*> providers =
        ProjectContainer().ResolveAll<IProviderChunksRequests>();
    // The order matters below: the regular provider comes first and the daily one second.
    ASSERT_EQ(providers.size(), 2u);
    const ChunkRequests regular = providers[0]->GetRequestedChunks();
    const ChunkRequests daily = providers[1]->GetRequestedChunks();
    const auto walk = [](const ChunkRequests& requests) {
        return std::vector(requests.begin(), requests.end());
    };

    const std::vector<RequestChunk> regularInJune = walk(regular);
    // April 2024 to June 2025 with both ends counted: 9 months of 2024 and 6 of 2025 make 15, with
    // the indices 0 to 14.
    ASSERT_EQ(regularInJune.size(), 15u);
    const RequestChunk& first = regularInJune.front();
    EXPECT_EQ(first.ChunkId, "regular_04_24");
    EXPECT_EQ(first.ChunkDateId, "04_24");
    EXPECT_EQ(first.Index, 0);
    EXPECT_EQ(first.DateTime, DateTime(2024, 4, 1));
    EXPECT_EQ(first.GetPath(KeyChunkPath::Server), server->Url("/04_24.json"));
    EXPECT_EQ(first.GetPath(KeyChunkPath::Resources), "ChunksRegular/levels_chunk_04_24");
    EXPECT_EQ(first.GetPath(KeyChunkPath::File),
              (game.dataFolder / "cache/levels/chunks/regular/04_24.json").string());
    EXPECT_EQ(regularInJune.back().ChunkId, "regular_06_25");
    EXPECT_EQ(regularInJune.back().Index, 14);
    // A version below the default is lifted to it; one above holds for its own chunk.
    const int byDefault = first.VersionDefault;
    // If the default ever reached 900, June's version would no longer stand above it and the list
    // below would prove nothing.
    ASSERT_LT(byDefault, 900);
    std::vector<int> versions;
    // The first four months are April to July 2024. April's 0 becomes the default, May and July
    // have no entry and get the default, and June keeps 900.
    for (const RequestChunk& request : std::vector(regularInJune.begin(), regularInJune.begin() + 4))
        versions.push_back(request.VersionRequested);
    EXPECT_THAT(versions, ElementsAre(byDefault, byDefault, 900, byDefault));

    const std::vector<RequestChunk> dailyInJune = walk(daily);
    // Daily levels begin in June 2024 and run one month past the clock, to July 2025: 7 months and
    // 7 months make 14.
    ASSERT_EQ(dailyInJune.size(), 14u);
    EXPECT_EQ(dailyInJune.front().ChunkId, "daily_06_24");
    EXPECT_EQ(dailyInJune.back().ChunkId, "daily_07_25");
    // An empty template gives an empty server path, not a bare month name.
    EXPECT_EQ(dailyInJune.back().GetPath(KeyChunkPath::Server), "");

    // The same sequences, walked again later, read the clock of then: the daily months cross the year.
    SetNow(DateTime(2025, 12, 15, 12));
    EXPECT_EQ(walk(regular).back().ChunkId, "regular_12_25");
    EXPECT_EQ(walk(daily).back().ChunkId, "daily_01_26");

    // Before the first month, only the first month.
    SetNow(DateTime(2024, 3, 15, 12));
    const std::vector<RequestChunk> early = walk(regular);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].ChunkId, "regular_04_24");
    // One month past April 2024 is May, still before the first daily month, so the sequence holds
    // June alone.
    SetNow(DateTime(2024, 4, 15, 12));
    const std::vector<RequestChunk> april = walk(daily);
    ASSERT_EQ(april.size(), 1u);
    EXPECT_EQ(april[0].ChunkId, "daily_06_24");
}

TEST_F(Catalogue, TheLevelsOfAChunkAndTheReceivedChunksAskedBeforeAnUpdateShowWhatItBrought) {
    Serve("{regular_05_24: 2}");
    // The delay keeps May out of the start, so both ranges can be taken before its chunk arrives.
    // Harbour belongs to May because May's chunk lists it, although its own date is in April.
    server->Route("/05_24.json", {.body = VersionTwo, .delaySeconds = 8});
    StartServed();
    auto& configLevels = game.Resolve<IServiceConfigLevels>();
    // Both ranges are taken once, here, and walked again after the update. They read the service's
    // present state at each walk, so they must not be turned into vectors at this point.
    const LevelsInChunk inMay = configLevels.GetLevelsInChunk("regular_05_24");
    const ReceivedChunks received = configLevels.GetReceivedChunks();
    const auto ids = [](const auto& range) { return std::vector<std::string>(range.begin(), range.end()); };
    const auto chunkIds = [&] {
        std::vector<std::string> chunkIds;
        for (const SharedChunk& chunk : received) chunkIds.push_back(chunk->IdChunk);
        return chunkIds;
    };
    EXPECT_TRUE(inMay.empty());
    EXPECT_THAT(chunkIds(), AllOf(Contains("regular_04_24"), Not(Contains("regular_05_24"))));

    bool updated = false;
    const Subscription watching = configLevels.OnUpdatedConfig.Subscribe([&] { updated = true; });
    game.WaitUntil([&] { return updated; });
    EXPECT_THAT(ids(inMay), ElementsAre("harbour"));
    EXPECT_THAT(chunkIds(), Contains("regular_05_24"));
}

// A download that fails answers no text in silence; one that comes but holds no level list is told.
TEST_F(Catalogue, ABadAnswerCostsNoCachedLevelAndOnlyOneThatCameIsLogged) {
    Serve("{}");
    server->Route("/05_24.json", {.body = VersionTwo});
    // This start puts version 2 of May in the cache, which every bad answer below must leave in
    // place.
    StartServed();

    // Wanting version 3 makes the cached version 2 too old, so each start in the loop turns to the
    // server again.
    Serve("{regular_05_24: 3}");
    // The flag says whether a warning is expected. The 100,000 brackets nest that deep and would
    // exhaust the stack of a parser that recursed without a bound. The cut-off answer and the one
    // with code 500 carry readable JSON, so it is the failed transfer or the code that rules them
    // out, not the body.
    const std::pair<Reply, bool> badReplies[] = {
        {{.body = "<html>Please sign in</html>"}, true},
        {{.body = R"({"error": "quota"})"}, true},
        {{.body = R"({"version": 3, "levels": [{"id": "har)"}, true},
        {{.body = std::string(100'000, '[')}, true},
        {{.body = ""}, false},
        {{.body = VersionTwo, .manner = Reply::Manner::CutOff}, false},
        {{.code = 500, .body = R"({"version": 3, "levels": []})"}, false},
        {{.code = 404, .body = "<html>Not found</html>"}, false},
    };
    for (const auto& [reply, told] : badReplies) {
        // Only the start of the body is traced, to keep the 100,000 brackets out of the output.
        SCOPED_TRACE(reply.body.substr(0, 40));
        // Warnings gather over the whole loop, so each round compares with the count from before
        // its own start.
        const std::size_t warnings = log.Texts(LogLevel::Warning).size();
        server->Route("/05_24.json", reply);
        StartServed();
        log.TakeErrors();
        if (told) {
            EXPECT_GT(log.Texts(LogLevel::Warning).size(), warnings);
        } else {
            EXPECT_EQ(log.Texts(LogLevel::Warning).size(), warnings);
        }
        EXPECT_FALSE(Level("harbour").IsEmpty());
        // The cached text is unchanged to the byte, still at version 2, which is also what makes
        // the next round ask again.
        EXPECT_EQ(Cached("05_24"), VersionTwo);
    }
}

TEST_F(Catalogue, UnusableEntriesAreSkippedAndTheOthersKeepTheirIndices) {
    const std::filesystem::path folder = game.dataFolder / "cache/levels/chunks/regular";
    // Six entries, of which null, the missing id, the empty id and ../saves are unusable. That
    // leaves positions 0 and 5. There is no 31 February, but this costs first only its date, and
    // null tags cost sixth nothing.
    WriteFile(folder / "04_24.json", R"({"levels": [
        {"id": "first", "date_open": "31-02-24"}, null, {"tags": ["art"]}, {"id": ""}, {"id": "../saves"},
        {"id": "sixth", "tags": null, "date_open": "15-04-24"}]})");
    // None of these dates can be read: one has a leading space, one is empty, one is a number and
    // one is null. They add no line to the log.
    WriteFile(folder / "06_24.json", R"({"levels": [{"id": "later", "date_open": " 15-06-24"},
        {"id": "blank", "date_open": ""}, {"id": "number", "date_open": 5}, {"id": "none", "date_open": null}]})");
    Start();

    EXPECT_THAT(log.TakeErrors(), ElementsAre("4 levels of the chunk regular_04_24 have no usable id"))
        << "a date_open that names no day is no fault";
    const std::vector<std::string> levels = InChunk("regular_04_24");
    ASSERT_EQ(levels.size(), 2 + BuiltInCount()) << "a cached chunk drops no built-in level";
    EXPECT_THAT(std::vector(levels.begin(), levels.begin() + 2), ElementsAre("first", "sixth"));
    EXPECT_EQ(IndexOf("sixth"), 5);
    // The built-in levels are counted on after all six cached entries, the skipped ones included.
    EXPECT_EQ(IndexOf("marigold"), 6 + IndexOfBuiltIn("marigold"));
    // The count runs on from month to month: 6 cached entries, then April's built-in levels, then
    // nothing from May, so June starts here.
    EXPECT_EQ(IndexOf("later"), 6 + static_cast<int>(BuiltInCount()));
    EXPECT_EQ(Level("first").DateTimeVisible(), DateTime::MinValue);
    EXPECT_EQ(Level("later").DateTimeVisible(), DateTime::MinValue);
}

TEST_F(Catalogue, AChunkWhoseVersionIsNoWholeNumberInRangeIsRefusedWithItsText) {
    const std::filesystem::path cached = game.dataFolder / "cache/levels/chunks/regular/05_24.json";
    // A negative number, a string, a fraction, and a whole number too large for an int.
    for (const char* version : {"-1", "\"2\"", "1.5", "1e12"}) {
        SCOPED_TRACE(version);
        // Doubled braces stand for single ones in the format text, so just the one {} is filled.
        WriteFile(cached, fmt::format(R"({{"version": {}, "levels": [{{"id": "harbour"}}]}})", version));
        Start();
        const std::vector<std::string> errors = log.TakeErrors();
        // A refusal logs two errors in this order: the text that was refused, then the reason,
        // which opens with the name of the field.
        EXPECT_THAT(
            errors,
            ElementsAre(
                fmt::format(R"(Exception at {{"version": {}, "levels": [{{"id": "harbour"}}]}})", version),
                StartsWith("version: ")));
        EXPECT_TRUE(Level("harbour").IsEmpty()) << "the next source is asked, and has none";
    }
    // The same chunk with a plain version 1 is accepted, so it was the version alone that had it
    // refused.
    WriteFile(cached, R"({"version": 1, "levels": [{"id": "harbour"}]})");
    Start();
    EXPECT_FALSE(Level("harbour").IsEmpty());
}

TEST_F(Catalogue, ADamagedCacheFileIsRefusedOnceAndABrokenTemplateLeavesTheBuiltInLevels) {
    // Each chunk is asked for twice in a start: from the machine, and then from the server too.
    const std::filesystem::path chunks = game.dataFolder / "cache/levels/chunks";
    WriteFile(chunks / "regular/04_24.json", "{\"levels\": [");
    WriteFile(chunks / "daily/06_24.json", "{\"levels\": [");
    // The unclosed brace makes a template that cannot be filled in, so no chunk can come from the
    // server in this test.
    game.SetRemote(KeyRemoteConfig::VqLevelsChunkSettings, "{template_path_chunk_remote: 'http://host/{'}");
    Start();
    const std::vector<std::string> errors = log.TakeErrors();
    // Two damaged chunks, each asked for twice, could give four lines. There are two, because a
    // refused file is not read and reported again.
    EXPECT_THAT(errors, Contains("Exception at {\"levels\": [").Times(2)) << "once for each chunk";
    EXPECT_FALSE(Level("marigold").IsEmpty());
    game.Frames();
    EXPECT_THAT(Cached("04_24").value_or(""), HasSubstr("marigold"));
    // This holds if the file was replaced and also if it is gone, since an empty optional differs
    // from any text.
    EXPECT_NE(TryReadFile(chunks / "daily/06_24.json"), "{\"levels\": [");
    Start();
    EXPECT_THAT(log.TakeErrors(), Not(Contains(StartsWith("Exception at {"))));
}

TEST_F(Catalogue, AChunksTemporaryFileIsGoneAfterTheStartWhetherAKillOrAFailedWriteLeftIt) {
    const std::filesystem::path chunks = game.dataFolder / "cache/levels/chunks/regular";
    // Half-written files of May and June, as a killed run would leave them, with no finished chunk
    // beside them.
    WriteFile(chunks / "05_24.json.tmp", "{\"lev");
    WriteFile(chunks / "06_24.json.tmp", "{\"lev");
    // April's built-in chunk is written to the cache at every start, and cannot replace a folder.
    std::filesystem::create_directories(chunks / "04_24.json/inside");
    Start();
    game.Frames();
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("04_24.json")));
    for (const auto& file : std::filesystem::recursive_directory_iterator(chunks))
        EXPECT_NE(file.path().extension(), ".tmp") << file.path();
}

TEST_F(Catalogue, AWriteThatFailsTakesItsTemporaryFileWithItBeforeAnyRead) {
    Start();
    game.Frames();
    // July is read at no start, so only the write itself can have taken its leftover away.
    const std::filesystem::path chunk = game.dataFolder / "cache/levels/chunks/regular/07_24.json";
    std::filesystem::create_directories(chunk / "inside");
    // Built by hand with just the file path, as this request goes straight to the storage and to
    // no other source.
    RequestChunk request{.LevelType = "regular", .ChunkId = "regular_07_24", .ChunkDateId = "07_24"};
    request.Paths[KeyChunkPath::File] = chunk.string();
    // The failed write does not throw out of the await. It ends up in the log, where the next
    // check looks for it.
    game.Await(game.Resolve<IStorageCacheChunks>().SaveConfig(request, VersionTwo));
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("07_24.json")));
    EXPECT_FALSE(std::filesystem::exists(chunk.string() + ".tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(chunk / "inside"));
}

TEST_F(Catalogue, ACacheWriteCutShortAtAnyStepLeavesTheCachedChunkWhole) {
    Start();
    game.Frames();
    const std::filesystem::path chunk = game.dataFolder / "cache/levels/chunks/regular/07_24.json";
    RequestChunk request{.LevelType = "regular", .ChunkId = "regular_07_24", .ChunkDateId = "07_24"};
    request.Paths[KeyChunkPath::File] = chunk.string();
    const std::string before = R"({"version": 1, "levels": [{"id": "harbour"}]})";
    ForEachFileFault([&](int step, BrokenDisk::Kind kind) {
        // Written anew each round, because an earlier round may have got as far as putting version
        // 2 in place.
        WriteFile(chunk, before);
        // Held in an optional so that the broken disk can be ended before the file is read back.
        // Whether it struck must be asked before the reset.
        std::optional<BrokenDisk> disk(std::in_place, step, kind);
        game.Await(game.Resolve<IStorageCacheChunks>().SaveConfig(request, VersionTwo));
        const bool struck = disk->HasStruck();
        disk.reset();
        log.TakeErrors();
        // Either text will do, as a step may fail before or after the new chunk takes the old
        // one's place. A mixture, a shortened text or a missing file will not.
        EXPECT_THAT(TryReadFile(chunk), testing::AnyOf(before, VersionTwo))
            << "step " << step << ", fault " << static_cast<int>(kind);
        return struck;
    });
}

TEST_F(Catalogue, ACachedChunkBeyondTheBoundsIsRefusedInOneLineAndTheBuiltInOneTakesItsPlace) {
    std::string manyLevels = R"({"levels": [)";
    // The <= is meant: it makes one level more than the bound, the smallest list that must be
    // refused.
    for (std::size_t i = 0; i <= IParserConfigLevels::MostLevels; ++i)
        manyLevels += fmt::format(R"({}{{"id": "l{}"}})", i ? "," : "", i);
    manyLevels += "]}";
    // The one tag is already as long as the whole chunk may be, so the JSON around it takes the
    // text over the bound while the list holds a single level.
    const std::string longText = R"({"levels": [{"id": "long", "tags": [")" +
                                 std::string(IParserConfigLevels::MostBytes, 'x') + R"("]}]})";
    const std::pair<const std::string*, const char*> cases[] = {
        {&manyLevels, "The chunk regular_04_24 holds more levels than a chunk may"},
        {&longText, "The chunk regular_04_24 is larger than a chunk may be"},
    };
    for (const auto& [text, line] : cases) {
        WriteFile(game.dataFolder / "cache/levels/chunks/regular/04_24.json", *text);
        Start();
        // Exactly one line, without the chunk's text, unlike the refusal of damaged JSON, which
        // repeats what it read.
        EXPECT_THAT(log.TakeErrors(), ElementsAre(line));
        EXPECT_EQ(InChunk("regular_04_24").size(), BuiltInCount());
        EXPECT_TRUE(Level("l0").IsEmpty());
        game.Frames();
        EXPECT_THAT(Cached("04_24").value_or(""), HasSubstr("marigold")) << "the built-in copy replaces it";
        // Ends the game before the next round writes its own text over the cached file.
        game.Quit();
    }
}

}  // namespace
}  // namespace jigsaw
