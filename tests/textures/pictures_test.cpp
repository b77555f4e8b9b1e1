/*
 * Runs the loading of pictures from request to cache, against a loopback server, a temporary data
 * folder and a manual clock. A request goes to the load service, which tries the sources it names
 * until one gives a picture; memory and the file cache then keep it, the latter with a record of
 * quality, block and expiry that the cleaners go by. Tests tell the ways apart by counting:
 * `server.requests` shows downloads, `attempts` the outcome events, and a relaunch empties memory
 * so that only the disk can answer without the server.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/destroy/service_destroy.hpp"
#include "app/time/provider_time.hpp"
#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/render/texture.hpp"
#include "engine/task/workers.hpp"
#include "support/file_faults.hpp"
#include "support/loopback_server.hpp"
#include "support/storage_test.hpp"
#include "textures/cache/clean_textures_file.hpp"
#include "textures/cache/clean_textures_ram.hpp"
#include "textures/cache/texture_cache_file.hpp"
#include "textures/cache/texture_cache_ram.hpp"
#include "textures/cache/texture_state_file.hpp"
#include "textures/graphics/factory_container_texture.hpp"
#include "textures/installer_files.hpp"
#include "textures/loading/container_load_texture.hpp"
#include "textures/loading/service_load_text_file.hpp"
#include "textures/loading/service_load_texture.hpp"
#include "textures/loading/service_load_texture_editor.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// Start() keeps this function and Restart() runs it again, so a relaunched container has the same
// bindings as the first.
void InstallPictures(Container& container) {
    container.Bind<ServiceDestroy>().As<IServiceDestroy>();
    container.Bind<ProviderTimeNative>().As<IProviderTime>();
    InstallerFiles::Install(container, Resource{}, nullptr);
    // Low alone gets a limit here, of two pictures; the test of the memory cleaning counts on it.
    container.Bind<ProviderConfigCleanTexturesRam>().As<IProviderConfigCleanTexturesRam>().WithArguments(
        ConfigCleanTexturesRam{{{"Low", 2}}});
    container.Bind<StrategyGetTexturesToCleanRamWithLimit>().As<IStrategyGetTexturesToCleanRam>();
    // The order matters to the file cleaning: High is gone through before Low, so a failure in
    // High leaves Low untouched.
    const std::vector<std::string> keysQualities{KeyTextureQuality::High, KeyTextureQuality::Low};
    container.Bind<ControllerCleanTexturesRamOnAddedToCache>().WithArguments(keysQualities);
    container.Bind<ControllerCleanTexturesFile>().WithArguments(keysQualities);
}

class Pictures : public StorageTest {
protected:
    Pictures() {
        server.fallback = [this](const auto&) { return LoopbackServer::Reply{.body = served}; };
        // Listen() resolves the event bus, so the container has to be started first.
        Start(InstallPictures);
        Listen();
    }

    void Listen() {
        auto& bus = Resolve<IEventBus>();
        bus.Register<EventTextureLoadSucceed>([this](auto&) { attempts.push_back("ok"); });
        bus.Register<EventTextureLoadFailed>([this](auto&) { attempts.push_back("failed"); });
    }

    // A restart replaces the runtime, so the server is attached anew. It replaces the event bus
    // too, so `attempts` records nothing afterwards unless Listen() is called again.
    void Relaunch() {
        Restart();
        server.Attach();
    }

    // The key also serves as the path on the server. The quality is Low whatever the key says, so
    // a test that wants High sets it afterwards. A negative `daysKept` gives a picture that has
    // already expired when it is stored.
    ModelTextureSource Source(const std::string& key, int daysKept = 1) {
        return {std::make_shared<ContainerMetadataTextureDefault>(server.Url("/" + key), key, "note"),
                KeyTextureQuality::Low,
                MakeKeysLoadFrom({"server", "cache"}),
                {true, DateTime::Now().AddDays(daysKept)}};
    }

    // Loads without an owner, so the picture comes back unheld and the memory cleaning may drop
    // it. Loader() is for tests in which a card has to hold it.
    SharedTexture Fetch(const ModelTextureSource& source) {
        return Await(Resolve<IServiceLoadTexture>().Load(source));
    }

    // Its Load() takes an owner, which holds the picture once it has come. The loader is built
    // from services of the current run and must not be used after a relaunch.
    ContainerLoadTextureRemote Loader(const std::string& key) {
        return {key, Source(key), Resolve<IServiceLoadTexture>(), Resolve<IServiceTextureStateFile>()};
    }

    std::vector<std::string> InMemory() {
        std::vector<std::string> keys;
        for (const auto& picture : Resolve<IServiceTextureCacheRam>().GetTexturesInCache()) {
            keys.push_back(picture->KeyTexture);
        }
        return keys;
    }

    // The name ends in .jpg whatever the content is: the pictures served here are PNG, and they
    // are still read back from such a file.
    static std::filesystem::path FileOf(const std::string& key) {
        return DataFolder() / "cache/cache_textures" / (key + ".jpg");
    }

    /// A picture of the file cache as an earlier launch left it, with its file or without.
    void Cached(const std::string& key, const char* quality, DateTime expiry, bool blocked = false,
                bool withFile = true) {
        Resolve<IServiceTextureStateFile>().SetStateFile(
            key, {.quality = quality, .blocked = blocked, .dateExpiration = expiry});
        // No picture, but enough for the cleaning tests, which look at the record and at whether
        // the file exists.
        if (withFile) WriteFile(FileOf(key), "bytes");
    }

    std::vector<std::string> Recorded() { return Resolve<IServiceTextureStateFile>().GetAllTextures(); }

    // 64 is the shortest side that a picture may have, so this one is just large enough. Declared
    // before the server, it also outlives it, as the server's fallback reply reads it.
    const std::string served = EncodePng(Bitmap(96, 64, {1, 2, 3, 255}));
    LoopbackServer server;
    std::vector<std::string> attempts;
    Owner cardA, cardB, cardC;
};

TEST_F(Pictures, TwoCardsShareOneDownloadWhichARestartFindsOnDisk) {
    {
        // The block ends the loader before Relaunch() destroys the services it was built from.
        auto loader = Loader("sea_Low");
        const auto a = loader.Load(&cardA, {});
        // Asked for while the first load is still under way, so it joins that one. Both cards get
        // the same container and each becomes an owner of it.
        const auto b = loader.Load(&cardB, {});
        EXPECT_FALSE(loader.HasResult());
        EXPECT_FALSE(loader.IsCachedOnDevice());

        ASSERT_EQ(Await(a), Await(b));
        EXPECT_THAT(a.Result()->GetOwners(), ElementsAre(&cardA, &cardB));
        EXPECT_TRUE(loader.IsCachedOnDevice());
        EXPECT_EQ(ReadFile(FileOf("sea_Low")), served);
    }

    Relaunch();
    EXPECT_EQ(Fetch(Source("sea_Low"))->Texture()->Size(), (Vector2Int{96, 64}));
    EXPECT_THAT(InMemory(), ElementsAre("sea_Low"));
    // Still the one request from before the relaunch: memory started empty, so the second fetch
    // was answered from the file.
    EXPECT_THAT(server.requests, SizeIs(1));
    // "m" carries the "note" that Source() passes as metadata, which shows that it reaches the
    // stored record.
    EXPECT_THAT(ToJson(Resolve<IServiceTextureStateFile>().GetStateFile("sea_Low")),
                testing::MatchesRegex(R"(\{"q":"Low","b":false,"m":"note","tu":"[^"]+","te":"[^"]+"\})"));
}

TEST_F(Pictures, APictureIsDecodedNoLargerThanItsQualityNeedsAndCachedAsReceived) {
    const std::string large = EncodePng(Bitmap(3000, 1500, {9, 8, 7, 255}));
    server.Route("/sea_Low", {.body = large});
    server.Route("/sea_QHD", {.body = large});
    ModelTextureSource full = Source("sea_QHD");
    full.QualityTexture = KeyTextureQuality::High;

    // The longer side is brought down to 500 for Low, a sixth of 3000, and to 1500 for High, a
    // half. The shorter side follows in proportion.
    EXPECT_EQ(Fetch(Source("sea_Low"))->Texture()->Size(), (Vector2Int{500, 250}));
    EXPECT_EQ(Fetch(full)->Texture()->Size(), (Vector2Int{1500, 750}));
    // The file keeps the bytes of the full 3000 by 1500 picture, so scaling happens again at each
    // read from disk, as the fetch after the relaunch confirms.
    EXPECT_EQ(ReadFile(FileOf("sea_Low")), large);

    Relaunch();
    EXPECT_EQ(Fetch(Source("sea_Low"))->Texture()->Size(), (Vector2Int{500, 250}));
    EXPECT_THAT(server.requests, SizeIs(2));
}

TEST_F(Pictures, AWriteToTheCacheThatFailsLeavesNoTemporaryFile) {
    // A folder in the picture's place, which its file cannot replace.
    std::filesystem::create_directories(FileOf("sea_Low") / "inside");
    EXPECT_EQ(Fetch(Source("sea_Low"))->Texture()->Size(), (Vector2Int{96, 64}));
    Frames();
    // Whatever the failed write logged is expected here. Left in place, it would fail the test
    // when the log capture ends.
    log.TakeErrors();
    EXPECT_FALSE(std::filesystem::exists(FileOf("sea_Low").parent_path() / "incoming.tmp"));
}

TEST_F(Pictures, AWriteThatTheDiskCutsShortLeavesTheWholeOfTheOldPictureOrOfTheNew) {
    auto& cacheFile = Resolve<IServiceTextureCacheFile>();
    const SharedTexture first = Fetch(Source("sea"));
    const std::string other = EncodePng(Bitmap(80, 70, {9, 9, 9, 255}));
    ForEachFileFault([&](int step, BrokenDisk::Kind kind) {
        // An earlier round may have replaced the file, so each round puts the old picture back
        // first.
        WriteFile(FileOf("sea"), served);
        // A new container for each round, as a write that succeeds lets go of the container's
        // bytes and would leave the next round nothing to write.
        auto again = std::make_shared<ContainerTexture>("sea", first->Texture(), KeyTextureQuality::Low,
                                                        Resolve<IServiceDestroy>(),
                                                        std::make_shared<const std::string>(other));
        bool struck = false;
        {
            const BrokenDisk disk(step, kind);
            Await(cacheFile.AddGraphics(Source("sea"), again));
            // Asked before the broken disk goes out of scope. The checks after the block need a
            // working disk, or their own reads could fail.
            struck = disk.HasStruck();
        }
        log.TakeErrors();
        const std::string onDisk = ReadFile(FileOf("sea"));
        EXPECT_TRUE(onDisk == served || onDisk == other) << onDisk.size() << " bytes";
        // Comparing bytes is not enough: the cache must also be able to find and decode what the
        // fault left behind.
        const SharedTexture read = Await(cacheFile.GetGraphics(Source("sea"), {}));
        EXPECT_NE(read, nullptr) << "a picture that the next launch can show";
        return struck;
    });
}

TEST_F(Pictures, APictureThatLandsAfterAnotherGameTookTheFolderIsShownButNeitherCachedNorRecorded) {
    const FolderTakenByAnother taken;
    auto loader = Loader("sea_Low");
    const auto picture = loader.Load(&cardA, {});
    // A cache folder that may not be used does not fail the load; the card still gets its picture.
    EXPECT_NE(Await(picture), nullptr);
    Frames();
    EXPECT_FALSE(std::filesystem::exists(FileOf("sea_Low")));
    EXPECT_FALSE(loader.IsCachedOnDevice());
}

TEST_F(Pictures, AFailingPictureIsAskedForAgainASecondAfterEachAttemptUntilItComes) {
    server.Route("/sea", {.code = 404});
    const auto load = Resolve<IServiceLoadTexture>().Load(Source("sea"));
    double now = 0;
    // The looks fall half way between attempts, which come at about 0, 1, 2 and 3 seconds, so the
    // few frames that an attempt takes cannot change a count.
    for (const auto& [seconds, count] : {std::pair(0.5, 1), {1.5, 2}, {2.5, 3}, {3.5, 4}}) {
        Seconds(seconds - now);
        now = seconds;
        EXPECT_EQ(std::ssize(server.requests), count) << "after " << seconds << " s";
    }
    // Each wait follows an attempt, which takes a few frames of its own.
    Seconds(30);
    // After 33.5 seconds in all, a period of exactly one second would give 34 attempts, at 0 to
    // 33. The frames spent on each attempt lengthen the period, so a few less are allowed.
    EXPECT_THAT(std::ssize(server.requests), AllOf(testing::Ge(30), testing::Le(34)));
    EXPECT_EQ(attempts.size(), server.requests.size());
    EXPECT_THAT(attempts, Each("failed"));

    server.Route("/sea", {.body = served});
    const std::size_t asked = server.requests.size();
    // One full wait of a second and six frames more for the attempt, so the next try falls within
    // it wherever the current wait stands.
    Seconds(1.1);
    EXPECT_TRUE(load.IsCompleted());
    EXPECT_EQ(server.requests.size(), asked + 1);
    EXPECT_EQ(attempts.back(), "ok");
}

TEST_F(Pictures, TheStandInForMissingPicturesFailsEveryAttemptWithoutAskingUntilCancelled) {
    const auto config =
        std::make_shared<ConfigEditorLoadTexture>(ConfigEditorLoadTexture{.emulateFail = true});
    const auto standIn = container->Instantiate<ServiceLoadTextureEditor>(config);
    // The service is instantiated after the container has started, so the test makes this call
    // itself.
    standIn->Initialize();
    CancellationSource cancel;
    const auto load = standIn->Load(Source("sea"), cancel.Token());
    Seconds(3.5);
    EXPECT_FALSE(load.IsCompleted());
    // Four attempts in 3.5 seconds, at about 0, 1, 2 and 3: emulated failures keep the same pace
    // as real ones.
    EXPECT_THAT(attempts, ElementsAre("failed", "failed", "failed", "failed"));
    EXPECT_THAT(server.requests, IsEmpty());
    cancel.Cancel();
    // The cancellation is noticed at the next attempt at the latest, and that is up to a second
    // away.
    Seconds(1.1);
    EXPECT_TRUE(load.IsCompleted());

    // The service shares this config object and reads the flag anew, so the same instance now
    // loads from the server.
    config->emulateFail = false;
    attempts.clear();
    EXPECT_EQ(Await(standIn->Load(Source("sea"), {}))->Texture()->Size(), (Vector2Int{96, 64}));
    EXPECT_THAT(attempts, ElementsAre("ok"));
    EXPECT_THAT(server.requests, SizeIs(1));
}

TEST_F(Pictures, AnItemIsLoadedOnlyOnceItHasEndedWithItsPictureWhateverItsAttempts) {
    using Item = ServiceLoadTexture::ContainerItem;
    const SharedTexture picture = Fetch(Source("sea"));
    const struct {
        const char* state;
        std::function<void(const Item&)> end;
        bool loaded;
    } cases[] = {
        {"queued or running", [](const Item&) {}, false},
        {"with its picture", [&](const Item& item) { item._tcs.TrySetResult(picture); }, true},
        {"cancelled", [](const Item& item) { item._tcs.TrySetCanceled(); }, false},
        {"failed",
         [](const Item& item) {
             item._tcs.TrySetException(std::make_exception_ptr(std::runtime_error("x")));
         },
         false},
        {"cancelled after its picture",
         [&](const Item& item) {
             item._tcs.TrySetResult(picture);
             // The first ending wins. Cancelling an item that already has its picture changes
             // nothing, so it still counts as loaded.
             item._tcs.TrySetCanceled();
         },
         true},
    };
    for (const auto& [state, end, loaded] : cases) {
        const Item item{.ModelTextureSource = Source("sea"), .CancellationToken = {}};
        // The queue ends a copy of the item, which shares its completion.
        end(Item(item));
        // The number of tries must make no difference: the answer depends on how the item ended
        // and on nothing else.
        for (const int tryCount : {0, 1, 7}) {
            EXPECT_EQ(ServiceLoadTexture::IsItemLoaded(item, tryCount), loaded) << state << ", " << tryCount;
        }
        item._tcs.GetTask().Error();  // the failed one's failure is looked at here
    }
}

TEST_F(Pictures, ADamagedDownloadIsNotCachedAndADamagedFileIsReplaced) {
    // The first reply holds just the first 40 bytes of the PNG, and the second is whole, so the
    // retry succeeds.
    server.Script("/sea", {{.body = served.substr(0, 40)}, {.body = served}});
    const auto load = Resolve<IServiceLoadTexture>().Load(Source("sea"));
    // Waits for the end of the first attempt rather than of the load, to look at the disk before
    // the retry writes the whole picture.
    RunUntil([&] { return !attempts.empty(); });
    EXPECT_FALSE(exists(FileOf("sea")));
    Await(load);
    EXPECT_THAT(log.TakeErrors(), SizeIs(1));

    WriteFile(FileOf("sea"), "rubbish");
    // The block is set on the record of the damaged file, to show that downloading the picture
    // again does not clear it.
    Resolve<IServiceTextureStateFile>().SetTextureBlock("sea", true);
    // Without the relaunch, memory would answer and the damaged file would not be read.
    Relaunch();
    Fetch(Source("sea"));
    EXPECT_THAT(log.TakeErrors(), SizeIs(1));
    EXPECT_EQ(ReadFile(FileOf("sea")), served);
    EXPECT_TRUE(Resolve<IServiceTextureStateFile>().GetStateFile("sea").blocked);
}

// The shortest side allowed is the picture's own: scaled down for a card, a wide one is still shown.
TEST_F(Pictures, AWidePictureIsMeasuredAsItCameNotAsItIsScaledForItsUse) {
    // 370 pixels pass the minimum of 64. Scaled by 500/3000 the side is 61.67, rounded to 62,
    // which would fail if the check came after the scaling.
    server.Route("/wide_Low", {.body = EncodePng(Bitmap(3000, 370, {9, 8, 7, 255}))});
    EXPECT_EQ(Fetch(Source("wide_Low"))->Texture()->Size(), (Vector2Int{500, 62}));
}

TEST_F(Pictures, AFailedDownloadIsSilentAndAPictureThatCannotBeMadeIsLoggedAtEachAttempt) {
    struct Case {
        std::string key;
        LoopbackServer::Reply reply;
        /// What each attempt logs, if it logs: the network's failures are not the game's.
        std::string fault;
    };
    const std::vector<Case> cases = {
        {"status", {.code = 500, .body = "served words"}, ""},
        {"redirects", {.code = 302, .headers = {"Location: /redirects"}}, ""},
        {"stalled", LoopbackServer::Reply::Never(), ""},
        {"missing", {.code = 404}, ""},
        {"narrow", {.body = EncodePng(Bitmap(400, MinPictureSide - 1))}, "shorter than 64 pixels"},
        {"words", {.body = "served words"}, "neither a PNG nor a JPEG"},
    };
    for (const Case& fault : cases) {
        SCOPED_TRACE(fault.key);
        server.Route("/" + fault.key, fault.reply);
        attempts.clear();
        const CancellationSource wanted;
        const auto load = Resolve<IServiceLoadTexture>().Load(Source(fault.key), wanted.Token());
        // Three attempts show that a fault is retried and reported each time. The stalled reply
        // has to be given up three times within the 60 seconds that RunUntil() allows.
        RunUntil([&] { return attempts.size() >= 3; });
        wanted.Cancel();
        // Waits for the load to end, so that no late attempt of this case adds to the events or
        // the log of the next.
        RunUntil([&] { return load.IsCompleted(); });

        const std::vector<std::string> logged = log.TakeErrors();
        const std::string prefix = "Picture " + fault.key + ": ";
        // A failure must not turn up as a warning instead. Texts() covers the whole test, unlike
        // TakeErrors(), so the prefix with the key picks out this case.
        EXPECT_THAT(log.Texts(LogLevel::Warning), Each(Not(StartsWith(prefix))));
        const auto told = std::ranges::count_if(logged, [&](const auto& line) {
            return line.starts_with(prefix) && line.find(fault.fault) != std::string::npos;
        });
        if (fault.fault.empty()) {
            EXPECT_THAT(logged, IsEmpty());
        } else {
            // More than three are possible, as another attempt can end before the cancellation is
            // seen. The next check then makes sure that nothing else was logged.
            EXPECT_GE(told, 3) << "one line for each attempt";
            EXPECT_EQ(told, std::ssize(logged));
        }
        // What a server sends must not be quoted in the log, whether the reply was an error page
        // or a body that is no picture.
        EXPECT_THAT(logged, Each(Not(HasSubstr("served words"))));
        EXPECT_FALSE(exists(FileOf(fault.key)));
    }
}

TEST_F(Pictures, WhenTheStarterCancelsThoseWhoWaitShareOneNewLoadAndAllHoldIt) {
    // The first request hangs, so the starter's load lasts until it is cancelled. The second reply
    // is for the load that the waiters begin.
    server.Script("/sea", {LoopbackServer::Reply::Never(), {.body = served}});
    auto loader = Loader("sea");
    // HasResult() says that no load is under way, not that there is a picture: it holds with a
    // null result both here and after the starter has given up.
    EXPECT_TRUE(loader.HasResult()) << "before any load";
    EXPECT_EQ(loader.Result(), nullptr);

    CancellationSource starter, waiter;
    const auto a = loader.Load(&cardA, starter.Token());
    const auto b = loader.Load(&cardB, {});
    const auto c = loader.Load(&cardC, {});
    // The same card as the starter but with its own token, so cancelling this wait leaves the
    // starter's load alone.
    const auto d = loader.Load(&cardA, waiter.Token());
    Seconds(0.2);
    // A waiter that gives up is answered within a frame, and the load goes on for the others.
    waiter.Cancel();
    Frames(2);
    ASSERT_TRUE(d.IsCompleted());
    EXPECT_EQ(d.Result(), nullptr);
    EXPECT_FALSE(loader.HasResult());

    // The starter's cancellation is seen at the next look, a second after the last; the request ends after.
    Seconds(0.3);
    starter.Cancel();
    // The starter is cancelled at about 0.53 s. At 0.83 s nobody has looked yet, so the load still
    // runs; at 1.33 s the look at one second has passed and it is given up.
    Seconds(0.3);
    EXPECT_FALSE(loader.HasResult());
    Seconds(0.5);
    EXPECT_TRUE(loader.HasResult()) << "given up";
    EXPECT_FALSE(a.IsCompleted());

    EXPECT_EQ(Await(a), nullptr);
    ASSERT_EQ(Await(b), Await(c));
    EXPECT_TRUE(loader.HasResult());
    EXPECT_EQ(loader.Result(), b.Result());
    // cardA is absent, as both of its calls ended without a picture. A call that was cancelled
    // must not leave an owner behind.
    EXPECT_THAT(b.Result()->GetOwners(), UnorderedElementsAre(&cardB, &cardC));
    EXPECT_THAT(server.requests, SizeIs(2)) << "those who waited share one new load";
    // The attempt that was cancelled raises neither event, so the new load is the only one to
    // show.
    EXPECT_THAT(attempts, ElementsAre("ok"));
}

TEST_F(Pictures, TexturesAreHandedOutOneAFrameInOrder) {
    const auto bytes = std::make_shared<const std::string>(served);
    CancellationSource cancelled;
    cancelled.Cancel();
    auto& creator = Resolve<IServiceCreateTexture>();
    const std::array tasks{creator.Load("a", bytes, MaxPictureSide, {}),
                           creator.Load("b", bytes, MaxPictureSide, cancelled.Token()),
                           creator.Load("c", bytes, MaxPictureSide, {})};

    EXPECT_EQ(Await(tasks[0])->name, "a");
    // A cancelled request keeps its place and uses up its turn: "b" ends with null in the second
    // frame, and "c" has to wait for the third.
    EXPECT_TRUE(tasks[1].IsPending());
    Frames();
    EXPECT_EQ(tasks[1].Result(), nullptr);
    EXPECT_TRUE(tasks[2].IsPending());
    Frames();
    EXPECT_EQ(tasks[2].Result()->name, "c");
}

TEST_F(Pictures, MemoryKeepsTheHeldAndTheMostRecentAndADroppedPictureComesBackFromDisk) {
    auto loader = Loader("held");
    const auto held = Await(loader.Load(&cardA, {}));
    const std::shared_ptr<Texture> dropped = Fetch(Source("old"))->Texture();
    // Fetching "again" a second time makes it the most recent. From the least recent on, the
    // unheld pictures are then "old", "older", "new" and "again".
    for (const char* key : {"again", "older", "new", "again"}) Fetch(Source(key));
    Await(Resolve<ControllerCleanTexturesRamOnAddedToCache>().InitializeProject());
    held->AddBlock(&cardB);

    // cardB still holds the picture, so this release frees nothing itself but sets the cleaning
    // off. The limit of two counts unheld pictures: "new" and "again" stay, "old" and "older" go,
    // and "held" stays on top of the two.
    held->RemoveBlock(&cardA);
    Seconds(1.2);
    EXPECT_THAT(InMemory(), UnorderedElementsAre("held", "new", "again"));
    EXPECT_TRUE(dropped->IsDestroyed());

    // Now nobody holds it, and as the least recent of the three it is the one to go.
    held->RemoveBlock(&cardB);
    Seconds(1.2);
    EXPECT_TRUE(held->IsEmpty());
    EXPECT_FALSE(Await(loader.Load(&cardA, {}))->IsEmpty());
    // Five keys were downloaded once each. The second "again" came from memory, and "held" came
    // back from its file.
    EXPECT_THAT(server.requests, SizeIs(5));
}

TEST_F(Pictures, AnEmptiedEntryOfTheMemoryCacheGivesWayToItsSuccessor) {
    // Nobody holds the picture, so Dispose() empties it while its entry is still in memory. The
    // next fetch must not hand out that empty container, and what it loads instead has to take
    // over the entry.
    Fetch(Source("sea"))->Dispose();
    const SharedTexture successor = Fetch(Source("sea"));
    EXPECT_EQ(Fetch(Source("sea")), successor);
}

TEST_F(Pictures, ALaunchDeletesExpiredFilesUnlessTheyAreBlocked) {
    Fetch(Source("expired", -1));
    Fetch(Source("blocked", -1));
    Fetch(Source("fresh"));
    Resolve<IServiceTextureStateFile>().SetTextureBlock("blocked", true);
    // There is no record under this key, and blocking it must not create one: the list below has
    // just two names.
    Resolve<IServiceTextureStateFile>().SetTextureBlock("unknown", true);
    Relaunch();

    // The call is complete at once although files remain to be deleted. The deletions go on in
    // later frames, hence the frames that follow.
    EXPECT_TRUE(Resolve<ControllerCleanTexturesFile>().InitializeProject().IsCompleted());
    Frames(5);
    EXPECT_THAT(Resolve<IServiceTextureStateFile>().GetAllTextures(),
                UnorderedElementsAre("blocked", "fresh"));
    EXPECT_FALSE(exists(FileOf("expired")));
    EXPECT_TRUE(exists(FileOf("blocked")) && exists(FileOf("fresh")));
}

TEST_F(Pictures, TheLaunchCleaningTakesTheUnblockedRecordsThatExpiredBeforeItBeganWithoutHoldingUpTheStart) {
    auto& controller = Resolve<ControllerCleanTexturesFile>();
    EXPECT_TRUE(controller.InitializeProject().IsCompleted());
    Frames(3);
    // The fixture fails on any logged error, so the empty case is covered without a look at the
    // log.
    EXPECT_THAT(Recorded(), IsEmpty()) << "with no records there is nothing to do, and nothing is logged";

    // No frame runs between here and the start of the pass, so the pass begins at exactly this
    // time.
    const DateTime now = DateTime::Now();
    Cached("expired", KeyTextureQuality::Low, now.AddDays(-1));
    // Unblocked and without a file: the record has to go even though there is nothing to delete on
    // disk.
    Cached("deletedOutside", KeyTextureQuality::Low, now.AddDays(-1), false, false);
    Cached("blocked", KeyTextureQuality::Low, now.AddDays(-1), true);
    // An expiry equal to the start of the pass has not passed yet, so this record stays. Only an
    // earlier one counts as expired.
    Cached("expiresNow", KeyTextureQuality::Low, now);
    // Read after the removals before it, frames later: a quality's pass goes by the time at which it began.
    Cached("expiresMeanwhile", KeyTextureQuality::Low, now.AddMilliseconds(1));

    EXPECT_TRUE(controller.InitializeProject().IsCompleted());
    EXPECT_THAT(Recorded(), Contains("expired")) << "the start goes on while the pass deletes";
    Frames(10);
    EXPECT_THAT(Recorded(), UnorderedElementsAre("blocked", "expiresNow", "expiresMeanwhile"));
    EXPECT_FALSE(exists(FileOf("expired")));
    EXPECT_TRUE(exists(FileOf("blocked")) && exists(FileOf("expiresNow")) &&
                exists(FileOf("expiresMeanwhile")));
}

// The game runs on while the launch cleaning deletes: a record that it blocks meanwhile is read at its turn,
// after the deletions before it, and kept with its file.
TEST_F(Pictures, RecordsBlockedWhileTheLaunchCleaningDeletesAFileAreKept) {
    for (const char* key : {"first", "second", "third"})
        Cached(key, KeyTextureQuality::Low, DateTime::Now().AddDays(-1));
    EXPECT_TRUE(Resolve<ControllerCleanTexturesFile>().InitializeProject().IsCompleted());
    auto& states = Resolve<IServiceTextureStateFile>();
    // "first" is blocked as well, but too late: its deletion began within InitializeProject(). The
    // other two are read again at their turn and found blocked.
    for (const std::string& key : states.GetAllTextures()) states.SetTextureBlock(key, true);

    Frames(10);
    EXPECT_THAT(Recorded(), ElementsAre("second", "third")) << "only the file in hand went";
    EXPECT_FALSE(exists(FileOf("first")));
    EXPECT_TRUE(exists(FileOf("second")) && exists(FileOf("third")));
}

TEST_F(Pictures, CleaningOneQualityOfTheFileCacheLeavesTheOthersRecords) {
    Cached("sea_QHD", KeyTextureQuality::High, DateTime::Now().AddDays(-1));
    Cached("sea_Low", KeyTextureQuality::Low, DateTime::Now().AddDays(-1));
    auto& cleaner = Resolve<IServiceCleanTexturesFile>();
    const auto* strategy = &Resolve<IStrategyGetTexturesToCleanFile>();

    // Both records have expired, so the quality asked for is all that keeps "sea_Low" out of this
    // pass.
    Await(cleaner.CleanTextures(KeyTextureQuality::High, strategy));
    EXPECT_THAT(Recorded(), ElementsAre("sea_Low"));
    EXPECT_TRUE(exists(FileOf("sea_Low")));
    Await(cleaner.CleanTextures(KeyTextureQuality::Low, strategy));
    EXPECT_THAT(Recorded(), IsEmpty());
}

TEST_F(Pictures, AFileThatCannotBeDeletedEndsTheLaunchCleaningInOneLine) {
    const DateTime past = DateTime::Now().AddDays(-1);
    // Recorded first and of the quality that is cleaned first, so the failure comes before
    // anything has been deleted.
    Cached("stuck", KeyTextureQuality::High, past, false, false);
    CreateFolder(FileOf("stuck") / "inside");  // in the file's place, and not empty
    Cached("next", KeyTextureQuality::High, past);
    Cached("other", KeyTextureQuality::Low, past);

    EXPECT_TRUE(Resolve<ControllerCleanTexturesFile>().InitializeProject().IsCompleted());
    // Enough frames for all three records, so those that remain were left by the failure and not
    // merely still waiting. One failure ends the pass for both qualities.
    Frames(10);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("stuck")));
    EXPECT_THAT(Recorded(), ElementsAre("stuck", "next", "other")) << "left for the next launch";
    EXPECT_TRUE(exists(FileOf("next")) && exists(FileOf("other")));
}

TEST_F(Pictures, TheFileCacheWritesWhatIsAskedKeepsABlockAcrossARewriteAndServesOnlyAFileThatIsThere) {
    auto& cacheFile = Resolve<IServiceTextureCacheFile>();
    auto& states = Resolve<IServiceTextureStateFile>();
    ModelTextureSource uncached = Source("lake");
    // With this off, neither a file nor a record is made, though the picture itself is loaded as
    // usual.
    uncached.OptionsTextureCacheFile.CacheFile = false;
    Fetch(uncached);
    EXPECT_FALSE(exists(FileOf("lake")));
    EXPECT_TRUE(states.GetStateFile("lake").IsEmpty());
    states.SetTextureBlock("lake", true);
    EXPECT_THAT(states.GetAllTextures(), IsEmpty()) << "a block needs a record";

    const SharedTexture first = Fetch(Source("sea", -1));
    states.SetTextureBlock("sea", true);
    const std::string other = EncodePng(Bitmap(80, 70, {9, 9, 9, 255}));
    // The texture is borrowed from the first picture, as the file cache writes the downloaded
    // bytes and not the texture. The 80 by 70 read back further down proves it.
    auto again = std::make_shared<ContainerTexture>("sea", first->Texture(), KeyTextureQuality::Low,
                                                    Resolve<IServiceDestroy>(),
                                                    std::make_shared<const std::string>(other));
    // The rewrite brings a new expiry, three days ahead instead of a day ago, but must take the
    // block over from the old record.
    Await(cacheFile.AddGraphics(Source("sea", 3), again));
    EXPECT_EQ(ReadFile(FileOf("sea")), other) << "replaced whole";
    EXPECT_TRUE(states.GetStateFile("sea").blocked);
    EXPECT_EQ(again->DownloadBuffer, nullptr) << "written, the bytes are let go";
    EXPECT_THAT(states.GetStateFile("sea").ToString(), HasSubstr("\n  \"b\": true"));

    const std::string before = ToJson(states.GetStateFile("sea"));
    auto empty =
        std::make_shared<ContainerTexture>("sea", first->Texture(), KeyTextureQuality::Low,
                                           Resolve<IServiceDestroy>(), std::make_shared<const std::string>());
    // The nine days asked for here would show in the record if it were updated, so the comparison
    // covers the expiry as well.
    Await(cacheFile.AddGraphics(Source("sea", 9), empty));
    EXPECT_EQ(ToJson(states.GetStateFile("sea")), before) << "no bytes, nothing written";

    EXPECT_EQ(Await(cacheFile.GetGraphics(Source("sea"), {}))->Texture()->Size(), (Vector2Int{80, 70}))
        << "served, though expired";
    RemoveFile(FileOf("sea"));
    // A record alone is not enough to serve a picture: with the file gone the answer is null, and
    // the loader can turn to another source.
    EXPECT_EQ(Await(cacheFile.GetGraphics(Source("sea"), {})), nullptr);
    EXPECT_FALSE(states.GetStateFile("sea").IsEmpty()) << "the record stays until the cleaning";
}

TEST_F(Pictures, AWriteThatTheFileCacheOutlivesLandsWithoutTouchingItOrRecordingThePicture) {
    auto& cacheFile = Resolve<IServiceTextureCacheFile>();
    const SharedTexture first = Fetch(Source("sea"));
    auto picture = std::make_shared<ContainerTexture>("lake", first->Texture(), KeyTextureQuality::Low,
                                                      Resolve<IServiceDestroy>(),
                                                      std::make_shared<const std::string>(served));
    WorkQueue::HoldBackAll(true);
    // Lets the work queues go again even if the test leaves early; otherwise work in later tests
    // would stay held back.
    const Finally release([] { WorkQueue::HoldBackAll(false); });
    const Task<> adding = cacheFile.AddGraphics(Source("lake"), picture);
    // The cache ends, as at a quit, while its write waits for the disk; the write then runs on.
    dynamic_cast<Owner&>(cacheFile).EndLifetime();
    WorkQueue::HoldBackAll(false);
    Frames(2);
    // What follows the write does not run once the cache has ended: no record is made and the
    // bytes are not let go.
    EXPECT_EQ(adding.Status(), TaskStatus::Canceled);
    EXPECT_TRUE(Resolve<IServiceTextureStateFile>().GetStateFile("lake").IsEmpty());
    EXPECT_NE(picture->DownloadBuffer, nullptr) << "kept, as nothing recorded the file";
}

TEST_F(Pictures, AReadOrARemovalMakesTheCacheFolderAndOneThatCannotBeMadeIsLoggedAndTouchesNothing) {
    auto& cacheFile = Resolve<IServiceTextureCacheFile>();
    auto& states = Resolve<IServiceTextureStateFile>();
    const std::filesystem::path folder = FileOf("sea").parent_path();
    ASSERT_FALSE(exists(folder));
    EXPECT_EQ(Await(cacheFile.GetGraphics(Source("sea"), {})), nullptr);
    EXPECT_TRUE(is_directory(folder)) << "made by the read";
    // The folder is removed again so that the removal below has to make it itself, and does not
    // find the one that the read made.
    RemoveFile(folder);
    Await(cacheFile.RemoveTexture("sea"));
    EXPECT_TRUE(is_directory(folder)) << "made by the removal";
    RemoveFile(folder);

    // A file where the folder should be.
    WriteFile(folder, "not a folder");
    // A record for the removal to find: it must not be dropped when the folder cannot be used.
    states.SetStateFile("sea", {.quality = KeyTextureQuality::Low});
    Await(cacheFile.RemoveTexture("sea"));
    EXPECT_FALSE(states.GetStateFile("sea").IsEmpty()) << "the record stays";
    EXPECT_EQ(Await(cacheFile.GetGraphics(Source("sea"), {})), nullptr);
    // The removal and the read both fail on the folder, yet there is a single line for the two.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("cannot create directory")));
    EXPECT_EQ(ReadFile(folder), "not a folder");
}

TEST_F(Pictures, AKeyThatLeavesTheFolderNeitherReadsNorWritesNorDeletes) {
    // The key "../save" leads here: cache/cache_textures/../save.jpg is cache/save.jpg. A key used
    // unchecked would read, overwrite or delete this file.
    const std::filesystem::path outside = DataFolder() / "cache/save.jpg";
    WriteFile(outside, "precious");
    // The folder has to exist for a path through it and back out to resolve; without it the file
    // outside would be out of reach for another reason than the check.
    CreateFolder(FileOf("any").parent_path());

    // The key is refused for the file cache alone. The picture is still downloaded and shown.
    EXPECT_FALSE(Fetch(Source("../save"))->IsEmpty());
    Await(Resolve<IServiceTextureCacheFile>().RemoveTexture("../save"));

    EXPECT_FALSE(Fetch(Source("../save"))->IsEmpty());

    EXPECT_EQ(ReadFile(outside), "precious");
    EXPECT_THAT(Resolve<IServiceTextureStateFile>().GetAllTextures(), IsEmpty());
    // Such a key is made from remote texts, and is not quoted. It is told once, however often it is used,
    // and so are the others: a template or a list of levels makes many, and the records keep them.
    const auto refused = AllOf(StartsWith("A texture key must be a plain file name"), Not(HasSubstr("save")));
    // Two fetches and a removal used the key by now, and one line was logged.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(refused));
    Fetch(Source("sub/save"));
    Fetch(Source(".."));
    EXPECT_THAT(log.TakeErrors(), IsEmpty()) << "another key is the same fault";
}

TEST_F(Pictures, AnAssetIsServedByTheResourcesAndSurvivesBeingDropped) {
    const std::string address = "pictures/red_over_blue";
    const ModelTextureSource source(std::make_shared<ContainerMetadataTextureDefault>(address, "asset"),
                                    "Low", MakeKeysLoadFrom({"resources"}));
    const std::shared_ptr<Texture> texture = Fetch(source)->Texture();
    // Drops the picture from memory. A downloaded texture would be destroyed with that, but an
    // asset belongs to the resources and must remain usable.
    Resolve<IServiceTextureCacheRam>().RemoveTexture(source);
    Frames(3);
    EXPECT_FALSE(texture->IsDestroyed());

    ContainerLoadTextureResource loader("asset", Resource::Catalog(address, Resource::ObjectType::Texture),
                                        Resolve<IFactoryContainerTexture>(), "Low");
    const auto picture = Await(loader.Load(&cardA, {}));
    EXPECT_TRUE(IsPresent(picture.get()));
    EXPECT_EQ(Await(loader.Load(&cardB, {})), picture);
}

TEST_F(Pictures, AnEmptyPictureFromASourceIsNoPictureAndIsAskedForAgain) {
    const ModelTextureSource source(
        std::make_shared<ContainerMetadataTextureDefault>("pictures/red_over_blue", "asset"), "Low",
        MakeKeysLoadFrom({"resources"}));
    const std::shared_ptr<Texture> texture = Fetch(source)->Texture();
    // Still held, the asset is served as it is now: a picture that shows nothing.
    texture->Destroy();
    attempts.clear();
    const auto load = Resolve<IServiceLoadTexture>().Load(source);
    // Time for two attempts, at about 0 and 1 second. Both find the destroyed texture, and neither
    // the asset nor the entry in memory is accepted as a picture.
    Seconds(1.5);
    EXPECT_FALSE(load.IsCompleted());
    EXPECT_THAT(attempts, ElementsAre("failed", "failed"));
}

TEST_F(Pictures, AnAssetPictureStaysWithItsLoaderOnceItsHoldersLetGo) {
    ContainerLoadTextureResource loader(
        "grid", Resource::Catalog("pictures/red_over_blue", Resource::ObjectType::Texture),
        Resolve<IFactoryContainerTexture>(), "High");
    const auto picture = std::dynamic_pointer_cast<ContainerTexture>(Await(loader.Load(&cardA, {})));
    ASSERT_TRUE(IsPresent(picture.get()));
    // This loader does not make the card an owner, unlike the remote one. Whoever shows the
    // picture has to call AddBlock() itself.
    EXPECT_FALSE(picture->Blocked()) << "the caller takes hold";
    EXPECT_EQ(Await(loader.Load(&cardB, {})), picture);
    // Even after two loads this loader reports no result, so the picture has to be taken from the
    // task that Load() returns.
    EXPECT_FALSE(loader.HasResult());
    EXPECT_EQ(loader.Result(), nullptr);
    picture->AddBlock(&cardA);
    picture->AddBlock(&cardB);
    const std::weak_ptr<Texture> shown = picture->Texture();

    picture->RemoveBlock(&cardA);
    picture->RemoveBlock(&cardB);
    EXPECT_FALSE(shown.expired()) << "the loader keeps the container that it made";
    EXPECT_EQ(Await(loader.Load(&cardC, {})), picture);
}

TEST_F(Pictures, ATextIsNoneWhenReplacedAndEmptyWhenItFailed) {
    server.Route("/levels", {.body = "{}"});
    const auto loader =
        Resolve<IServiceLoadFile<ContainerTextFile>>().CreateContainerLoadItem(server.Url("/levels"));
    const auto replaced = loader->Load(nullptr, {});
    // A second load on the same loader replaces the first, which is still pending. The replaced
    // one ends without a text, which differs from the empty text of a failed download.
    EXPECT_EQ(Await(loader->Load(nullptr, {}))->Text, "{}");
    EXPECT_EQ(Await(replaced)->Text, std::nullopt);

    for (const int code : {404, 500}) {
        server.Route("/levels", {.code = code, .body = "oops"});
        EXPECT_EQ(Await(loader->Load(nullptr, {}))->Text, "") << code;
    }
    const auto twin =
        Resolve<IServiceLoadFile<ContainerTextFile>>().CreateContainerLoadItem(server.Url("/levels"));
    EXPECT_TRUE(*twin == *loader) << "loaders of one address are equal";
    // The delay keeps both downloads under way at once. Two loads of one loader would replace each
    // other; equal loaders keep their own state, so both texts arrive.
    server.Route("/levels", {.body = "{}", .delaySeconds = 1});
    const auto first = loader->Load(nullptr, {});
    const auto second = twin->Load(nullptr, {});
    EXPECT_EQ(Await(second)->Text, "{}") << "and independent";
    EXPECT_EQ(Await(first)->Text, "{}");
}

}  // namespace
}  // namespace jigsaw
