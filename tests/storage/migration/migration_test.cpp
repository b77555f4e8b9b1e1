/*
 * Runs the storage migration over a disk of planted old save files, then checks the new files,
 * their backups, the stored version and the error log. Old files are planted after the fixture has
 * started and before `Migrate`, which runs the service and answers the version that the
 * preferences then hold. An answer of 1 means the run went through, and 0 that no version was
 * stored, so the next call tries again. The last test leaves the installed service aside and
 * drives one built by hand from two small steps.
 */
#include <fmt/format.h>

#include "storage/buckets/storage_buckets.hpp"
#include "storage/migration/service_migrate_storage.hpp"
#include "storage/saves_test.hpp"

namespace jigsaw {
namespace {

using testing::IsEmpty;
using testing::Not;

class Migration : public SavesTest {
protected:
    static constexpr std::string_view Usage = "storage/levels/usage/usage_1";
    static constexpr std::string_view Conversion = "storage/analytics/event_conversion/event_conversion_1";

    Migration() { Start(InstallerInitializableStorageMigration::Install); }

    /// Answers the stored version.
    int Migrate() {
        Resolve<IServiceMigrateStorage>().Migrate();
        // The version is read through a storage made for this call, so the answer is what was
        // stored and not what the service might remember.
        return StoragePreferences<StateStorageMigration>("StateStorageMigration").SmartState().Get().version;
    }
};

TEST_F(Migration, OldFilesAreSplitMovedAndDeleted) {
    Plant("storage/default_1", R"({"Coins":{"n":5},"LevelUsage":{"m":{"cat":{"u":1}}}})");
    Plant("storage/revenue_1", R"({"all":{"usd":2.5}})");
    Plant("storage/ads_Statistics_states_1", R"({"ads_Statistics_states":{"ci":3}})");
    Plant("storage/puzzle_states_1", R"({"cat":{"n":7}})");
    // Both puzzle files hold "cat". The old file wins with 7, while "dog", which only the new file
    // has, stays at 2.
    Plant(Puzzles, R"({"cat":{"n":1},"dog":{"n":2}})");
    Plant(Conversion, R"({"sent":{"s":true}})");
    WriteFile(PathOf("cache_textures/cat.jpg"), "cat");
    // The name "taken" exists in the old and in the new folder. The new file must not be
    // overwritten, so the old one stays behind, and that is what the two errors report.
    WriteFile(PathOf("levels_chunks/taken"), "old");
    WriteFile(PathOf("cache/levels/chunks/regular/taken"), "new");

    EXPECT_EQ(Migrate(), 1);
    // The texts of the three old files meet here under their own keys. "LevelUsage" is gone from
    // the file, because its map {"cat":{"u":1}} is now the whole text of the usage file.
    EXPECT_EQ(Saved(Default),
              R"({"StateAdsRevenue":{"all":{"usd":2.5}},"StateAdsStatistics":{"ci":3},"Coins":{"n":5}})");
    EXPECT_EQ(Saved(Usage, ".bak_4"), R"({"cat":{"u":1}})");
    EXPECT_EQ(Saved(Puzzles), R"({"cat":{"n":7},"dog":{"n":2}})");
    EXPECT_EQ(Saved(Conversion), R"({"sent":{"s":true}})");
    for (const auto old :
         {"storage/default_1", "storage/revenue_1", "storage/ads_Statistics_states_1", "cache_textures"}) {
        EXPECT_FALSE(Exists(old)) << old;
    }
    EXPECT_EQ(ReadFile(PathOf("cache/cache_textures/cat.jpg")), "cat");
    EXPECT_EQ(ReadFile(PathOf("cache/levels/chunks/regular/taken")), "new");
    EXPECT_THAT(log.TakeErrors(), testing::SizeIs(2)) << "the file that stays, and its folder";

    // With version 1 stored, another run must not touch the disk. The snapshot is taken after this
    // plant, so it would differ if the old file were moved again and its 0 replaced the 5 coins.
    Plant("storage/default_1", R"({"Coins":{"n":0}})");
    const auto migrated = Disk();
    Migrate();
    EXPECT_EQ(Disk(), migrated);
}

TEST_F(Migration, AFreshProfileWritesEveryNewFileWithItsBackupsAndCountsTheMovedOnes) {
    EXPECT_EQ(Migrate(), 1);

    for (const std::string_view file : std::initializer_list<std::string_view>{
             "storage/textures/states/states_textures_1", "storage/content/pools/pools_1", Default,
             "storage/content/stories/stories_1", "storage/levels/progress/progress_1",
             "storage/notifications/notifications_1", Puzzles, Usage, "storage/config/remote/config_remote_1",
             "storage/levels/purchases/states_purchases_1",
             "storage/content/content_generated/content_generated_1", Conversion}) {
        // The default file alone does not start as an empty object, since the revenue entry is put
        // into it even when there was no revenue file.
        const std::string json = file == Default ? R"({"StateAdsRevenue":{}})" : "{}";
        EXPECT_EQ(Saved(file), json) << file;
        for (const auto backup : {".bak_1", ".bak_2", ".bak_3", ".bak_4"})
            EXPECT_EQ(Saved(file, backup), json) << file << backup;
    }
    // The usage had nothing to move, so its bucket count is 0, while the progress is given 1 on a
    // fresh profile as well.
    auto& buckets = Resolve<IStorage<StateBuckets>>();
    EXPECT_EQ(
        buckets.Get(FactoryDocumentForBucketFile::BuildPathStateBuckets("storage/levels/progress/progress"))
            .countBuckets,
        1);
    EXPECT_EQ(buckets.Get(FactoryDocumentForBucketFile::BuildPathStateBuckets("storage/levels/usage/usage"))
                  .countBuckets,
              0);
    // The folder is made although no old chunk was there to be moved into it.
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("cache/levels/chunks/daily")));
}

TEST_F(Migration, OnlyTheMapOfLevelUsagesMovesAndWhatIsNotMovedStays) {
    // `levelUsage` is planted as the value of that key in the old default file; the other two are
    // the texts expected in the usage file and in the new default file.
    struct Case {
        std::string_view levelUsage;
        std::string_view usage;
        std::string_view defaults;
    };
    // An array, an object without "m" and an "m" that is no object all stay where they are. In the
    // last case the map under "m" moves and the entry goes as a whole, "v" included.
    for (const auto& [levelUsage, usage, defaults] : {
             Case{R"([1,2])", "{}", R"({"StateAdsRevenue":{},"LevelUsage":[1,2]})"},
             Case{R"({"n":{"cat":1}})", "{}", R"({"StateAdsRevenue":{},"LevelUsage":{"n":{"cat":1}}})"},
             Case{R"({"m":[1]})", "{}", R"({"StateAdsRevenue":{},"LevelUsage":{"m":[1]}})"},
             // A member of another kind beside the map would otherwise fail the step at every start.
             Case{R"({"m":{"cat":{"u":1}},"v":3})", R"({"cat":{"u":1}})", R"({"StateAdsRevenue":{}})"},
         }) {
        SCOPED_TRACE(levelUsage);
        // Each case needs an empty disk and no stored version. Were the version 1 of the case
        // before still there, `Migrate` would leave the planted files alone.
        Kill();
        Wipe();
        Start();
        // Doubled braces are literal ones for fmt, so [1,2] gives {"LevelUsage":[1,2]}.
        Plant("storage/default_1", fmt::format(R"({{"LevelUsage":{}}})", levelUsage));
        Plant("storage/ads_Statistics_states_1", R"({"other":1})");
        EXPECT_EQ(Migrate(), 1);
        EXPECT_EQ(Saved(Usage), usage);
        EXPECT_EQ(Saved(Default), defaults);
        EXPECT_EQ(Resolve<IStorage<StateBuckets>>()
                      .Get(FactoryDocumentForBucketFile::BuildPathStateBuckets("storage/levels/usage/usage"))
                      .countBuckets,
                  usage == "{}" ? 0 : 1);
        EXPECT_TRUE(Exists("storage/ads_Statistics_states_1")) << "it holds no statistics to move";
    }
}

TEST_F(Migration, RunningAgainAfterThePreferencesWereLostKeepsEverything) {
    constexpr std::string_view Json = R"({"StateAdsRevenue":{"all":{"usd":2.5}},"Coins":{"n":5}})";
    // The new file is there but no version is, as after a loss of the preferences. Every step runs
    // again, and the revenue of 2.5 must not be reset to an empty object.
    Plant(Default, Json);
    EXPECT_EQ(Migrate(), 1);
    EXPECT_EQ(Saved(Default), Json);
}

TEST_F(Migration, FilesThatCannotBeReadAreLeftAsTheyAre) {
    // Written raw, without the encoding that `Plant` applies, so the text cannot be decoded.
    WriteFile(PathOf("storage/puzzle_states_1"), "damaged");
    Plant("storage/default_1", R"({"Coins":{"n":5}})");
    WriteFile(PathOf(Default), "damaged");
    // The damaged default file is what holds the version at 0. The damaged puzzle file does not,
    // as the run further down answers 1 with it still in place.
    EXPECT_EQ(Migrate(), 0);
    EXPECT_EQ(ReadFile(PathOf(Default)), "damaged");
    EXPECT_FALSE(Exists(Default, ".bak_1"));

    RemoveFile(PathOf(Default));
    {
        // The fault lasts as long as this subscription, so the call after the block can read the
        // file again.
        const Subscription broken = Break(FileStep::Read, "storage/default_1");
        EXPECT_EQ(Migrate(), 0);
    }
    EXPECT_EQ(Migrate(), 1);
    EXPECT_EQ(Saved(Default), R"({"StateAdsRevenue":{},"Coins":{"n":5}})");
    EXPECT_EQ(ReadFile(PathOf("storage/puzzle_states_1")), "damaged");
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
}

TEST_F(Migration, NoOldFileGoesUntilEveryNewOneIsWritten) {
    Plant("storage/default_1", R"({"LevelUsage":{"m":{"cat":1}}})");
    Plant("storage/puzzle_states_1", R"({"cat":{"n":7}})");
    {
        // The part matches the usage file and its backups alike, so no copy of it can be written.
        const Subscription broken = Break(FileStep::Write, "usage_1");
        EXPECT_EQ(Migrate(), 0);
    }
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
    // The puzzles were written before the run failed, yet their old file is still there: deleting
    // waits until all the writes have succeeded. That is why the second run can still finish the
    // move.
    EXPECT_TRUE(Exists(Puzzles));
    EXPECT_TRUE(Exists("storage/puzzle_states_1"));
    EXPECT_EQ(Migrate(), 1);
    EXPECT_EQ(Saved(Usage), R"({"cat":1})");
}

TEST_F(Migration, ABackupThatCannotBeWrittenLeavesTheOtherCopiesWritten) {
    Plant("storage/default_1", R"({"LevelUsage":{"m":{"cat":1}}})");
    {
        // A longer part than in the test above, so that just the second backup fails and the main
        // file is written.
        const Subscription broken = Break(FileStep::Write, "usage_1.bak_2");
        EXPECT_EQ(Migrate(), 1) << "the main file holds the text";
    }
    EXPECT_EQ(Saved(Usage, ".bak_2"), "(missing)");
    // The empty suffix stands for the main file itself.
    for (const auto copy : {"", ".bak_1", ".bak_3", ".bak_4"})
        EXPECT_EQ(Saved(Usage, copy), R"({"cat":1})") << copy;
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
}

TEST_F(Migration, AStepThatThrowsStoresNoVersionSoTheNextStartRunsEveryStepAgain) {
    struct Step final : IHandlerMigrationVersion {
        explicit Step(int version) : version(version) {}
        int Version() const override { return version; }
        bool Migrate() override {
            // The throw comes before the count, so `runs` holds only the runs that were completed.
            if (throws) throw std::runtime_error("cannot migrate");
            ++runs;
            return true;
        }

        int version;
        bool throws = false;
        int runs = 0;
    };
    Step first(1);
    Step second(2);
    second.throws = true;
    StoragePreferences<StateStorageMigration> storage("StateStorageMigration");

    // The first step succeeds and the second throws. The service catches that and logs one error,
    // and the version stays 0 instead of going to 1 for the step that was done.
    ServiceMigrateStorage({&first, &second}, storage).Migrate();
    EXPECT_EQ(storage.SmartState().Get().version, 0);
    EXPECT_THAT(log.TakeErrors(), testing::SizeIs(1));

    second.throws = false;
    ServiceMigrateStorage({&first, &second}, storage).Migrate();
    EXPECT_EQ(storage.SmartState().Get().version, 2);
    // Once in the run that failed and once in the one that passed, so a step has to bear being run
    // twice.
    EXPECT_EQ(first.runs, 2);
}

}  // namespace
}  // namespace jigsaw
