#include <fmt/format.h>
#include <sys/stat.h>

#include <functional>

#include "engine/core/engine_local.hpp"
#include "engine/core/pools.hpp"
#include "engine/host/application_state.hpp"
#include "storage/buckets/document_stored_file.hpp"
#include "storage/buckets/storage_buckets.hpp"
#include "storage/saves_test.hpp"
#include "support/file_faults.hpp"

namespace jigsaw {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

constexpr std::string_view Journal = "storage/saves.journal";

/// Two documents that one action changes together, as a reward and the progress that pays it.
class SavePass : public SavesTest {
protected:
    SavePass() { Start(BindStates); }

    void SetBoth(int count) {
        SetCoins(count);
        PuzzleStates().Set("cat", {count});
    }

    std::pair<int, int> Both() { return {GetCoins(), PuzzleStates().Get("cat").count}; }

    void PlantJournal(std::string_view json) { WriteFile(PathOf(Journal), json); }
};

TEST_F(SavePass, AKillAtAnyFileStepKeepsBothDocumentsOfAPassOrNeither) {
    for (const bool inBackground : {false, true}) {
        SCOPED_TRACE(inBackground ? "timed pass" : "pass at quit");
        ForEachFileFault([&](int step, BrokenDisk::Kind kind) {
            Kill();
            Wipe();
            Start();
            SetBoth(1);
            Restart();
            Preferences::Flush();

            std::optional<BrokenDisk> disk(std::in_place, step, kind);
            SetBoth(2);
            if (inBackground) {
                Seconds(0.6);
                Kill();
            } else {
                Quit();
            }
            const bool struck = disk->HasStruck();
            disk.reset();
            log.TakeErrors();

            Start();
            EXPECT_THAT(Both(), AnyOf(Pair(1, 1), Pair(2, 2)));
            if (!struck) EXPECT_EQ(Both(), std::pair(2, 2));
            EXPECT_FALSE(Exists(Journal));
            EXPECT_FALSE(Exists(Journal, ".tmp"));
            SetBoth(3);
            Restart();
            EXPECT_EQ(Both(), std::pair(3, 3));
            EXPECT_THAT(log.TakeErrors(), IsEmpty());
            return struck;
        });
    }
}

TEST_F(SavePass, AJournalIsWrittenIntoItsFilesBeforeAnyIsReadAndThenRemoved) {
    SetBoth(1);
    Quit();
    PlantJournal(fmt::format(R"({{"{}":"{}","{}":"{}"}})", Default, Encrypted(R"({"Coins":{"n":7}})"),
                             Puzzles, Encrypted(R"({"cat":{"n":7}})")));
    Start();
    EXPECT_EQ(Both(), std::pair(7, 7));
    EXPECT_FALSE(Exists(Journal));
    EXPECT_EQ(Saved(Default, ".bkpRp"), R"({"Coins":{"n":1}})");
}

// A kill in the first save of a folder can leave the journal before any file: the load has to find them.
TEST_F(SavePass, AJournalBringsTheFilesOfAFirstSaveThatAKillCutShort) {
    Kill();
    Wipe();
    std::filesystem::create_directories(PathOf(Journal).parent_path());
    PlantJournal(fmt::format(R"({{"{}":"{}","{}":"{}"}})", Default, Encrypted(R"({"Coins":{"n":7}})"),
                             Puzzles, Encrypted(R"({"cat":{"n":7}})")));
    Start();
    EXPECT_EQ(Both(), std::pair(7, 7));
    SetBoth(8);
    Restart();
    EXPECT_EQ(Both(), std::pair(8, 8));
}

TEST_F(SavePass, AJournalThatDoesNotDecodeIsSetAsideWholeAndNamedWithoutItsText) {
    SetBoth(1);
    Quit();
    const std::string sound = Encrypted(R"({"Coins":{"n":7}})");
    const auto naming = [&](std::string_view name) {
        return fmt::format(R"({{"{}":"{}","{}":"{}"}})", Default, sound, name, sound);
    };
    std::string many = fmt::format(R"({{"{}":"{}")", Default, sound);
    for (int number = 2; number <= 1001; ++number)
        many += fmt::format(R"(,"{}_{}":"{}")", "storage/default/default", number, sound);
    many += "}";
    const std::string preferences = ReadFile(PathOf("preferences.json"));
    for (const auto& [journal, reason, name] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {R"({"storage/default/default_1":"cut sho)", "it is not JSON", ""},
             {R"(["storage/default/default_1"])", "it is not a JSON object", ""},
             {fmt::format(R"({{"{}":"{}","{}":"c2VjcmV0"}})", Default, sound, Puzzles), "cannot be decoded",
              std::string(Puzzles)},
             {naming("../outside_1"), "outside the saves", "outside_1"},
             // Files of the data folder that are no save, and copies of saves, are no journal's to write.
             {naming("preferences.json"), "names no save file", "preferences.json"},
             {naming("lock"), "names no save file", "lock"},
             {naming("storage/default/default_1.bak_2"), "names no save file", ".bak_2"},
             {naming("storage/default/default_01"), "names no save file", "default_01"},
             {naming("storage/default/other_1"), "names no save file", "other_1"},
             {many, "more than 1000 files", "default_1001"},
             {naming("storage/default/default_2") + std::string(32 * 1024 * 1024, ' '),
              "more than 33554432 bytes", "default_2"},
         }) {
        SCOPED_TRACE(journal.substr(0, 200));
        PlantJournal(journal);
        Start();
        EXPECT_EQ(Both(), std::pair(1, 1));
        EXPECT_FALSE(std::filesystem::exists(DataFolder().parent_path() / "outside_1"));
        EXPECT_EQ(ReadFile(PathOf("preferences.json")), preferences);
        EXPECT_FALSE(Exists("storage/default/default_2"));
        EXPECT_EQ(TryReadFile(PathOf(Journal, ".damaged")), journal);
        const std::vector<std::string> errors = log.TakeErrors();
        ASSERT_THAT(errors, ElementsAre(HasSubstr(reason)));
        EXPECT_THAT(errors[0], HasSubstr(PathOf(Journal).string()));
        EXPECT_THAT(errors[0], Not(HasSubstr(sound)));
        if (!name.empty()) EXPECT_THAT(errors[0], Not(HasSubstr(name)));
        Kill();
        RemoveFile(PathOf(Journal, ".damaged"));
    }
}

TEST_F(SavePass, AFolderAtTheJournalsPathOrItsTemporaryIsSetAsideOnceAndNoPassIsLost) {
    for (const std::string_view at : {"", ".tmp"}) {
        for (const bool beforeStart : {true, false}) {
            SCOPED_TRACE(
                fmt::format("{}{} {}", Journal, at, beforeStart ? "before the start" : "during play"));
            Kill();
            Wipe();
            const auto makeFolder = [&] {
                std::filesystem::create_directories(PathOf(Journal, at) / "inside");
            };
            if (beforeStart) makeFolder();
            Start();
            if (!beforeStart) makeFolder();
            SetBoth(4);
            Seconds(0.6);
            EXPECT_EQ(Saved(Default), R"({"Coins":{"n":4}})");
            SetBoth(5);
            Seconds(0.6);
            EXPECT_EQ(Saved(Default), R"({"Coins":{"n":5}})");
            EXPECT_TRUE(
                std::filesystem::is_directory(PathOf(Journal, fmt::format("{}.damaged", at)) / "inside"));
            ASSERT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(PathOf(Journal, at).string())));
            Restart();
            EXPECT_EQ(Both(), std::pair(5, 5));
            EXPECT_FALSE(Exists(Journal));
        }
    }
}

TEST_F(SavePass, AFolderAtTheJournalsPathThatCannotBeSetAsideIsLoggedOnceAndEveryPassStillLands) {
    std::filesystem::create_directories(PathOf(Journal) / "inside");
    const Subscription broken = Break(FileStep::Rename, "saves.journal");
    for (int count = 1; count <= 3; ++count) {
        SetBoth(count);
        Seconds(0.6);
        EXPECT_EQ(Saved(Default), fmt::format(R"({{"Coins":{{"n":{}}}}})", count));
    }
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("cannot be set aside")));
}

TEST_F(SavePass, APassWhoseJournalCannotBeWrittenStillWritesItsFilesAndNoOlderJournalTakesThemBack) {
    SetBoth(1);
    Restart();
    {
        // The journal outlives the pass, since one of its files missed.
        const Subscription broken = Break(FileStep::Rename, "default_1");
        SetBoth(2);
        Seconds(0.6);
    }
    {
        const Subscription broken = Break(FileStep::Open, "saves.journal");
        log.TakeErrors();
        SetBoth(3);
        Seconds(1.1);
        EXPECT_EQ(Saved(Puzzles), R"({"cat":{"n":3}})");
        EXPECT_EQ(Saved(Default), R"({"Coins":{"n":3}})");
        // A pass that needs no journal afterwards does not make the fault new again.
        SetBoth(4);
        Seconds(0.6);
        EXPECT_EQ(Saved(Default), R"({"Coins":{"n":4}})");
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(PathOf(Journal).string())));
        Kill();
    }
    Start();
    EXPECT_EQ(Both(), std::pair(4, 4));
}

TEST_F(SavePass, ADataFolderDeletedDuringPlayIsAllWrittenAgain) {
    for (const bool isChanged : {true, false}) {
        SCOPED_TRACE(isChanged ? "then a change" : "then a quit");
        Kill();
        Wipe();
        Start();
        SetBoth(5);
        Restart();
        Wipe();
        if (isChanged) {
            // Only the coins change, and the other document must still be there after the next start.
            SetCoins(6);
            Seconds(1.6);
            EXPECT_EQ(Saved(Puzzles), R"({"cat":{"n":5}})");
            Kill();
        } else {
            Quit();
        }
        log.TakeErrors();
        EXPECT_TRUE(Exists("preferences.json"));
        Start();
        EXPECT_EQ(Both(), std::pair(isChanged ? 6 : 5, 5));
    }
}

TEST_F(SavePass, AFileThatFailsStaysInTheJournalUntilALaterStartWritesIt) {
    SetBoth(1);
    Restart();
    {
        const Subscription broken = Break(FileStep::Rename, "state_puzzle_1");
        SetBoth(2);
        Seconds(0.6);
        Kill();
    }
    log.TakeErrors();
    EXPECT_TRUE(Exists(Journal));
    Start();
    EXPECT_EQ(Both(), std::pair(2, 2));
    EXPECT_FALSE(Exists(Journal));
}

TEST_F(SavePass, AJournalThatTheStartCannotWriteIsWhatTheStartReads) {
    // Were the file read as it is, its older text would be played on, while the journal still waits to land
    // the newer one, which a later start would take without the other document of its pass.
    SetBoth(1);
    Quit();
    PlantJournal(fmt::format(R"({{"{}":"{}","{}":"{}"}})", Default, Encrypted(R"({"Coins":{"n":7}})"),
                             Puzzles, Encrypted(R"({"cat":{"n":7}})")));
    {
        const Subscription broken = Break(FileStep::Rename, "default_1");
        Start();
        EXPECT_EQ(Both(), std::pair(7, 7));
        EXPECT_TRUE(Exists(Journal));
        Kill();
    }
    log.TakeErrors();
    Start();
    EXPECT_EQ(Both(), std::pair(7, 7));
    EXPECT_FALSE(Exists(Journal));
}

// Neither followed nor waited on, what stands in a main file's place and is no file is as lost as a damaged
// copy: the next save replaces it, and a journal that names the file is still the game's own.
TEST_F(SavePass, NoFileInPlaceOfAMainFileIsReadFromTheCopiesReplacedAndNeverCostsTheJournal) {
    namespace fs = std::filesystem;
    const std::pair<std::string_view, std::function<void(const fs::path&)>> cases[] = {
        {"a loop of links", [](const fs::path& path) { fs::create_symlink(path.filename(), path); }},
        {"a link that leads nowhere", [](const fs::path& path) { fs::create_symlink("nowhere", path); }},
        {"a pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); }},
    };
    const fs::path main = PathOf(Default);
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        SetBoth(5);
        Seconds(0.6);
        SetBoth(6);
        Quit();
        fs::remove(main);
        make(main);
        Start();
        // The main file's replaced text is the first copy after it.
        EXPECT_EQ(Both(), std::pair(5, 6));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(main.string() + " (Not a regular file)")));
        SetCoins(8);
        Seconds(0.6);
        EXPECT_EQ(fs::symlink_status(main).type(), fs::file_type::regular);
        EXPECT_EQ(Saved(Default), R"({"Coins":{"n":8}})");

        // A pass that a kill cut short left its text in the journal, and the start lands it over the thing.
        Quit();
        fs::remove(main);
        make(main);
        PlantJournal(fmt::format(R"({{"{}":"{}"}})", Default, Encrypted(R"({"Coins":{"n":7}})")));
        Start();
        EXPECT_EQ(Both(), std::pair(7, 6));
        EXPECT_FALSE(Exists(Journal));
        EXPECT_FALSE(Exists(Journal, ".damaged"));
        EXPECT_EQ(Saved(Default), R"({"Coins":{"n":7}})");
    }
}

// The next start would refuse a journal that named it, and every other text in it with that.
TEST_F(SavePass, AFileWhoseFolderLeadsOutOfTheDataFolderIsNeverPutInTheJournal) {
    namespace fs = std::filesystem;
    SetBoth(1);
    Quit();
    const fs::path outside = DataFolder().string() + "-outside";
    fs::create_directories(outside);
    fs::rename(PathOf("storage/levels"), outside / "levels");
    fs::create_symlink(outside / "levels", PathOf("storage/levels"));
    Start();
    {
        // The pass is cut short with the coins' file written only in the journal.
        const Subscription broken = Break(FileStep::Rename, "default_1");
        SetBoth(2);
        Seconds(0.6);
        Kill();
    }
    log.TakeErrors();
    Start();
    EXPECT_EQ(Both(), std::pair(2, 2));
    EXPECT_FALSE(Exists(Journal, ".damaged"));
    Quit();
    fs::remove_all(outside);
}

// As a data folder that is a file: every save would fail, and the player would lose all that they do.
TEST_F(SavePass, AFileInPlaceOfTheSavesFolderEndsTheGameInOneLineAndIsLeftAlone) {
    namespace fs = std::filesystem;
    SetBoth(5);
    Quit();
    fs::remove_all(PathOf("storage"));
    WriteFile(PathOf("storage"), "mine");
    Build();
    Load();
    const std::string line = "The game cannot keep its saves in " + DataFolder().string() +
                             ": Not a directory (" + PathOf("storage").string() + ")";
    EXPECT_THAT(log.TakeErrors(), ElementsAre(line));
    EXPECT_EQ(EngineLocal<ApplicationState>().failure, line);
    SetBoth(6);
    Seconds(1);
    Quit();
    EXPECT_EQ(ReadFile(PathOf("storage")), "mine");
}

TEST_F(SavePass, TheChangesOfAFileThatWaitsToBeTriedAgainLandWithTheOthers) {
    SetBoth(1);
    Restart();
    {
        const Subscription broken = Break(FileStep::Rename, "default_1");
        SetBoth(2);
        // Two failures: the next try is a second away.
        Seconds(1.1);
        SetBoth(3);
        Seconds(0.5);
        EXPECT_EQ(Saved(Puzzles), R"({"cat":{"n":3}})");
        Kill();
    }
    log.TakeErrors();
    Start();
    EXPECT_EQ(Both(), std::pair(3, 3));
}

TEST_F(SavePass, LaterPassesSnapshotTheirDocumentsInTheListsOfTheFirst) {
    const PoolInternalBase& lists = PoolList<IDocumentStored*>::Internal();
    SetBoth(1);
    Seconds(1);
    const int made = lists.Counters().newAllocated;
    EXPECT_GT(made, 0);
    for (const int count : {2, 3}) {
        SetBoth(count);
        Seconds(1);
    }
    EXPECT_EQ(Saved(Puzzles), R"({"cat":{"n":3}})");
    EXPECT_EQ(lists.Counters().newAllocated, made);
}

TEST_F(SavePass, AFileDeletedWhileTheJournalNamesItIsNotBroughtBack) {
    const auto open = [&](std::string name) -> StorageBuckets& {
        return Resolve<IFactoryStorageBuckets>().Create({ConfigStorageBuckets::NoLimit, std::move(name)});
    };
    open("here").SetObject("a", StoredValue(1));
    SetCoins(1);
    {
        // The journal outlives the pass, since one of its files missed.
        const Subscription broken = Break(FileStep::Rename, "default_1");
        Seconds(0.6);
    }
    log.TakeErrors();
    RegistryStoragesScopes registry;
    registry.AddScope({&open("here"), &open("empty")});
    ServiceReplaceStorages(registry).ReplaceAllWith(1);
    ASSERT_FALSE(Exists("here_1"));
    Kill();

    Start();
    EXPECT_EQ(GetCoins(), 1);
    EXPECT_EQ(open("here").GetObject("a"), nullptr);
    EXPECT_FALSE(Exists("here_1"));
}

}  // namespace
}  // namespace jigsaw
