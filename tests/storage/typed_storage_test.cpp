/*
 * Follows typed records from a `Set` through the delayed save to the text on disk, and back
 * through a load. Most tests plant a file, start the game with the bindings of the fixture, change
 * or read records, let time pass or quit so that the save is written, and compare the JSON. They
 * also cover damaged entries, sets that come before the load, and the order in which listeners are
 * told. Further down, a counting place stands in for the files to show when a storage asks it, and
 * preferences are tested with and without a container.
 */
#include <fmt/format.h>

#include <thread>

#include "storage/saves_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

using TypedStorage = SavesTest;

TEST_F(TypedStorage, EachLayoutIsWrittenWhereItsBinderSaysAndReadBack) {
    Start(BindStates);
    EXPECT_FALSE(Resolve<IStorage<Coins>>().SmartState().Has());
    SetCoins(5);
    Months().Set("may", {1});
    Months().Set("june", {2});
    // The quotes in the key must be escaped in the file and come back unescaped from `Keys`.
    PuzzleStates().Set("a \"cat\"", {3});
    PuzzleStates().Set("dog", {4});
    // Removed before the save, so "dog" must leave no trace in the file.
    PuzzleStates().Remove("dog");
    Restart();

    EXPECT_EQ(Saved(Default), R"({"Coins":{"n":5},"Months":{"may":{"n":1},"june":{"n":2}}})");
    EXPECT_EQ(Saved(Puzzles), R"({"a \"cat\"":{"n":3}})");
    EXPECT_EQ(GetCoins(), 5);
    EXPECT_EQ(Months().Get("june").count, 2);
    EXPECT_THAT(Months().Keys(), ElementsAre("may", "june"));
    EXPECT_THAT(PuzzleStates().Keys(), ElementsAre("a \"cat\""));
    EXPECT_FALSE(PuzzleStates().Has("dog"));

    Months().Remove("may");
    // A change is not written at once; this much time is enough for the save to happen without a
    // quit.
    Seconds(0.6);
    EXPECT_EQ(Saved(Default), R"({"Coins":{"n":5},"Months":{"june":{"n":2}}})");
    // With its last key gone, the nested dictionary leaves the file altogether instead of staying
    // as an empty object.
    Months().Remove("june");
    Quit();
    EXPECT_EQ(Saved(Default), R"({"Coins":{"n":5}})");
}

TEST_F(TypedStorage, ReadingWritesNothingAndUnknownKeysSurviveASave) {
    // "Later" belongs to no binding and "gone" to no member of the record.
    Plant(Default, R"({"Later":[1,2.0],"Coins":{"n":5,"gone":1},"Months":{"may":{"n":1}}})");
    const auto before = Disk();
    Start(BindStates);
    EXPECT_EQ(GetCoins() + Months().Get("may").count, 6);
    // Removing a key that is not there must not count as a change, or the snapshots below would
    // differ.
    PuzzleStates().Remove("absent");
    Seconds(2);
    Restart();
    EXPECT_EQ(Disk(), before);

    Months().Set("may", {2});
    Quit();
    // The unknown entry keeps its very text, so 2.0 does not become 2. The unknown member inside
    // the coins is lost, since that entry is written from its record.
    EXPECT_EQ(Saved(Default), R"({"Later":[1,2.0],"Coins":{"n":5},"Months":{"may":{"n":2}}})");
}

TEST_F(TypedStorage, ANestedEntryThatIsNoObjectReadsAsEmptyUntilASetReplacesIt) {
    Plant(Default, R"({"Months":[1,2],"Coins":{"n":1}})");
    Start(BindStates);
    EXPECT_FALSE(Months().Has("may"));
    EXPECT_THAT(Months().Keys(), IsEmpty());
    // A remove has nothing to take out of an array, so the array survives the restart.
    Months().Remove("may");
    Restart();
    EXPECT_EQ(Saved(Default), R"({"Months":[1,2],"Coins":{"n":1}})");

    Months().Set("may", {3});
    Quit();
    // The new dictionary takes the place of the array, ahead of the coins, and the order of the
    // file holds.
    EXPECT_EQ(Saved(Default), R"({"Months":{"may":{"n":3}},"Coins":{"n":1}})");
}

TEST_F(TypedStorage, AnEntryThatCannotBeConvertedIsReportedAndKeptAndSpoilsNoOther) {
    Plant(Default, R"({"Months":{"bad":{"n":[]},"may":{"n":1}}})");
    Plant(Puzzles, R"({"bad":{"n":[]},"list":[],"null":null,"good":{"n":3}})");
    Start(BindStates);
    // By key, file and kind, never with the value, which is a piece of the save; and once.
    const std::string puzzles = PathOf(Puzzles).string();
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("2 entries of " + puzzles +
                            " are damaged; the first cannot be read as Counted<2>, and reads "
                            "as absent"));

    EXPECT_FALSE(PuzzleStates().Has("bad"));
    EXPECT_FALSE(PuzzleStates().Has("null"));
    EXPECT_EQ(PuzzleStates().Get("list").count, 0);
    EXPECT_FALSE(Months().Has("bad"));
    // Asked twice on purpose: the second read must not add a second line to the log.
    EXPECT_FALSE(Months().Has("bad"));
    // The puzzles were already reported when the log was taken above, but a nested entry is
    // reported only once it is asked for.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("The entry bad of " + PathOf(Default).string() +
                                              " cannot be read as Counted<1>, and reads as absent"));

    // A change beside the damaged entry forces the file to be written, which shows that the damage
    // goes back as it was read while the sound values rise by one.
    Months().Set("may", {Months().Get("may").count + 1});
    PuzzleStates().Set("good", {PuzzleStates().Get("good").count + 1});
    Quit();
    EXPECT_EQ(Saved(Default), R"({"Months":{"bad":{"n":[]},"may":{"n":2}}})");
    EXPECT_EQ(Saved(Puzzles), R"({"bad":{"n":[]},"list":[],"null":null,"good":{"n":4}})");
}

// A damaged entry must not cost what the backups still hold, nor leave the damage in the file.
TEST_F(TypedStorage, ADamagedEntryIsTakenFromTheNewestCopyThatHoldsItSoundAndMendsTheFile) {
    Start(BindStates);
    // Each round waits for its own save, so the older counts end up in the backups.
    for (const int count : {108, 109, 110}) {
        SetCoins(count);
        Months().Set("may", {count});
        Seconds(0.6);
    }
    Quit();
    // Neither a word nor 2.5 can be read as an int, so both entries of the main file are damaged.
    Plant(Default, R"({"Coins":{"n":"lots"},"Months":{"may":{"n":2.5}}})");
    // The search has to go past this copy as well: its coins do not convert, and its month holds
    // no member that the record knows.
    Plant(std::string(Default) + ".bak_3", R"({"Coins":{"n":[]},"Months":{"may":{"x":1}}})");

    Start();
    // The answer is 109 and not 110, as the newest copy that is still sound dates from one save
    // earlier.
    EXPECT_EQ(GetCoins(), 109);
    EXPECT_EQ(Months().Get("may").count, 109);
    const std::string file = PathOf(Default).string();
    // One line for the file, though each of its damaged entries was mended.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("The entry Coins of " + file +
                                              " cannot be read as Counted<0>, and is taken from "
                                              "default_1.bkpRp"));
    // Nothing was set since the start, so the mending alone must have caused this save.
    Seconds(0.6);
    EXPECT_EQ(Saved(Default), R"({"Coins":{"n":109},"Months":{"may":{"n":109}}})");
}

TEST_F(TypedStorage, AFileOfManyDamagedEntriesIsReportedOnOneLineThatNamesNoneOfItsKeys) {
    std::string puzzles = R"({"good":{"n":1})";
    // Adds entries such as "key7":{"n":"value7"}, each with text where a number belongs, so that
    // only "good" can be read.
    for (int entry = 0; entry < 5000; ++entry)
        puzzles += fmt::format(R"(,"key{}":{{"n":"value{}"}})", entry, entry);
    Plant(Puzzles, puzzles + "}");
    Start(BindStates);
    EXPECT_EQ(PuzzleStates().Get("good").count, 1);
    EXPECT_FALSE(PuzzleStates().Has("key7"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(StartsWith("5000 entries of "), Not(HasSubstr("key")),
                                                    Not(HasSubstr("value")))));
}

TEST_F(TypedStorage, ARecordOfOnlyUnknownMembersIsReportedOnceAndReadsAsNew) {
    Plant(Default, R"({"Coins":{"x":5,"y":[1]}})");
    Start(BindStates);
    // The entry counts as present although nothing in it was understood, and its count is the
    // default.
    EXPECT_TRUE(Resolve<IStorage<Coins>>().SmartState().Has());
    EXPECT_EQ(GetCoins(), 0);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("The entry Coins of " + PathOf(Default).string() +
                                              " holds only members that the game does not know, and what it "
                                              "refused reads as defaults"));
}

TEST_F(TypedStorage, AFileOfOnlyEntriesThatTheGameDoesNotKnowIsKept) {
    Plant(Default, R"({"zzz":1})");
    Start(BindStates);
    EXPECT_EQ(GetCoins(), 0);
    // An entry that no binding asks for is not damage, so it is not reported.
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    SetCoins(1);
    Restart();
    EXPECT_EQ(Saved(Default), R"({"zzz":1,"Coins":{"n":1}})");
}

TEST_F(TypedStorage, ADictionaryReplacesAnEntryOfAnotherKind) {
    Plant(Default, R"({"Months":[1]})");
    Start(BindStates);
    EXPECT_THAT(Months().Keys(), IsEmpty());
    Months().Set("may", {1});
    Quit();
    EXPECT_EQ(Saved(Default), R"({"Months":{"may":{"n":1}}})");
}

TEST_F(TypedStorage, WhatIsSetBeforeTheLoadIsMergedWithTheFile) {
    constexpr std::string_view Before =
        R"({"Coins":{"n":5},"Months":{"may":{"n":1},"june":{"n":2}},"Other":1})";
    // This first run hands over the bindings and is then ended, so that `Build` and `Load` can be
    // called apart below.
    Start(BindStates);
    Kill();
    Plant(Default, Before);

    Build();
    SetCoins(7);
    Months().Set("june", {3});
    Seconds(1);
    // Before the load neither the passing of time nor a pause may write. A save here would replace
    // the file with just the two values set so far, and lose "may" and "Other".
    Resolve<IFinalizerAppPause>().FinalizeAppPause(true);
    EXPECT_EQ(Saved(Default), Before);

    Load();
    Seconds(0.6);
    // What was set wins, and the file fills in the rest: coins 7 over 5 and june 3 over 2, with
    // "may" and "Other" taken from the file. "june" comes first because it was already held.
    EXPECT_EQ(Saved(Default), R"({"Coins":{"n":7},"Months":{"june":{"n":3},"may":{"n":1}},"Other":1})");
}

TEST_F(TypedStorage, TheLoadFlowGoesToTheStartUpStepAlone) {
    Start(BindStates);
    // The container refuses to hand out the flow, so code that resolves from it cannot start a
    // load by itself.
    EXPECT_THROW(Resolve<StorageFlow>(), ContainerError);
}

TEST_F(TypedStorage, ALoadRunAgainReadsNoFileAgainAndKeepsWhatTheRunHolds) {
    Plant(Default, R"({"Coins":{"n":5}})");
    Plant(Puzzles, R"({"a":{"n":1}})");
    Start(BindStates);
    EXPECT_EQ(GetCoins(), 5);

    // Files changed behind the game's back are not what it holds.
    Plant(Default, R"({"Coins":{"n":9},"Months":{"may":{"n":1}}})");
    Plant(Puzzles, R"({"a":{"n":2},"b":{"n":3}})");
    // The second load answers true, as the first did its work, but the planted files are not
    // looked at.
    EXPECT_TRUE(Load());
    EXPECT_EQ(GetCoins(), 5);
    EXPECT_FALSE(Months().Has("may"));
    EXPECT_EQ(PuzzleStates().Get("a").count, 1);
    EXPECT_THAT(PuzzleStates().Keys(), ElementsAre("a"));

    SetCoins(6);
    Quit();
    // The save writes what the run holds, so the months planted behind its back are gone from the
    // file.
    EXPECT_EQ(Saved(Default), R"({"Coins":{"n":6}})");
}

TEST_F(TypedStorage, ListenersComeAfterEveryStorageHasAnnouncedItsLoad) {
    // Writes down what it is told, in order: the count of the coins when they are updated, -1 for
    // the puzzles and -2 for the end of the load.
    struct Listener final : IListenerStorageLoad, Owner {
        Listener(IStorage<Coins>& coins, IStorage<Puzzle>& puzzles) {
            coins.OnStatesUpdated += {this, [&] { heard.push_back(coins.SmartState().Get().count); }};
            puzzles.OnStatesUpdated += {this, [this] { heard.push_back(-1); }};
        }

        void OnStorageLoad() override { heard.push_back(-2); }

        std::vector<int> heard;
    };

    Plant(Default, R"({"Coins":{"n":5}})");
    Start([](Container& states) {
        BindStates(states);
        // Bound under both types, so that the load finds it as a listener and the test can resolve
        // the same object.
        states.Bind<Listener>().As<Listener, IListenerStorageLoad>();
    });
    // A set is not announced through `OnStatesUpdated`, so the 6 is never heard. The 5 shows that
    // the loaded value could already be read when the coins were announced.
    SetCoins(6);
    EXPECT_THAT(Resolve<Listener>().heard, ElementsAre(5, -1, -2));
}

TEST_F(TypedStorage, AFileFirstBoundAfterTheLoadIsReadAndSaved) {
    Plant("late_1", R"({"a":{"n":1}})");
    Start(BindStates);
    {
        // A child container made after the load, as for a scene. It is destroyed before the quit,
        // so the change must outlive the container that made it.
        Container scene(&*container);
        ExtensionsStorageState::BindStorageStateInFile<Puzzle>(scene, "late");
        scene.Start();
        scene.Resolve<IStorage<Puzzle>>().Set("b", {2});
    }
    Quit();
    EXPECT_EQ(Saved("late_1"), R"({"a":{"n":1},"b":{"n":2}})");
}

TEST_F(TypedStorage, ABinderWithoutAKeyOrFileFallsBackToTheSharedOnesAndAFileOfItsOwnHasAnEmptyKey) {
    // Without a key the coins go under "default", and without a file the months go into the shared
    // file under their key. With a file but no key, the record lies under the empty key.
    Start([](Container& states) {
        ExtensionsStorageState::BindStorageStateToDefaultStorage<Coins>(states);
        ExtensionsStorageState::BindStorageStateInFile<Month>(states, "Months", std::nullopt,
                                                              {.ManagedOnlySmartState = true});
        ExtensionsStorageState::BindStorageStateInFile<Puzzle>(states,
                                                               "storage/levels/state_puzzle/state_puzzle");
    });
    SetCoins(5);
    Months().SmartState().Set({2});
    PuzzleStates().SmartState().Set({3});
    Quit();
    EXPECT_EQ(Saved(Default), R"({"default":{"n":5},"Months":{"n":2}})");
    EXPECT_EQ(Saved(Puzzles), R"({"":{"n":3}})");
}

/// The place of the records, counting what it is asked.
class CountingPlace final : public IStorageInternalWrapper {
public:
    bool GetValueFromStorageInternal(std::string_view key, Record& value) override {
        // Counted before the failure is raised, so failed reads are part of the count too.
        ++asked;
        if (failing) throw std::runtime_error("the place cannot be read");
        const auto found = records.find(key);
        // An unknown key gives a null record and the answer false.
        value = found != records.end() ? found->second : nullptr;
        return value != nullptr;
    }
    void SetStorageInternal(std::string_view key, Record state) override {
        ++written;
        records.insert_or_assign(std::string(key), std::move(state));
    }
    void RemoveStorageInternal(std::string_view key) override { records.erase(std::string(key)); }
    std::vector<std::string> GetKeysFromStorageInternal() override {
        std::vector<std::string> keys;
        for (const auto& [key, record] : records) keys.push_back(key);
        return keys;
    }
    std::vector<std::string> KeysReadAtLoad() override { return GetKeysFromStorageInternal(); }
    std::string Where(std::string_view key) const override { return std::string(key); }

    // Records are held as shared pointers to const values, so a holder cannot change what the
    // others see.
    static Record Of(int count) { return std::make_shared<const Month>(Month{count}); }

    // The transparent comparison lets `find` take a string view without building a string.
    std::map<std::string, Record, std::less<>> records;
    int asked = 0;
    int written = 0;
    bool failing = false;
};

class CachedStorage final : public IStorage<Month> {
public:
    explicit CachedStorage(std::unique_ptr<CountingPlace> place)
        : IStorage<Month>(std::move(place), "", Caching::Records) {}
};

TEST_F(TypedStorage, WhatWasFoundOrSetIsReadAgainFromMemoryAndAMissOrAFailureIsAskedAgain) {
    auto owned = std::make_unique<CountingPlace>();
    // Taken before the move and valid as long as the storage lives, because moving the pointer
    // does not move the object it owns.
    CountingPlace& place = *owned;
    place.records["may"] = CountingPlace::Of(1);
    CachedStorage storage(std::move(owned));

    // `Has` asks, but keeps nothing.
    EXPECT_TRUE(storage.Has("may"));
    EXPECT_TRUE(storage.Has("may"));
    EXPECT_EQ(place.asked, 2);
    EXPECT_EQ(storage.Get("may").count, 1);
    EXPECT_EQ(storage.Get("may").count, 1);
    EXPECT_TRUE(storage.Has("may"));
    // The first `Get` asked once more and kept the record; the second `Get` and the last `Has`
    // were answered from memory.
    EXPECT_EQ(place.asked, 3);

    EXPECT_EQ(storage.Get("absent").count, 0);
    EXPECT_EQ(storage.Get("absent").count, 0);
    // A miss is not remembered, so both reads ask, and 3 becomes 5.
    EXPECT_EQ(place.asked, 5);

    // A record set is the one read, and an equal one is written again.
    storage.Set("june", {2});
    storage.Set("june", {2});
    EXPECT_EQ(storage.Get("june").count, 2);
    EXPECT_EQ(place.asked, 5);
    // Both sets reach the place, although the second changes nothing.
    EXPECT_EQ(place.written, 2);

    // The remove must clear the cached record as well as the stored one, or "may" would still read
    // as 1.
    storage.Remove("may");
    EXPECT_EQ(storage.Get("may").count, 0);
    EXPECT_FALSE(storage.Has("may"));

    // The failure is logged and reads as the default, but that default is not kept: once the place
    // answers again, the 3 is found.
    place.failing = true;
    place.records["july"] = CountingPlace::Of(3);
    EXPECT_EQ(storage.Get("july").count, 0);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("the place cannot be read")));
    place.failing = false;
    EXPECT_EQ(storage.Get("july").count, 3);

    // A load keeps what is cached, and reads only the keys that are not.
    int told = 0;
    storage.OnStatesUpdated += [&] { ++told; };
    // The place now disagrees with the cached 2 for "june", and "august" is new to the storage.
    place.records["june"] = CountingPlace::Of(7);
    place.records["august"] = CountingPlace::Of(8);
    const int asked = place.asked;
    // Raised by hand, as a load would do. Only "august" is not cached, so the place is asked just
    // once more.
    place.OnStatesUpdated();
    EXPECT_EQ(place.asked, asked + 1);
    EXPECT_EQ(storage.Get("june").count, 2);
    EXPECT_EQ(storage.Get("july").count, 3);
    EXPECT_EQ(storage.Get("august").count, 8);
    EXPECT_EQ(place.asked, asked + 1);
    // The storage passes the announcement on to its own listeners, once.
    EXPECT_EQ(told, 1);
}

TEST(CacheValues, CopiesShareOneDictionaryAndAKeyViewFollowsIt) {
    const CacheValues<int> cache(std::make_shared<CacheValues<int>::Dictionary>());
    const CacheValues<int> copy = cache;
    // Taken while the dictionary is still empty. It is a view and not a list, so it later counts 3
    // keys and then 4.
    const auto keys = cache.Keys();
    copy.Set("Key", 0);
    copy.Set("key", 2);
    copy.Set("", 3);
    // A value equal to the default is an entry all the same.
    int value = -1;
    EXPECT_TRUE(cache.TryGetValue("Key", value));
    EXPECT_EQ(value, 0);
    // Keys are compared by case, so "Key" and "key" are two entries and "KEY" is none.
    EXPECT_FALSE(cache.TryGetValue("KEY", value));
    EXPECT_EQ(cache.Get("key") + cache.Get(""), 5);
    EXPECT_EQ(std::ranges::distance(keys), 3);
    copy.Set("Key", copy["Key"] + 4);
    EXPECT_EQ(cache["Key"], 4);
    // Reading an unknown key, by either way, adds nothing.
    EXPECT_EQ(cache["new"], 0);
    EXPECT_EQ(cache.Get("new"), 0);
    EXPECT_EQ(cache.Count(), 3u);
    copy.Set("new", 1);
    EXPECT_EQ(std::ranges::distance(keys), 4);
    cache.Clear();
    // Clearing through one copy empties the other, as both hold the same dictionary.
    EXPECT_TRUE(copy.IsEmpty());
}

TEST_F(TypedStorage, PreferencesNeedNoContainerAndSurviveBadText) {
    Start(
        [](Container& states) { ExtensionsStorageState::BindStorageStatePreferences<Coins>(states, "__c"); });
    SetCoins(5);
    Kill();

    // Built after the container is gone; it needs just the key to find the text.
    StoragePreferences<Coins> storage("__c");
    EXPECT_EQ(Preferences::GetString("__c"), R"({"n":5})");
    EXPECT_EQ(storage.SmartState().Get().count, 5);

    // The text changes under a living storage, which must read it anew each time instead of
    // keeping the 5. First it is no JSON at all, then JSON with a word where a number belongs.
    Preferences::SetString("__c", "{");
    EXPECT_EQ(storage.SmartState().Get().count, 0);
    Preferences::SetString("__c", R"({"n":"secret"})");
    EXPECT_EQ(storage.SmartState().Get().count, 0);
    // The whole end of each line is compared, so the refused value cannot follow the message into
    // the log.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(EndsWith("The preference __c cannot be read as Counted<0>"),
                                              EndsWith("The preference __c cannot be read as Counted<0>")));
    storage.Remove("__c");
    EXPECT_FALSE(storage.SmartState().Has());
}

TEST_F(TypedStorage, APreferenceSetOffTheMainThreadLandsInOrderAtTheNextFrame) {
    Start(
        [](Container& states) { ExtensionsStorageState::BindStorageStatePreferences<Coins>(states, "__c"); });
    const StorageSmartState<Coins>& coins = Resolve<IStorage<Coins>>().SmartState();
    coins.Set({1});
    // Joined before the checks, so both sets have certainly been made by then, and the old value 1
    // shows that they wait for the main thread.
    std::thread([&] {
        coins.Set({2});
        coins.Set({3});
    }).join();
    EXPECT_EQ(coins.Get().count, 1);
    EXPECT_EQ(Preferences::GetString("__c"), R"({"n":1})");

    Frames();
    // Both waiting sets were applied in the order they were made, so the 3 is the one that stays.
    EXPECT_EQ(coins.Get().count, 3);
}

/// A record that holds a list, as the progress of a level holds the pieces placed.
struct Placed {
    static void Describe(Fields<Placed>& fields) { fields("pieces", &Placed::pieces); }

    std::vector<int> pieces;
};

// Were a read the stored record itself, a change made to it would show in the game and never reach the disk,
// and one held across a `Set` would be gone.
TEST_F(TypedStorage, AChangeToARecordCountsOnceItIsSetAndOneReadBeforeASetStaysAsItWasRead) {
    Start([](Container& states) {
        ExtensionsStorageState::BindStorageStateInFile<Placed>(states, "storage/levels/placed/placed");
    });
    // Resolved anew at each use, because a reference kept across `Restart` would belong to the run
    // that has ended.
    const auto storage = [this]() -> IStorage<Placed>& { return Resolve<IStorage<Placed>>(); };
    storage().Set("cat", {{1}});
    // On the disk, so that what follows is the only change that could be missing from it.
    Seconds(1);

    auto&& read = storage().Get("cat");
    // Changes the record that was read without setting it. The game must read the same list now as
    // it does after a restart, when only the disk can supply it.
    read.pieces.push_back(2);
    const std::vector<int> played = storage().Get("cat").pieces;
    Restart();
    EXPECT_EQ(storage().Get("cat").pieces, played);

    // Still {1} after the set below, though the stored record then holds {3, 4}: what was read
    // does not follow the storage.
    const Placed& kept = storage().Get("cat");
    storage().Set("cat", {{3, 4}});
    EXPECT_THAT(kept.pieces, ElementsAre(1));
    EXPECT_THAT(storage().Get("cat").pieces, ElementsAre(3, 4));
}

TEST_F(TypedStorage, TwoTypesSharingAKeyLeaveTheRecordOfTheOtherAlone) {
    const auto bindBoth = [](Container& states) {
        ExtensionsStorageState::BindStorageStateToDefaultStorage<Coins>(states, "Shared");
        ExtensionsStorageState::BindStorageStateToDefaultStorage<Month>(states, "Shared");
    };
    // `Each` also accepts an empty list, which is why the first check adds a least size.
    const auto expected = testing::Each(testing::Eq("A JSON object was expected for the key Shared"));
    Plant(Default, R"({"Shared":{"n":5}})");
    Start(bindBoth);
    // The first to read converts the entry; the other finds a record that is not its own, each time.
    EXPECT_EQ(GetCoins(), 5);
    EXPECT_FALSE(Months().SmartState().Has());
    EXPECT_THAT(log.TakeErrors(), AllOf(SizeIs(testing::Ge(2)), expected));

    // Nor is it damage to mend from an older copy, which would write a read over the other's entry.
    Months().SmartState().Set({6});
    Restart();
    SetCoins(11);
    Restart();
    // Read first in this run, so the entry becomes the record of the coins and the months find
    // none of their own.
    EXPECT_EQ(GetCoins(), 11);
    EXPECT_FALSE(Months().SmartState().Has());
    EXPECT_THAT(log.TakeErrors(), expected);
    Quit();
    EXPECT_EQ(Saved(Default), R"({"Shared":{"n":11}})");
}

}  // namespace
}  // namespace jigsaw
