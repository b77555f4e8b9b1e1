/*
 * Checks which files the saves leave on disk after timed, paused, quitting and failing passes, and
 * what the next start makes of damaged ones. A change to a document waits for a pass, which writes
 * the main file through a .tmp, keeps the text it replaced as .bkpRp and puts the new text in one
 * of four numbered backups, whose number is kept in the preferences. The tests end a run with Quit
 * or Kill before they tamper with its files, then Start again and compare state, files and log.
 * TakeErrors empties the log, so each check sees the lines since the last one.
 */
#include <fmt/format.h>

#include <atomic>

#include "storage/buckets/storage_buckets.hpp"
#include "storage/saves_test.hpp"
#include "storage/storage_flow.hpp"
#include "support/file_faults.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

// The exact text of the coins document, as the files are compared whole; doubled braces are fmt's
// escape, so 5 gives {"Coins":{"n":5}}.
std::string CoinsJson(int count) {
    return fmt::format(R"({{"Coins":{{"n":{}}}}})", count);
}

class Saving : public SavesTest {
protected:
    Saving() { Start(BindStates); }
    // The hold is static and would outlast the fixture. It is released here because the test that
    // sets it never does so itself, and a failed ASSERT would leave that test early.
    ~Saving() override { WorkQueue::HoldBackAll(false); }

    /// Saves 1, 2... coins in turn.
    void SaveUpTo(int last) {
        for (int count = 1; count <= last; ++count) {
            SetCoins(count);
            // Longer than the half second between passes, so each count gets a save of its own and
            // moves the backups on by one.
            Seconds(0.6);
        }
    }

    void Corrupt(std::string_view suffix) {
        // The two copies fail in different ways: the first cannot be decrypted at all, while its
        // .bkpRp decrypts to JSON that is cut short. Only the first kind is worth a line in the
        // log.
        WriteFile(PathOf(Default, suffix), "not a save");
        Plant(fmt::format("{}{}.bkpRp", Default, suffix), R"({"Coins":)");
    }
};

TEST_F(Saving, SpacedSavesRotateTheBackups) {
    SaveUpTo(5);
    EXPECT_EQ(Saved(Default), CoinsJson(5));
    EXPECT_EQ(Saved(Default, ".bkpRp"), CoinsJson(4));
    // Saves 1 to 4 fill the backups in order and the fifth wraps round to the first, so .bak_1
    // holds 5 and the others still hold 2, 3 and 4.
    for (const auto [backup, count] : {std::pair{1, 5}, {2, 2}, {3, 3}, {4, 4}}) {
        EXPECT_EQ(Saved(Default, fmt::format(".bak_{}", backup)), CoinsJson(count));
    }
    // The key is the path of the main file, and the value is the number of the backup written
    // last.
    EXPECT_EQ(Preferences::GetString(PathOf(Default).string()), R"({"backupId":1})");
    EXPECT_FALSE(Exists(Default, ".tmp"));
}

// A run that read a damaged record and saved it again must leave a copy from before it.
TEST_F(Saving, ARunKeepsTheLastBackupFromBeforeItHoweverOftenItSaves) {
    SaveUpTo(6);
    const auto holding = [&](int fromCount, int toCount) {
        int backups = 0;
        for (int backup = 1; backup <= 4; ++backup) {
            const std::string json = Saved(Default, fmt::format(".bak_{}", backup));
            // The comparison adds 1 for a match. Both ends of the range are included, and a backup
            // can match one count at most.
            for (int count = fromCount; count <= toCount; ++count) backups += json == CoinsJson(count);
        }
        return backups;
    };
    for (const int run : {100, 200}) {
        Restart();
        for (int count = run; count < run + 10; ++count) {
            SetCoins(count);
            Seconds(0.6);
        }
        // One backup must be left from the run before. For run 100 the range is 0 to 15, which
        // covers the first six saves; for run 200 it is 100 to 109, all that the run before saved.
        EXPECT_EQ(holding(run - 100, run - 91 + 6 * (run == 100)), 1) << run;
        EXPECT_EQ(holding(run, run + 9), 3) << run;
        EXPECT_EQ(Saved(Default, ".bak_" + std::to_string(run == 100 ? 1 : 4)), CoinsJson(run + 9));
    }
}

TEST_F(Saving, AStreamOfChangesIsSavedTwiceASecondAndThenNoMore) {
    for (int frame = 1; frame <= 70; ++frame) {
        SetCoins(frame);
        Frames();
        // The first change starts the wait for a pass and is not written at once.
        if (frame == 25) EXPECT_FALSE(Exists(Default));
    }
    EXPECT_TRUE(Exists(Default, ".bak_2"));
    // Two passes ran during the stream. The third takes the last change, 70, and the idle seconds
    // after it make no fourth because nothing has changed since.
    Seconds(3);
    EXPECT_EQ(Saved(Default, ".bak_3"), CoinsJson(70));
    EXPECT_FALSE(Exists(Default, ".bak_4"));
}

TEST_F(Saving, PauseAndLossOfFocusSaveAtOnceAndTheirOppositesDoNot) {
    SetCoins(1);
    // A change is waiting here, so a save on resume or on gaining focus would show as a file.
    Resolve<IFinalizerAppPause>().FinalizeAppPause(false);
    Resolve<IFinalizerAppFocus>().FinalizeAppFocus(true);
    EXPECT_FALSE(Exists(Default));
    Resolve<IFinalizerAppPause>().FinalizeAppPause(true);
    // Checked with no time passing in between: the text has to be on disk when the call returns,
    // since the system may stop a paused app.
    EXPECT_EQ(Saved(Default), CoinsJson(1));
    SetCoins(2);
    Resolve<IFinalizerAppFocus>().FinalizeAppFocus(false);
    EXPECT_EQ(Saved(Default), CoinsJson(2));
}

TEST_F(Saving, QuitDuringASlowPassLeavesTheNewestTextOfEveryFile) {
    // Holds the background work of the passes, so the first pass takes its snapshot of both
    // documents but writes no file.
    WorkQueue::HoldBackAll(true);
    SetCoins(1);
    PuzzleStates().Set("cat", {1});
    Seconds(2);
    ASSERT_FALSE(Exists(Default));

    SetCoins(2);
    Quit();
    EXPECT_EQ(Saved(Default), CoinsJson(2));
    // The held pass had already taken .bak_1 for its 1, so the 2 saved at quit goes to .bak_2. The
    // puzzle did not change again, and its text from the held pass must land as well.
    EXPECT_EQ(Saved(Default, ".bak_2"), CoinsJson(2));
    EXPECT_EQ(Saved(Puzzles), R"({"cat":{"n":1}})");
}

TEST_F(Saving, AFailedWriteStillReachesTheBackupAndIsTriedAgain) {
    SaveUpTo(1);
    {
        // Fails the step that keeps the replaced text, so the main file is not replaced either and
        // stays at 1, while the backup still receives 2. The fault ends with the scope, and the
        // retry half a second later succeeds.
        const Subscription broken = Break(FileStep::Link, "default_1.bkpRp");
        SetCoins(2);
        Seconds(0.6);
    }
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("At " + PathOf(Default).string() + " ")));
    EXPECT_EQ(Saved(Default), CoinsJson(1));
    EXPECT_EQ(Saved(Default, ".bak_2"), CoinsJson(2));
    Seconds(0.5);
    EXPECT_EQ(Saved(Default), CoinsJson(2));
}

TEST_F(Saving, APathHasOneProviderForTheRunAndATemporaryProviderKeepsItsOwnCount) {
    auto& factory = Resolve<IFactoryProviderFile>();
    IProviderFile& document = factory.Create(PathOf(Default));
    EXPECT_EQ(&factory.Create(PathOf(Default)), &document);
    const std::unique_ptr<IProviderFile> temp = factory.CreateTemp(PathOf(Default));
    EXPECT_NE(temp.get(), &document);
    // The second temporary provider dies at the end of this statement, but temp is still alive, so
    // the two cannot share an address.
    EXPECT_NE(factory.CreateTemp(PathOf(Default)).get(), temp.get());

    SaveUpTo(1);
    {
        const Subscription broken = Break(FileStep::Write, "default_1.tmp");
        SetCoins(2);
        Seconds(0.6);
    }
    log.TakeErrors();
    // The document's own provider keeps its own number, and still counts its main file as behind: its next
    // save writes again the backup that the failed one took, and stores that number over the full save's.
    EXPECT_TRUE(temp->SaveSyncFullBackups(ToStoredValues(Json::Parse(CoinsJson(9)))));
    // The full save wrote all four backups and left the number at the last of them. The document's
    // own provider still stands at 2, the backup that its failed save took.
    EXPECT_EQ(Preferences::GetString(PathOf(Default).string()), R"({"backupId":4})");
    SetCoins(3);
    Seconds(0.6);
    EXPECT_EQ(Saved(Default), CoinsJson(3));
    EXPECT_EQ(Saved(Default, ".bak_2"), CoinsJson(3));
    for (const auto backup : {".bak_1", ".bak_3", ".bak_4"})
        EXPECT_EQ(Saved(Default, backup), CoinsJson(9)) << backup;
    EXPECT_EQ(Preferences::GetString(PathOf(Default).string()), R"({"backupId":2})");
}

struct Touchy {
    static void Describe(Fields<Touchy>& fields) {
        // Throws while the state is being written for as long as the flag is false. The state
        // holds a pointer, so the test can flip the flag after the storage has taken the state; it
        // must be set before the first save, which dereferences it.
        fields("ok", [](Touchy& state) { return *state.ok ? true : throw std::runtime_error("not now"); });
    }

    const bool* ok = nullptr;
};

// The next start would pass such a text over as damaged, so it must not replace the copies that can be read.
TEST_F(Saving, ADocumentTooLargeToBeReadBackKeepsItsFilesAndIsLoggedOnce) {
    // Resolved again at each call, because the test goes through a Quit and a Start and must not
    // keep a reference from the earlier run.
    const auto big = [&]() -> IStorageInternal& {
        return Resolve<IFactoryStorageBuckets>().Create({-1, "storage/big/big"});
    };
    const auto filesOfBig = [] {
        std::map<std::string, std::string> files = Disk();
        // Keeps the main file, its replaced text and its backups alike, so the comparison below
        // covers every copy of the document.
        std::erase_if(files, [](const auto& file) { return file.first.find("big_1") == std::string::npos; });
        return files;
    };
    big().SetObject("a", StoredValue(Json("small")));
    SaveUpTo(1);
    const auto saved = filesOfBig();
    ASSERT_THAT(saved, Not(IsEmpty()));

    // The text alone is under the limit, but Base64 makes 4 characters of 3 bytes, so 13 MB become
    // about 17.3 MB, over the 16 MB that a load accepts.
    big().SetObject("a", StoredValue(Json(std::string(13 << 20, 'x'))));
    SetCoins(2);
    Seconds(0.6);
    // Marks the document as changed once more, so that the quit tries it again; the log must still
    // hold a single line.
    big().SetObject("b", StoredValue(Json(1)));
    Quit();
    EXPECT_EQ(Saved(Default), CoinsJson(2)) << "the rest of its pass lands";
    EXPECT_EQ(filesOfBig(), saved);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(StartsWith(PathOf("storage/big/big_1").string()),
                                                    HasSubstr("larger than 16 MB"), Not(HasSubstr("xxxx")))));

    Start();
    EXPECT_EQ(big().GetObject("a")->Text(), R"("small")");
    big().SetObject("a", StoredValue(Json("again")));
    Seconds(0.6);
    EXPECT_EQ(Saved("storage/big/big_1"), R"({"a":"again"})");
}

TEST_F(Saving, ADocumentThatThrowsHoldsUpNoOtherAndIsTriedAgain) {
    Container scene(&*container);
    ExtensionsStorageState::BindStorageStateInFile<Touchy>(scene, "touchy");
    bool ok = false;
    scene.Resolve<IStorage<Touchy>>().Set("a", {&ok});
    SetCoins(1);
    Seconds(0.6);
    EXPECT_EQ(Saved(Default), CoinsJson(1));

    SetCoins(2);
    // The second attempt, which fails like the timed one. Each failure is logged, and the coins in
    // the same pass are written both times.
    Resolve<IFinalizerAppPause>().FinalizeAppPause(true);
    EXPECT_EQ(Saved(Default), CoinsJson(2));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("not now"), HasSubstr("not now")));

    ok = true;
    // The second failure doubled the wait.
    Seconds(1.1);
    EXPECT_EQ(Saved("touchy_1"), R"({"a":{"ok":true}})");
}

TEST_F(Saving, WhicheverFileStepFailsTheNextStartReadsTheOldStateOrTheNew) {
    for (const bool inBackground : {false, true}) {
        // With 0 the fault meets the first save of all, where no older copy exists. With 5 it
        // meets a save whose backups have already wrapped round.
        for (const int before : {0, 5}) {
            SCOPED_TRACE(fmt::format("{} earlier saves, in the background: {}", before, inBackground));
            ForEachFileFault([&](int step, BrokenDisk::Kind kind) {
                Kill();
                Wipe();
                Start();
                SaveUpTo(before);
                // Writes the preferences out now, so that their pending file steps are not counted
                // among those of the save under test.
                Preferences::Flush();

                std::optional<BrokenDisk> disk(std::in_place, step, kind);
                SetCoins(before + 1);
                if (inBackground) Seconds(0.6);
                Quit();
                const bool struck = disk->HasStruck();
                // The disk is sound again before the next start, so what is read there depends on
                // the files that the fault left and not on a second fault.
                disk.reset();
                log.TakeErrors();

                Start();
                EXPECT_THAT(GetCoins(), AnyOf(before, before + 1));
                // A single error is made good by the second attempt, at quit.
                if (!struck || (inBackground && kind == BrokenDisk::Kind::Error))
                    EXPECT_EQ(GetCoins(), before + 1);
                // One more save and restart shows that the leftovers of the fault do not get in
                // the way of later saves.
                SetCoins(99);
                Restart();
                EXPECT_EQ(GetCoins(), 99);
                EXPECT_THAT(log.TakeErrors(), IsEmpty());
                // Tells ForEachFileFault whether the run reached this step at all; a step beyond
                // the last one strikes nothing.
                return struck;
            });
        }
    }
}

TEST_F(Saving, AFileThatKeepsFailingKeepsTheOlderBackupsIsTriedLessOftenAndLogsOnce) {
    for (const bool isDiskFull : {false, true}) {
        SCOPED_TRACE(isDiskFull ? "the disk is full" : "the main file is a folder");
        Kill();
        Wipe();
        Start();
        SaveUpTo(4);
        if (!isDiskFull) {
            RemoveFile(PathOf(Default));
            // A folder in the main file's place makes the last step of a save fail, while the
            // backups beside it can still be written.
            std::filesystem::create_directory(PathOf(Default));
        }
        // The journal takes each change, and the file is tried less and less often.
        std::atomic<int> journals = 0;
        std::atomic<int> tries = 0;
        std::optional<Subscription> faults =
            InterceptFileSteps([&](FileStep step, const std::filesystem::path& path) {
                if (step == FileStep::Open && path.string().ends_with("saves.journal.tmp")) ++journals;
                if (step == FileStep::Open && path.string().ends_with("default_1.tmp")) ++tries;
                // On the full disk the writes fail but the opens succeed, so the journals and
                // tries above are counted in both cases.
                return isDiskFull && step == FileStep::Write ? FileFault::NoSpace : FileFault::None;
            });
        for (int second = 1; second <= 20; ++second) {
            SetCoins(10 + second);
            Seconds(1);
        }
        // One for each change and each try, where the timer alone would have made forty. A pass whose
        // journal the full disk refused still tries its files.
        EXPECT_LE(journals, 20 + 7);
        // Twenty changes arrive a second apart, so trying the file at each of them would go far
        // over this bound.
        EXPECT_LE(tries, 7);
        // The preferences are a file too, and keep the number of the backup; a full disk is one fault for all
        // the files that it refuses.
        const std::vector<std::string> errors = log.TakeErrors();
        EXPECT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors, Each(HasSubstr(isDiskFull ? "No space left" : PathOf(Default).string())));
        // The tries took one backup, which holds some state of the last 20 s; the disk that was full took
        // none.
        if (isDiskFull) {
            EXPECT_EQ(Saved(Default, ".bak_1"), CoinsJson(1));
        } else {
            EXPECT_THAT(Saved(Default, ".bak_1"), StartsWith(R"({"Coins":{"n":)"));
            // The fifth save wraps round to .bak_1 and every retry uses that number again, so the
            // old 1 is replaced by something from 11 to 30 and the backups 2 to 4 keep their
            // texts.
            EXPECT_THAT(Saved(Default, ".bak_1"),
                        Not(AnyOf(CoinsJson(1), CoinsJson(2), CoinsJson(3), CoinsJson(4))));
        }
        for (const int backup : {2, 3, 4})
            EXPECT_EQ(Saved(Default, fmt::format(".bak_{}", backup)), CoinsJson(backup));
        for (const auto& [path, bytes] : Disk()) EXPECT_THAT(path, Not(HasSubstr(".tmp")));

        faults.reset();
        if (!isDiskFull) std::filesystem::remove(PathOf(Default));
        // Has to outlast the longest wait that the failures have built up; the file is then
        // written without a new change.
        Seconds(31);
        EXPECT_EQ(Saved(Default), CoinsJson(30));
        SetCoins(31);
        Seconds(0.6);
        // The save that was made good used .bak_1, so the next one moves on to .bak_2.
        EXPECT_EQ(Saved(Default, ".bak_2"), CoinsJson(31));
    }
}

using Recovery = Saving;

TEST_F(Recovery, TheNewestSoundBackupIsReadAndRepairsTheCopiesBeforeIt) {
    SaveUpTo(6);
    Quit();
    Corrupt("");
    Start();
    EXPECT_EQ(GetCoins(), 6);
    EXPECT_EQ(Saved(Default), CoinsJson(6));
    std::vector<std::string> errors = log.TakeErrors();
    ASSERT_THAT(errors, ElementsAre(HasSubstr(PathOf(Default).string() + " (it cannot be decrypted")));
    EXPECT_THAT(errors[0], Not(HasSubstr(".bkpRp"))) << "its replaced text is only damaged";

    Quit();
    // After six saves the backups hold 5, 6, 3 and 4, so from newest to oldest they are .bak_2,
    // .bak_1, .bak_4 and .bak_3. With the first two damaged, .bak_4 gives 4, and the older .bak_3
    // is left as it was.
    for (const auto suffix : {"", ".bak_2", ".bak_1"}) Corrupt(suffix);
    Start();
    EXPECT_EQ(GetCoins(), 4);
    for (const auto suffix : {"", ".bak_2", ".bak_1"}) EXPECT_EQ(Saved(Default, suffix), CoinsJson(4));
    EXPECT_EQ(Saved(Default, ".bak_3"), CoinsJson(3));
    errors = log.TakeErrors();
    ASSERT_THAT(errors, ElementsAre(HasSubstr("is read from " + PathOf(Default, ".bak_4").string())));
    // The opening bracket after each path starts the reason given for that copy, so a path named
    // for some other purpose does not match.
    for (const auto suffix : {" (", ".bak_2 (", ".bak_1 ("})
        EXPECT_THAT(errors[0], HasSubstr(PathOf(Default, suffix).string())) << suffix;
}

TEST_F(Recovery, AMendedCopyIsToldOnlyWhenItCouldNotBeReadOrDecrypted) {
    SaveUpTo(3);
    Quit();
    const auto saved = Disk();
    const std::string other = EncryptorBase64({"another password"}).Encrypt(CoinsJson(7));
    struct Case {
        std::string_view what;
        std::optional<std::string> text;  ///< Of the main file and its replaced one; nothing removes both.
        // Leaves the files as they are and fails the read of the main file alone, so its .bkpRp is
        // used, which holds 2. In the other cases both are spoilt and .bak_3 gives 3.
        bool isReadRefused = false;
        int coins = 3;
        std::vector<std::string> told = {};
    };
    for (const Case& test : std::vector<Case>{
             {"damaged", Encrypted(R"({"Coins":)")},
             {"null", Encrypted("null")},
             {"empty", ""},
             {"missing", std::nullopt},
             {"another password",
              other,
              false,
              3,
              {PathOf(Default).string(), PathOf(Default, ".bkpRp").string()}},
             {"read refused", std::nullopt, true, 2, {PathOf(Default).string() + " ("}},
         }) {
        SCOPED_TRACE(test.what);
        for (const auto suffix : {"", ".bkpRp"}) {
            if (test.text) {
                WriteFile(PathOf(Default, suffix), *test.text);
            } else if (!test.isReadRefused) {
                RemoveFile(PathOf(Default, suffix));
            }
        }
        {
            const std::filesystem::path main = PathOf(Default);
            const Subscription refused =
                InterceptFileSteps([&](FileStep step, const std::filesystem::path& path) {
                    return test.isReadRefused && step == FileStep::Read && path == main ? FileFault::Error
                                                                                        : FileFault::None;
                });
            Start();
        }
        EXPECT_EQ(GetCoins(), test.coins);
        const std::vector<std::string> errors = log.TakeErrors();
        // A copy that is damaged, null, empty or missing is mended from a backup without a word.
        if (test.told.empty()) {
            EXPECT_THAT(errors, IsEmpty());
        } else {
            ASSERT_THAT(errors, SizeIs(1));
            for (const std::string& copy : test.told) EXPECT_THAT(errors[0], HasSubstr(copy));
            EXPECT_THAT(errors[0], Not(HasSubstr("Coins")));
        }
        // Killed and not quit, so that the run cannot write its own state once the files are put
        // back for the next case.
        Kill();
        for (const auto& [path, bytes] : Disk()) RemoveFile(path);
        for (const auto& [path, bytes] : saved) WriteFile(path, bytes);
    }
}

TEST_F(Recovery, AnOversizedCopyIsPassedOverUnreadWithOneLine) {
    SaveUpTo(3);
    Quit();
    // The letter A is valid Base64, so the size is what rules these copies out; 17 MB is just over
    // the limit, and the two of them share one line.
    for (const auto suffix : {"", ".bkpRp"}) WriteFile(PathOf(Default, suffix), std::string(17 << 20, 'A'));
    Start();
    EXPECT_EQ(GetCoins(), 3);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("a copy larger than 16 MB")));
    EXPECT_EQ(Saved(Default), CoinsJson(3));
}

TEST_F(Recovery, SavesAndTheirBackupsAreFoundWithoutThePreferences) {
    SaveUpTo(6);
    Quit();
    LosePreferences();
    RemoveFile(PathOf(Default));
    RemoveFile(PathOf(Default, ".bkpRp"));
    // The saves above were too close together for the file system's clock to be trusted.
    const auto newest = PathOf(Default, ".bak_2");
    // With the preferences lost, the write times have to tell which backup is the newest. The
    // sixth save went to .bak_2, so that file is moved a second ahead.
    last_write_time(newest, last_write_time(newest) + std::chrono::seconds(1));

    Start();
    EXPECT_EQ(GetCoins(), 6);
    EXPECT_FALSE(Preferences::HasKey("storage/default/default__bks")) << "only a new bucket writes the count";
}

TEST_F(Recovery, TemporaryFilesThatAKillLeftAreRemovedAtTheStart) {
    SaveUpTo(2);
    Quit();
    // Two saves never reached .bak_4, so the cleanup cannot rely on the backups that exist.
    for (const auto suffix : {".tmp", ".bak_1.tmp", ".bak_4.tmp"})
        WriteFile(PathOf(Default, suffix), "cut sh");

    Start();
    EXPECT_EQ(GetCoins(), 2);
    for (const auto& [path, bytes] : Disk()) EXPECT_THAT(path, Not(HasSubstr(".tmp")));
}

TEST_F(Recovery, WhenEveryCopyIsDamagedTheyAreAllKeptAndSavingGoesOn) {
    SaveUpTo(5);
    Quit();
    for (const auto suffix : {"", ".bak_1", ".bak_2", ".bak_3", ".bak_4"}) Corrupt(suffix);
    const auto damaged = Disk();

    // Build and Load are called apart to see the result of the load: a document with no sound copy
    // starts empty and does not fail it.
    Build();
    EXPECT_TRUE(Load());
    EXPECT_EQ(GetCoins(), 0);
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("set aside")));
    Restart();
    SaveUpTo(9);
    Restart();
    EXPECT_EQ(GetCoins(), 9);
    // The set-aside copies must keep their bytes through nine more saves, which go round all four
    // backups twice.
    for (const auto& [path, bytes] : damaged) EXPECT_EQ(TryReadFile(path + ".damaged"), bytes) << path;
}

TEST_F(Recovery, ABadSaveIsLoggedOnceByNameAndReasonNeverByWhatItHolds) {
    SaveUpTo(5);
    Quit();
    const std::string other = EncryptorBase64({"another password"}).Encrypt(CoinsJson(7));
    for (const auto& [text, reason] : std::vector<std::pair<std::string, std::string>>{
             {other, "another password"},
             {"Coins: not Base64!", "cannot be decrypted"},
             {Encrypted(R"({"Coins":{"n":7)"), "not JSON"},
             {Encrypted(R"([{"Coins":{"n":7}}])"), "expected an object"},
             {"", "it is empty"},
         }) {
        SCOPED_TRACE(reason);
        for (const std::string copy : {"", ".bak_1", ".bak_2", ".bak_3", ".bak_4"}) {
            WriteFile(PathOf(Default, copy), text);
            WriteFile(PathOf(Default, copy + ".bkpRp"), text);
        }
        Start();
        EXPECT_EQ(GetCoins(), 0);
        const std::vector<std::string> errors = log.TakeErrors();
        ASSERT_THAT(errors, ElementsAre(HasSubstr(reason)));
        EXPECT_THAT(errors[0], HasSubstr(PathOf(Default).string() + " is damaged"));
        EXPECT_THAT(errors[0], Not(HasSubstr("Coins")));
        // An empty text is skipped, because every string contains the empty one and the check
        // would fail.
        if (!text.empty()) EXPECT_THAT(errors[0], Not(HasSubstr(text.substr(0, 12))));
        EXPECT_EQ(TryReadFile(PathOf(Default, ".bak_4.damaged")), text);
        // The damaged main file has been moved aside, and no empty one is written in its place
        // before something changes.
        EXPECT_FALSE(Exists(Default));
        Kill();
        for (const auto& [path, bytes] : Disk()) RemoveFile(path);
    }
}

TEST_F(Recovery, AFileThatCannotBeReadIsNeverWrittenAndTheOthersStillLoad) {
    SetCoins(5);
    PuzzleStates().Set("cat", {1});
    Quit();
    {
        const Subscription broken = Break(FileStep::Read, "storage/default");
        Build();
        EXPECT_FALSE(Load());
    }
    EXPECT_THAT(log.TakeErrors(), Not(IsEmpty()));
    EXPECT_EQ(PuzzleStates().Get("cat").count, 1);

    // The load never saw the 5 on disk, so this 1 stays in memory; written out, it would destroy a
    // save that may be readable at the next start.
    SetCoins(1);
    PuzzleStates().Set("cat", {2});
    Seconds(1);
    Restart();
    EXPECT_EQ(GetCoins(), 5);
    EXPECT_EQ(PuzzleStates().Get("cat").count, 2);
}

TEST_F(Recovery, AnEmptiedFileIsDeletedAtLoadAndNoFaultBringsItsBackupsBack) {
    ForEachFileFault([&](int step, BrokenDisk::Kind kind) {
        PuzzleStates().Set("cat", {1});
        Restart();
        PuzzleStates().Remove("cat");
        Quit();

        Build();
        // Has the preferences read before the faults are armed, so that their read does not count
        // as the first step.
        Preferences::HasKey("read now");
        // The first step reads the main file; failing that is another matter.
        std::optional<BrokenDisk> disk(std::in_place, step + 1, kind);
        Load();
        // Killed and not quit, so the deletion has to come from the load, or from the next start
        // if the fault cut it short.
        Kill();
        const bool struck = disk->HasStruck();
        disk.reset();
        log.TakeErrors();

        Start();
        EXPECT_FALSE(PuzzleStates().Has("cat"));
        EXPECT_THAT(Disk(), IsEmpty());
        return struck;
    });
}

class Buckets : public Saving {
protected:
    // Opening a name again in the same run gives the same object, which the tests rely on when
    // they compare it with what a registry holds.
    StorageBuckets& Open(std::string name, int limit) {
        return Resolve<IFactoryStorageBuckets>().Create({limit, std::move(name)});
    }
};

TEST_F(Buckets, UnderALimitAKeyStaysInOneBucketAndANewBucketTakesAFreeNumber) {
    Plant("few_2", R"({"a":1})");
    Plant("few_3", R"({"b":2,"c":3})");
    StorageBuckets& few = Open("few", 2);
    // c is in the full bucket 3 and is changed there. d goes to bucket 2, which holds one key of
    // two. For e both are full, so a new bucket takes 1, the lowest free number.
    few.SetObject("c", StoredValue(30));
    few.SetObject("d", StoredValue(4));
    few.SetObject("e", StoredValue(5));
    Quit();
    EXPECT_EQ(Saved("few_1"), R"({"e":5})");
    EXPECT_EQ(Saved("few_2"), R"({"a":1,"d":4})");
    EXPECT_EQ(Saved("few_3"), R"({"b":2,"c":30})");
    EXPECT_EQ(Preferences::GetString("few__bks"), R"({"countBuckets":3})");
}

// Set in an earlier bucket while a later one still held it, a key is kept in the first: removed, it stays
// removed.
TEST_F(Buckets, AKeyThatTwoBucketsHoldIsKeptInTheFirstAlone) {
    Plant("few_1", R"({"a":1})");
    Plant("few_2", R"({"a":2,"b":2})");
    StorageBuckets& few = Open("few", 2);
    EXPECT_EQ(few.GetObject("a")->Text(), "1");
    // Had the load kept the second copy, removing the first would bring the old value 2 back.
    few.Remove("a");
    EXPECT_EQ(few.GetObject("a"), nullptr);
    EXPECT_THAT(few.Keys(), ElementsAre("b"));
    Quit();
    EXPECT_EQ(Saved("few_2"), R"({"b":2})");
}

TEST_F(Buckets, ReplacingCopiesChangesAndRemovesKeys) {
    Plant("here_1", R"({"both":1,"here":1})");
    Plant("there_1", R"({"both":2,"there":2})");
    RegistryStoragesScopes registry;
    registry.AddScope({&Open("here", -1), &Open("there", -1)});
    // This scope has a single storage, so index 1 finds nothing in it: the lookup gives a null in
    // its place and logs a line.
    registry.AddScope({&Open("alone", -1)});
    IStorageInternal& there = Open("there", -1);
    EXPECT_THAT(registry.GetStoragesFromScopeIndex(1), ElementsAre(&there, nullptr));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Scope is invalid for scopeIndex 1"));
    RegistryStoragesScopes lone;
    lone.AddScope({&Open("alone", -1)});
    // An index that the scope does not have is logged but does not count as a failed load.
    EXPECT_TRUE(Await(HandlerStorageFlowLoadScope(lone, {.scopeIndex = 1}).Process()));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Scope is invalid for scopeIndex 1"));
    ServiceReplaceStorages(registry).ReplaceAllWith(1);
    Quit();
    // The target ends with exactly the keys of its source: both is changed, there is added and
    // here is removed.
    EXPECT_EQ(Saved("here_1"), R"({"both":2,"there":2})");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Scope is invalid for index 1"));
}

TEST_F(Buckets, AStorageThatFailsToLoadLeavesNoOtherUnloaded) {
    // Unloaded, a storage would start its files afresh at its first write.
    struct Stub final : IStorageInternal {
        explicit Stub(bool loads) : loads(loads) {}
        std::vector<std::string> Keys() const override { return {}; }
        void ReplaceWith(const IStorageInternal&) override {}
        Task<bool> Load() override {
            ++loadCount;
            return TaskFromResult(loads);
        }
        Task<> UnLoad() override { return {}; }
        void SetObject(std::string_view, StoredValue) override {}
        const StoredValue* GetObject(std::string_view) const override { return nullptr; }

        bool loads;
        int loadCount = 0;
    };
    Stub first(true), broken(false), after(true);
    RegistryStoragesScopes registry;
    // The failing storage stands in the middle, so the count of the last one shows that the loop
    // went on after the failure.
    for (Stub* storage : {&first, &broken, &after}) registry.AddScope({storage});
    EXPECT_FALSE(Await(HandlerStorageFlowLoadScope(registry, {.scopeIndex = 0}).Process()));
    EXPECT_EQ(first.loadCount, 1);
    EXPECT_EQ(broken.loadCount, 1);
    EXPECT_EQ(after.loadCount, 1);
}

}  // namespace
}  // namespace jigsaw
