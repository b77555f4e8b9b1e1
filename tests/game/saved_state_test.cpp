#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>

#include "app/time/service_time_scale.hpp"
#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/host/preferences.hpp"
#include "engine/scene/context.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/catalogue/chunks/chunk_sources.hpp"
#include "platform/analytics/stand_in_support.hpp"
#include "services/collector/internal_logger.hpp"
#include "services/collector/request_events_queue.hpp"
#include "services/collector/request_events_sending_organizer.hpp"
#include "services/collector/strings_stream_file_provider.hpp"
#include "storage/buckets/storage_buckets.hpp"
#include "storage/files/converter_storage_data.hpp"
#include "storage/files/saves_password.hpp"
#include "support/file_faults.hpp"
#include "support/game_test.hpp"
#include "textures/cache/texture_cache_file.hpp"
#include "textures/cache/texture_state_file.hpp"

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

TEST_F(SavedState, AStartUnderAnotherPasswordEndsAndLeavesEverySaveForTheRightOne) {
    Start();
    TimeScale().SetState({5});
    game.Quit();
    const auto files = [&] {
        std::map<std::string, std::size_t> found;
        for (const auto& file : fs::recursive_directory_iterator(game.dataFolder / "storage"))
            found[file.path().string()] = std::hash<std::string>()(TryReadFile(file.path()).value_or(""));
        return found;
    };
    const auto saved = files();

    game.AddSettings("saves: {password: another}");
    EXPECT_THAT([&] { Start(); }, testing::ThrowsMessage<SavesPasswordError>(testing::HasSubstr(
                                      "The password of the saves in the settings opens none of the")));
    EXPECT_EQ(files(), saved);
    game.settings = {};
    Start();
    EXPECT_EQ(TimeScale().GetState().timeScale, 5);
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

TEST_F(SavedState, AFolderPutInThePlaceOfTheDataFolderIsNeverWritten) {
    using testing::HasSubstr;
    using testing::ThrowsMessage;
    const fs::path mine = game.dataFolder.string() + ".mine";
    const fs::path theirs = game.dataFolder.string() + ".theirs";
    // Each file of a folder with a hash of what it holds.
    const auto contents = [](const fs::path& folder) {
        std::map<std::string, std::size_t> files;
        for (const auto& file : fs::recursive_directory_iterator(folder))
            files[file.path().lexically_relative(folder).string()] =
                std::hash<std::string>()(TryReadFile(file.path()).value_or("(a folder)"));
        return files;
    };
    // Another player's folder, as their game left it, with its lock or without.
    for (const bool hasLock : {true, false}) {
        SCOPED_TRACE(hasLock ? "with a lock" : "without a lock");
        WriteFile(theirs / "storage/default/default_1", "theirs");
        if (hasLock) WriteFile(theirs / "lock", "");
        const auto planted = contents(theirs);
        Start();
        game.Seconds(2);
        fs::rename(game.dataFolder, mine);
        fs::rename(theirs, game.dataFolder);
        TimeScale().SetState({9});
        EXPECT_THAT([&] { game.Seconds(1.5); },
                    ThrowsMessage<DriverError>(HasSubstr("can no longer save its progress there")));
        EXPECT_THAT(log.TakeErrors(),
                    testing::ElementsAre(HasSubstr("Another folder has been put in the place")));
        EXPECT_EQ(contents(game.dataFolder), planted);

        fs::remove_all(game.dataFolder);
        fs::rename(mine, game.dataFolder);
    }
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
    // Documents of the typed storage that this game has not read yet, under names of their own: each is read
    // when its storage is first asked for, and tidied as a first read tidies.
    auto& documents = game.Resolve<IFactoryStorageBuckets>();
    const auto readDocument = [&](std::string name) {
        documents.Create({ConfigStorageBuckets::NoLimit, "storage/unread/" + std::move(name)});
    };
    const fs::path unread = game.dataFolder / "storage/unread";
    auto& converter = game.Resolve<IConverterStorageData>();
    StoredValues entries;
    entries.insert_or_assign("key", StoredValue(Json::Parse("1")));
    const std::string sound = converter.Serialize(entries);
    const std::string soundEmpty = converter.Serialize({});
    auto& textures = game.Resolve<IServiceTextureStateFile>();
    struct Writer {
        const char* name;
        fs::path file;
        std::function<void()> write;
        /// What the other game holds there, planted first; nothing for a file or folder it has not made.
        std::optional<std::string> theirs = "theirs";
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
        {"the queue's file", queue, [&] { collector::CacheBucketFactory::TryCreateFile(queue); },
         std::nullopt},
        {"the queue's oldest bucket", buckets / "events/0", [&] { queued.DeleteOldestBucket(); }},
        // A file in the queue's folder that is no bucket, met when the queue is started.
        {"a stranger in the queue", buckets / "events/stranger",
         [&] {
             collector::StringsBucketsStreamFileProviderBackuped started{buckets / "events", buckets / "temp",
                                                                         buckets / "backups", logger};
             started.Initialize();
         }},
        {"the queue's folders", game.dataFolder / "BI/made",
         [&] { collector::RequestEventsQueueStorage::TryCreateDirectory(game.dataFolder / "BI/made"); },
         std::nullopt},
        {"the sending cache's folder", game.dataFolder / "BI/cached",
         [&] { collector::CacheBucketFactory::TryCreateDirectory(game.dataFolder / "BI/cached"); },
         std::nullopt},
        // What a kill of the other game left halfway written.
        {"a document's leftover", unread / "leftover_1.tmp", [&] { readDocument("leftover"); }},
        // A damaged main file, which a sound backup would mend.
        {"a document that a backup mends", unread / "mended_1",
         [&] {
             WriteFile(unread / "mended_1.bak_1", sound);
             readDocument("mended");
         }},
        {"a document damaged in every copy", unread / "damaged_1", [&] { readDocument("damaged"); }},
        {"a document that holds nothing", unread / "empty_1", [&] { readDocument("empty"); }, soundEmpty},
        // The first entry of a storage whose folder the other game has not made.
        {"a document's folder", game.dataFolder / "storage/fresh",
         [&] {
             documents.Create({ConfigStorageBuckets::NoLimit, "storage/fresh/fresh"})
                 .SetObject("key", StoredValue(Json::Parse("1")));
         },
         std::nullopt},
    };

    // Each writer is tried while the game runs on, before its next look at its own lock.
    const FolderTakenByAnother taken;
    ASSERT_TRUE(FolderLock::IsAnyTaken());
    textures.SetStateFile("picture", {.quality = "Low"});
    for (const Writer& writer : writers) {
        if (writer.theirs) WriteFile(writer.file, *writer.theirs);
        writer.write();
        game.Frames(2);
        if (writer.theirs)
            EXPECT_EQ(TryReadFile(writer.file), writer.theirs) << writer.name;
        else
            EXPECT_FALSE(fs::exists(writer.file)) << writer.name;
    }
    // The picture that stays keeps its record, as one that cannot be removed does.
    EXPECT_EQ(textures.GetStateFile("picture").quality, "Low");
    // A copy that could not be read is still told of, as every read tells of it.
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("mended_1 is read from")));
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
