/*
 * Checks that saved preferences survive quitting, damage and disk faults, and that the file and
 * folder-lock functions beneath them keep their promises. StoredPreferences ends and starts the
 * runtime over one data folder: Store puts a value on disk, Restart quits and starts again, and
 * GetString then shows what the new run finds. The Files tests call the file functions directly
 * and intercept single steps, such as a sync or a look, to record them or make them fail. Locks
 * are told apart by the file they hold, not by its name.
 */
#include "engine/host/preferences.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/file_descriptor.hpp"
#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/task/workers.hpp"
#include "support/file_faults.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

class StoredPreferences : public RuntimeTest {
protected:
    // Replacing the runtime destroys the old one first, so this is a quit, with its last save,
    // followed by a start.
    void Restart() { runtime.emplace(clock); }

    static void Store(std::string value) {
        // SetString alone changes memory; the flush is what makes the value reach the disk before
        // Store returns.
        Preferences::SetString("key", std::move(value));
        Preferences::Flush();
    }

    const std::filesystem::path file = DataFolder() / "preferences.json";
};

TEST_F(StoredPreferences, QuittingWithWritesHeldBackLeavesTheNewest) {
    WorkQueue::HoldBackAll(true);
    // Lets the queue go again even if the test leaves early, so that later tests do not find it
    // held back.
    const Finally release([] { WorkQueue::HoldBackAll(false); });
    for (const char* value : {"old", "\"new\"\né"}) {
        Preferences::SetString("key", value);
        Preferences::SetString("gone", value);
        Preferences::Save();
    }
    // These two changes come after the last Save, so the quit has to write them itself, besides
    // the writes still in the queue.
    Preferences::SetString("empty", "");
    Preferences::DeleteKey("gone");
    // Proves that the writes were really held back, without which the rest would show nothing
    // about quitting.
    EXPECT_FALSE(exists(file));

    Restart();
    EXPECT_EQ(Preferences::GetString("key"), "\"new\"\né");
    // An empty value is stored as such and is not the same as a missing key.
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_EQ(Preferences::GetString("gone", "fallback"), "fallback");
}

// MARKER stands for what the file holds, which the log must never quote. A file larger than the game ever
// writes is sound JSON here, so that only its size refuses it.
TEST_F(StoredPreferences, ADamagedOrOversizedFileIsKeptAsideAndTheBackupRead) {
    constexpr std::size_t Oversized = (16 << 20) + 1;
    for (const std::string& damaged :
         {std::string("{\"key\": \"MARKER"), "{\"key\": \"MARKER\"}" + std::string(Oversized, ' ')}) {
        // Two saves, so that the file holds "newer" and its backup "older". Reading "older" below
        // then proves that the backup was used.
        Store("older");
        Store("newer");
        Restart();
        // Damaged after the restart, so that the quit cannot write over it. The new run reads the
        // file at the first GetString, not at its start.
        WriteFile(file, damaged);

        EXPECT_EQ(Preferences::GetString("key"), "older") << damaged.size();
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(AllOf(StartsWith("Cannot read the preferences in " + file.string()),
                                      Not(HasSubstr("MARKER")))))
            << damaged.size();
        Restart();
        EXPECT_EQ(Preferences::GetString("key"), "older");
        const std::filesystem::path aside = file.string() + ".damaged";
        EXPECT_EQ(std::filesystem::file_size(aside), damaged.size());
        // Frees the plain name for the second round, whose copy would otherwise get a number.
        std::filesystem::remove(aside);
    }

    // Nor is one written that the next start would set aside.
    Preferences::SetString("key", std::string(Oversized, 'x'));
    Preferences::Flush();
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr(file.string() + " is not written: it would hold more than")));
    // The refused value was in memory alone; the file still holds the one from before.
    Restart();
    EXPECT_EQ(Preferences::GetString("key"), "older");
}

TEST_F(StoredPreferences, EveryFaultInASaveLeavesTheOldOrTheNew) {
    ForEachFileFault([&](int step, BrokenDisk::Kind kind) {
        Store("older");
        // Leaves "old" in the file and "older" in the backup. A result of "older" after the fault
        // would mean that a whole save was lost.
        Store("old");
        bool struck = false;
        {
            // The disk stays broken through the restart below, so the quit's own save meets it
            // too. The reading further down comes after this block, when the disk works again.
            const BrokenDisk disk(step, kind);
            Store("new");
            struck = disk.HasStruck();
            // The flag counts as 0 or 1: one error if the fault struck, none if the save took
            // fewer steps than that.
            EXPECT_THAT(log.TakeErrors(), SizeIs(struck));
            Restart();
            log.TakeErrors();
        }
        // A passing error is made good by the retry at quit.
        EXPECT_THAT(Preferences::GetString("key"),
                    AnyOf("new", kind == BrokenDisk::Kind::Error ? "new" : "old"));
        return struck;
    });
}

TEST_F(StoredPreferences, AGameWhoseFolderAnotherTookLeavesThatGamesPreferencesAlone) {
    Store("mine");
    const std::string mine = ReadFile(file);
    std::optional<FolderLock> lock(std::in_place, DataFolder());
    // Takes the lock anew at the end, before the lock itself is destroyed. The inner block has let
    // go of the other lock by then, without which this would throw.
    const Finally startAgain([&] {
        lock.reset();
        lock.emplace(DataFolder());
    });
    // With the file gone, the other lock makes a new one under the same name and succeeds,
    // although the first lock is still held.
    std::filesystem::remove(DataFolder() / "lock");
    {
        const FolderLock other(DataFolder());
        // The loss is noticed by Renew, not at the moment when the other game takes the folder.
        EXPECT_FALSE(FolderLock::IsAnyTaken());
        EXPECT_THROW(lock->Renew(), FolderTakenError);
        EXPECT_TRUE(FolderLock::IsAnyTaken());
        // Nothing told the preferences to stop: the write passes its version check, as one queued just
        // before the stop does, and the worker itself must see that the folder is lost.
        Store("theirs");
    }
    // Makes sure that the comparison below is with a file that really held the value.
    EXPECT_THAT(mine, HasSubstr("mine"));
    EXPECT_EQ(ReadFile(file), mine);
}

using Files = RuntimeTest;

TEST_F(Files, ReplacingSyncsTheBytesBeforeTheNameAndKeepsABackup) {
    const std::filesystem::path folder = DataFolder() / "made/on/demand";
    // The folders do not exist yet, so WriteFile has to make them. The shorter text written next
    // must leave nothing of this one behind.
    WriteFile(folder / "main", "a longer old text");
    WriteFile(folder / "main", "old");
    WriteFile(folder / "backup", "older");
    WriteFile(folder / "temporary", "new");

    std::vector<std::pair<FileStep, std::string>> steps;
    Subscription watch = InterceptFileSteps([&](FileStep step, const std::filesystem::path& path) {
        if (step == FileStep::Sync || step == FileStep::Rename) steps.emplace_back(step, path.filename());
        return FileFault::None;
    });
    ReplaceFile(folder / "temporary", folder / "main", folder / "backup");

    using testing::Pair;
    // If the name changed before the bytes were on disk, a crash could leave an empty or partial
    // main file. The last sync, of the folder, makes the rename itself last.
    EXPECT_THAT(steps, ElementsAre(Pair(FileStep::Sync, "temporary"), Pair(FileStep::Rename, "main"),
                                   Pair(FileStep::Sync, "demand")));
    EXPECT_EQ(ReadFile(folder / "main"), "new");
    EXPECT_EQ(ReadFile(folder / "backup"), "old");
    EXPECT_EQ(TryReadFile(folder / "temporary"), std::nullopt);
}

TEST_F(Files, OnlyTheNewestThreeDamagedCopiesOfAFileAreKept) {
    const std::filesystem::path file = DataFolder() / "save";
    for (int copy = 1; copy <= 5; ++copy) {
        // A folder goes aside as a file does.
        if (copy == 2) {
            std::filesystem::create_directories(file / "inside");
        } else {
            WriteFile(file, std::to_string(copy));
        }
        SetFileAside(file);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged2"));
    // The numbers go on rising: copy 4 pushes out .damaged and copy 5 pushes out .damaged2, and
    // the freed names are not used again. That is also why there are two warnings of one removal
    // each.
    for (int copy = 3; copy <= 5; ++copy)
        EXPECT_EQ(ReadFile(fmt::format("{}.damaged{}", file.string(), copy)), std::to_string(copy));
    const auto removedOne = HasSubstr("damaged copies of " + file.string() + " are removed (1 of them)");
    EXPECT_THAT(log.Texts(LogLevel::Warning), ElementsAre(removedOne, removedOne));
}

TEST_F(Files, WhatIsNoFileIsRefusedWithoutWaitingAndNoLinkIsWrittenThrough) {
    namespace fs = std::filesystem;
    const fs::path folder = DataFolder();
    WriteFile(folder / "elsewhere", "theirs");
    struct Case {
        std::string_view what;
        std::function<void(const fs::path&)> make;
        /// What a read through it gives, where it may be read.
        std::optional<std::string> read;
    };
    // The test holds both ends of the pipe, so that an open that waited for a peer would go through.
    FileDescriptor pipeEnds;
    const Case cases[] = {
        {"a pipe",
         [&](const fs::path& path) {
             ASSERT_EQ(mkfifo(path.c_str(), 0666), 0);
             pipeEnds = FileDescriptor(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
         },
         std::nullopt},
        {"a loop of links", [](const fs::path& path) { fs::create_symlink(path.filename(), path); },
         std::nullopt},
        {"a link that leads nowhere", [](const fs::path& path) { fs::create_symlink("nowhere", path); },
         std::nullopt},
        {"a link to a file", [](const fs::path& path) { fs::create_symlink("elsewhere", path); }, "theirs"},
    };
    // True when the step threw an error that IsNoFile recognises. A step that succeeds gives
    // false, and an exception of another type fails the test.
    const auto isNoFile = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const fs::filesystem_error& error) {
            return IsNoFile(error);
        }
        return false;
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.what);
        const fs::path path = folder / "save";
        given.make(path);
        EXPECT_TRUE(isNoFile([&] { WriteFile(path, "mine"); }));
        EXPECT_TRUE(isNoFile([&] { AppendFile(path, "mine"); }));
        if (given.read) {
            EXPECT_EQ(ReadFile(path), *given.read);
        } else {
            EXPECT_TRUE(isNoFile([&] { ReadFile(path); }));
            EXPECT_EQ(TryReadFile(path), std::nullopt);
        }
        // A write that followed the link would have changed this file.
        EXPECT_EQ(ReadFile(folder / "elsewhere"), "theirs");

        // Set aside as it stands, and replaced, never followed, by a save.
        const fs::file_type type = fs::symlink_status(path).type();
        SetFileAside(path);
        EXPECT_EQ(fs::symlink_status(folder / "save.damaged").type(), type);
        // Setting it aside freed the name, so the same obstacle is made again for the save.
        given.make(path);
        WriteFile(folder / "save.bkpRp", "older");
        WriteFile(folder / "save.tmp", "new");
        ReplaceFile(folder / "save.tmp", path, folder / "save.bkpRp");
        EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::regular);
        EXPECT_EQ(ReadFile(path), "new");
        // What stood there was no regular file, so it did not become the backup, and the earlier
        // backup stays.
        EXPECT_EQ(ReadFile(folder / "save.bkpRp"), "older");
        EXPECT_EQ(ReadFile(folder / "elsewhere"), "theirs");
        for (const char* name : {"save", "save.bkpRp", "save.damaged"}) fs::remove(folder / name);
    }
    EXPECT_THAT(log.Texts(LogLevel::Warning), ElementsAre());
}

TEST_F(Files, AFolderHoldsOneGameAtATime) {
    std::optional<FolderLock> first(DataFolder());
    EXPECT_THROW(FolderLock{DataFolder()}, std::runtime_error);
    first.reset();
    EXPECT_NO_THROW(FolderLock{DataFolder()});
}

TEST_F(Files, WhatIsNoFileInThePlaceOfTheLockIsRefusedInOneLineAndLeftAsItStands) {
    namespace fs = std::filesystem;
    const fs::path path = DataFolder() / "lock";
    struct Case {
        std::string_view what;
        std::function<void()> make;
        std::string line;
    };
    const std::string start = "The game cannot keep its saves in " + DataFolder().string() + ": ";
    const Case cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); },
         start + "Not a regular file (" + path.string() + ")"},
        {"a loop of links", [&] { fs::create_symlink(path.filename(), path); },
         start + "Too many levels of symbolic links"},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.what);
        given.make();
        const fs::file_type type = fs::symlink_status(path).type();
        try {
            const FolderLock lock(DataFolder());
            ADD_FAILURE() << "taken as the lock";
        } catch (const FolderTakenError& error) {
            // FolderTakenError is a runtime_error as well, so it has to be caught first. It would
            // blame another game, where in truth something else stands in the lock's place.
            ADD_FAILURE() << error.what();
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), given.line);
        }
        EXPECT_EQ(fs::symlink_status(path).type(), type);
        fs::remove(path);
    }
    // Once the obstacle is gone the folder can be locked, so the refusals left nothing behind.
    EXPECT_NO_THROW(FolderLock{DataFolder()});
}

TEST_F(Files, ALockWhoseFolderWasDeletedIsTakenAgain) {
    FolderLock lock(DataFolder());
    EXPECT_TRUE(FolderLock::AreAllInPlace());
    std::filesystem::remove_all(DataFolder());
    // The lock is still held, but its file went with the folder. RenewAll makes both again.
    EXPECT_FALSE(FolderLock::AreAllInPlace());
    FolderLock::RenewAll();
    EXPECT_TRUE(FolderLock::AreAllInPlace());
    EXPECT_THROW(FolderLock{DataFolder()}, FolderTakenError);
    // Renewing a lock that is still in its place keeps it.
    lock.Renew();
    EXPECT_THROW(FolderLock{DataFolder()}, FolderTakenError);

    // A file of the same name, made anew, is another game's.
    std::filesystem::remove(DataFolder() / "lock");
    std::optional<FolderLock> second(DataFolder());
    EXPECT_FALSE(lock.IsInPlace());
    // Renew does not take the folder back from the game that holds the new file.
    EXPECT_THROW(lock.Renew(), FolderTakenError);
}

TEST_F(Files, ALockWhoseFileCannotBeLookedAtForAWhileIsKeptWithOneLine) {
    FolderLock lock(DataFolder());
    int failedLooks = 0;
    {
        // A network disk that answers three looks with an error, and then comes back.
        const Subscription broken = InterceptFileSteps([&](FileStep step, const std::filesystem::path&) {
            // Counts the looks, failing or not, and fails the first three: both of the first round
            // and one of the second.
            return step == FileStep::Look && failedLooks++ < 3 ? FileFault::Error : FileFault::None;
        });
        for (int second = 0; second < 4; ++second) {
            // A look that fails is no proof of loss, so the lock still counts as being in place.
            EXPECT_TRUE(FolderLock::AreAllInPlace());
            EXPECT_NO_THROW(FolderLock::RenewAll());
        }
    }
    // Four rounds of two calls with one look each. Three of them failed, and yet a single warning
    // is expected below.
    EXPECT_EQ(failedLooks, 8);
    EXPECT_THROW(FolderLock{DataFolder()}, FolderTakenError);
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre(AllOf(
                    HasSubstr("Cannot look at the data folder's lock " + (DataFolder() / "lock").string()),
                    HasSubstr("which is kept"))));
}

}  // namespace
}  // namespace jigsaw
