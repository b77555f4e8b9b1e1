/*
 * Tests line files kept as a ring of numbered backups beside a main path. A save goes to the
 * backup whose turn it is, and the number of the last one used is stored in the preferences from a
 * frame of the main thread. Tests therefore run Frames() before they read that number or build a
 * second container that continues from it.
 */
#include "services/collector/storage/line_file_backups.hpp"

#include <gmock/gmock.h>

#include <thread>

#include "engine/core/files.hpp"
#include "engine/host/preferences.hpp"
#include "services/collector/collector_test.hpp"

namespace jigsaw::inline services::collector {
namespace {

using testing::ElementsAre;
namespace fs = std::filesystem;

class RotatingBackups : public RuntimeTest {
protected:
    // Builds a new container over the same path and preferences, so a second call behaves like a
    // new run.
    std::unique_ptr<ContainerFilesBackup> Create(int countBackups) {
        const FactoryContainerBackups factory({.countBackups = countBackups}, BuilderPathBackup(), files,
                                              prefs);
        return factory.Create(main, "events");
    }

    std::string Backup(int id) const { return ReadFile(BuilderPathBackup::BuildPathBackup(main, id)); }

    fs::path main = DataFolder() / "lines" / "events";
    collector_test::RecordingLogger recorded;
    FactoryStorageFileText files{recorded.logger};
    StorageLocalPrefs prefs;
};

TEST_F(RotatingBackups, SavesGoToEachBackupInTurnAndTheLastTakesTheRest) {
    CreateFolder(main.parent_path());
    auto backups = Create(3);
    // Backups 0 and 1 take one line each; on reaching 2, the last, the turn does not wrap round,
    // so d and e join c there.
    for (std::string line : {"a", "b", "c", "d", "e"}) backups->Save(line);
    EXPECT_EQ(Backup(0), "a\n");
    EXPECT_EQ(Backup(1), "b\n");
    EXPECT_EQ(Backup(2), "c\nd\ne\n");
    EXPECT_THAT(backups->GetBackupsSequence().begin()->StreamReadAllLines(), ElementsAre("c", "d", "e"));
    Frames();
    EXPECT_EQ(Preferences::GetString("__backupId/events"), "2");

    backups->Delete(10);
    backups->Save("f");
    // The file holds only "f", so the delete removed the old "a" and set the turn back to the
    // first backup.
    EXPECT_EQ(Backup(0), "f\n");
    Frames();
    EXPECT_EQ(Create(3)->BackupIdLast(), 0);  // A new run starts from the stored number.
}

TEST_F(RotatingBackups, TheNewestComesFirstAsOfTheWalkAndNoneAreKeptWithoutACount) {
    CreateFolder(main.parent_path());
    auto none = Create(0);
    none->Save("a");
    EXPECT_TRUE(none->GetBackupsSequence().empty());
    EXPECT_FALSE(fs::exists(BuilderPathBackup::BuildPathBackup(main, 0)));

    for (int id = 0; id < 4; ++id)
        WriteFile(BuilderPathBackup::BuildPathBackup(main, id), std::to_string(id) + "\n");
    // Makes backup 1 the last one used, so the next save goes to 2.
    Preferences::SetString("__backupId/events", "1");
    auto four = Create(4);
    // Taken before the save but walked after it, so the order must be worked out during the walk.
    const auto sequence = four->GetBackupsSequence();
    four->Save("x");  // Goes to backup 2, which is now the newest.
    std::vector<std::string> walked;
    for (ITextFileStorage& backup : sequence) walked.push_back(backup.StreamReadAllLines().back());
    // The walk counts down from backup 2 and wraps below 0 to 3, the oldest.
    EXPECT_THAT(walked, ElementsAre("x", "1", "0", "3"));
}

// A saving thread hands the number to the main thread, which stores it in its next frame, the last one set.
TEST_F(RotatingBackups, ASaveOnAnotherThreadStoresItsNumberInTheNextFrameOfTheMainThread) {
    CreateFolder(main.parent_path());
    auto backups = Create(3);
    std::thread([&backups] {
        backups->Save("a");
        backups->Save("b");
    }).join();
    // The lines are in their files as soon as the thread ends; only the number waits for the main
    // thread.
    EXPECT_EQ(Backup(1), "b\n");
    EXPECT_FALSE(Preferences::HasKey("__backupId/events"));
    Frames();
    EXPECT_EQ(Preferences::GetString("__backupId/events"), "1");
}

// The suffixes are added to the whole backup name, ".bak0" included, so the siblings of different
// backups never collide.
TEST(BackupPaths, EachBackupHasItsTwoSiblings) {
    EXPECT_EQ(BuilderPathBackup::BuildPathBackup("/d/f", 1), fs::path("/d/f.bak1"));
    EXPECT_EQ(BuilderPathStorageFile::BuildPathTemp("/d/f.bak0"), fs::path("/d/f.bak0____tmp"));
    EXPECT_EQ(BuilderPathStorageFile::BuildPathBackupReplace("/d/f.bak0"), fs::path("/d/f.bak0____backup"));
}

}  // namespace
}  // namespace jigsaw::inline services::collector
