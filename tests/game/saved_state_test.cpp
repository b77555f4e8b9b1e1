#include <fmt/format.h>

#include "app/time/service_time_scale.hpp"
#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/host/preferences.hpp"
#include "engine/scene/context.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/catalogue/chunks/chunk_sources.hpp"
#include "platform/analytics/stand_in_support.hpp"
#include "services/collector/internal_logger.hpp"
#include "services/collector/request_events_sending_organizer.hpp"
#include "services/collector/strings_stream_file_provider.hpp"
#include "support/game_test.hpp"
#include "textures/cache/texture_cache_file.hpp"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;

class SavedState : public GameTest {
protected:
    void Start() {
        game.Start();
        game.Await(ProjectContainer().Resolve<IServiceInitializeProject>().WaitInitialization());
    }

    static IServiceTimeScale& TimeScale() { return ProjectContainer().Resolve<IServiceTimeScale>(); }
};

TEST_F(SavedState, AFirstStartLeavesTheDefaultFileWithItsBackups) {
    Start();
    EXPECT_EQ(Preferences::GetString("StateStorageMigration"), R"({"version":1})");
    EXPECT_EQ(Preferences::GetString("storage/default/default__bks"), R"({"countBuckets":1})");
    game.Quit();

    for (const auto suffix : {"", ".bak_1", ".bak_2", ".bak_3", ".bak_4"}) {
        EXPECT_TRUE(fs::exists(game.dataFolder / fmt::format("storage/default/default_1{}", suffix)))
            << suffix;
    }
    for (const auto& file : fs::recursive_directory_iterator(game.dataFolder)) {
        EXPECT_NE(file.path().extension(), ".tmp") << file.path();
    }
}

TEST_F(SavedState, AChangeSurvivesAKillOnceTheGameHasHadItsChance) {
    const std::function<void()> chances[] = {
        [&] { game.Seconds(1.5); },
        [&] { game.SetMinimized(true); },
        [&] { game.SetFocused(false); },
        [&] { game.Quit(); },
    };
    Start();
    float value = 1;
    for (const auto& chance : chances) {
        TimeScale().SetState({++value});
        chance();
        if (game.IsRunning()) game.Kill();
        Start();
        EXPECT_EQ(TimeScale().GetState().timeScale, value);
    }
}

TEST_F(SavedState, AFolderDeletedWhileNothingChangesIsTakenBackAtOnceOrLeftToTheGameThatTookIt) {
    using testing::ElementsAre;
    using testing::HasSubstr;
    using testing::ThrowsMessage;
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& file : fs::recursive_directory_iterator(game.dataFolder))
            names.push_back(file.path().lexically_relative(game.dataFolder).string());
        return names;
    };

    Start();
    game.Seconds(2);
    fs::remove_all(game.dataFolder);
    game.Seconds(1.5);
    // A second game would have to wait for this one, which has written its saves again meanwhile.
    EXPECT_THROW(FolderLock{game.dataFolder}, FolderTakenError);
    EXPECT_TRUE(fs::exists(game.dataFolder / "storage/default/default_1"));
    EXPECT_TRUE(fs::exists(game.dataFolder / "preferences.json"));
    game.Quit();

    Start();
    game.Seconds(2);
    fs::remove_all(game.dataFolder);
    {
        // Another game starts on the folder before this one has looked.
        const FolderLock other(game.dataFolder);
        EXPECT_THAT([&] { game.Seconds(1.5); },
                    ThrowsMessage<DriverError>(HasSubstr("can no longer save its progress there")));
        EXPECT_FALSE(game.IsRunning());
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Another game is already running")));
    }
    // Not even at its quit did it write the other game's saves or preferences.
    EXPECT_THAT(files(), ElementsAre("lock"));
}

TEST_F(SavedState, AGameWhoseFolderAnotherTookNeitherWritesNorRemovesTheOtherGamesFiles) {
    Start();
    StorageCacheChunks chunks;
    RequestChunk chunk;
    chunk.Paths[KeyChunkPath::File] = (game.dataFolder / "cache/chunks/regular_04_24.json").string();
    const fs::path picture = *game.Resolve<IBuilderPathTextureCacheFile>().BuildPath("picture");
    const fs::path queue = game.dataFolder / "BI/cache/-1";
    // A queue of two buckets, whose oldest goes when the queue grows too long or cannot be read.
    const fs::path buckets = game.dataFolder / "BI/queue";
    for (const char* folder : {"temp", "backups"}) CreateFolder(buckets / folder);
    for (const char* id : {"0", "1"}) WriteFile(buckets / "events" / id, "event\n");
    collector::FuncInternalLogger logger;
    collector::StringsBucketsStreamFileProviderBackuped queued{buckets / "events", buckets / "temp",
                                                               buckets / "backups", logger};
    queued.Initialize();
    struct Writer {
        const char* name;
        fs::path file;
        std::function<void()> write;
    };
    const Writer writers[] = {
        {"a stand-in's state", game.dataFolder / "stand_ins/notifications.json",
         [&] { stand_in_detail::WriteState(game.dataFolder / "stand_ins/notifications.json", "mine"); }},
        {"a chunk that lands", chunk.GetPath(KeyChunkPath::File),
         [&] { game.Await(chunks.SaveConfig(chunk, "mine")); }},
        {"a chunk that is refused", chunk.GetPath(KeyChunkPath::File),
         [&] { game.Await(chunks.DropConfig(chunk)); }},
        // The other game's chunk on its way in.
        {"a chunk that is read", chunk.GetPath(KeyChunkPath::File) + ".tmp",
         [&] { game.Await(chunks.ReadConfig(chunk)); }},
        {"a picture that is cleaned", picture,
         [&] { game.Await(game.Resolve<IServiceTextureCacheFile>().RemoveTexture("picture")); }},
        // A file of the queue that the other game has not made yet.
        {"the queue's file", queue, [&] { collector::CacheBucketFactory::TryCreateFile(queue); }},
        {"the queue's oldest bucket", buckets / "events/0", [&] { queued.DeleteOldestBucket(); }},
    };

    // Another game takes a folder that this process held. The game itself runs on, as it does until its next
    // look at its own lock, so that each writer is tried in that while.
    const TemporaryFolder lost;
    std::optional<FolderLock> lock(std::in_place, lost.Path());
    fs::remove(lost.Path() / "lock");
    {
        const FolderLock other(lost.Path());
        EXPECT_THROW(lock->Renew(), FolderTakenError);
        lock.reset();
    }
    ASSERT_TRUE(FolderLock::IsAnyTaken());
    for (const Writer& writer : writers) {
        const bool planted = writer.file != queue;
        if (planted) WriteFile(writer.file, "theirs");
        writer.write();
        game.Frames(2);
        EXPECT_EQ(TryReadFile(writer.file), planted ? std::optional<std::string>("theirs") : std::nullopt)
            << writer.name;
    }
}

TEST_F(SavedState, ALockThatADiskFailsToShowOnceIsKeptAndTheSavesGoOn) {
    Start();
    game.Seconds(2);
    {
        bool hasFailed = false;
        const Subscription broken = InterceptFileSteps([&](FileStep step, const fs::path& path) {
            const bool fails = step == FileStep::Look && path.filename() == "lock" && !hasFailed;
            hasFailed = hasFailed || fails;
            return fails ? FileFault::Error : FileFault::None;
        });
        game.Seconds(1.5);
        ASSERT_TRUE(hasFailed);
    }
    TimeScale().SetState({7});
    game.Seconds(1.5);
    EXPECT_TRUE(game.IsRunning());
    const auto warnings = log.Texts(LogLevel::Warning);
    EXPECT_EQ(std::ranges::count_if(warnings,
                                    [](const std::string& text) {
                                        return text.starts_with("Cannot look at the data folder's lock");
                                    }),
              1);
    game.Kill();
    Start();
    EXPECT_EQ(TimeScale().GetState().timeScale, 7);
}

}  // namespace
}  // namespace jigsaw
