/*
 * Tests the key-value storages and the value containers that read and write through them, over an
 * in-memory storage that counts its traffic. Reads pass through the cache, composite, guard or key
 * prefix down to that storage, and writes take the same way, so its counters show what was
 * skipped. Containers also listen to their storage's events: an external change makes them tell
 * their value again, and a merge makes them copy their keys from one storage to the other.
 */
#include "services/collector/storage/key_value_storage.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <map>

#include "engine/host/preferences.hpp"
#include "services/collector/storage/value_containers.hpp"
#include "storage_guard.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw::inline services::collector {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

/// Holds one value to a key, and counts the writes that reach it.
class MemoryStorage final : public IStorage {
public:
    bool Has(std::string_view key) override { return values.contains(std::string(key)); }
    // Compares the variant's index with the kind's number, so StorageKind must list the kinds in
    // the order of the alternatives of StorageValue.
    bool Has(std::string_view key, StorageKind kind) override {
        const auto held = values.find(std::string(key));
        return held != values.end() && held->second.index() == static_cast<std::size_t>(kind);
    }
    // Counts a write even when the value equals the one held, so an unchanged count means that the
    // caller held the write back.
    void SetValue(std::string_view key, StorageValue value) override {
        ++writes;
        values.insert_or_assign(std::string(key), std::move(value));
    }
    // The default's alternative says which kind is wanted. A value of another kind under the key
    // is treated as absent and the default is returned.
    StorageValue GetValue(std::string_view key, StorageValue defaultValue) override {
        ++reads;
        const auto held = values.find(std::string(key));
        return held != values.end() && held->second.index() == defaultValue.index() ? held->second
                                                                                    : defaultValue;
    }

    std::map<std::string, StorageValue> values;
    int writes = 0;
    int reads = 0;
};

using CollectorStorage = RuntimeTest;

TEST_F(CollectorStorage, TheCacheKeepsWhatItAnsweredAndWritesOnlyChanges) {
    MemoryStorage inner;
    StorageCached cached(inner);

    EXPECT_EQ(cached.GetInt("k", 5), 5);
    EXPECT_EQ(cached.GetInt("k", 9), 5);  // The default it answered is held.
    // The inner storage has no "k"; the cache says yes because of the default it holds.
    EXPECT_TRUE(cached.Has("k"));
    EXPECT_TRUE(cached.HasInt("k"));
    EXPECT_FALSE(cached.HasString("k"));  // Asked of the storage behind.

    // NaN is not equal to itself under ==, so a cache that compared that way would write it twice.
    // The two writes counted are one for "f" and one for "s".
    cached.SetFloat("f", NAN);
    cached.SetFloat("f", NAN);
    cached.SetString("s", "text");
    cached.SetString("s", "text");
    EXPECT_EQ(inner.writes, 2);

    // Changed behind the cache, which goes on answering 5 until it is cleared.
    inner.values["k"] = 7;
    EXPECT_EQ(cached.GetInt("k", 0), 5);
    cached.ClearCacheOfData();
    EXPECT_EQ(cached.GetInt("k", 0), 7);
}

TEST_F(CollectorStorage, ACompositeReadsFromTheFirstThatHoldsTheKindAndWritesToAll) {
    MemoryStorage a;
    MemoryStorage b;
    std::vector<IStorage*> storages{&a, &b};
    StorageComposite composite(storages);

    b.values["k"] = 3;
    a.values["k"] = std::optional<std::string>("text");
    // The first storage has "k" too, but as text, so the search for an int goes past it to the 3
    // in the second.
    EXPECT_EQ(composite.GetInt("k", 7), 3);
    EXPECT_EQ(composite.GetInt("missing", 7), 7);
    composite.SetLong("n", -5);
    EXPECT_TRUE(a.HasLong("n") && b.HasLong("n"));

    storages.pop_back();  // A live list.
    // The holder of the int has left the list and the text in a does not count, so the caller's
    // default is the answer.
    EXPECT_EQ(composite.GetInt("k", 7), 7);
}

TEST_F(CollectorStorage, AGuardThatSaysNoDropsWritesAndAnswersDefaults) {
    MemoryStorage inner;
    inner.values["k"] = std::optional<std::string>("held");
    Guard guard;
    StorageGuarded guarded(inner, guard);

    guard.canWrite = false;
    guarded.SetInt("i", 1);
    EXPECT_EQ(inner.writes, 0);
    // With reading closed a held key looks absent as well: Has says no and GetString gives the
    // default. The value itself is untouched and shows again once reading is allowed.
    guard.canRead = false;
    EXPECT_EQ(guarded.GetString("k", "d"), "d");
    EXPECT_FALSE(guarded.Has("k"));
    guard.canRead = true;
    EXPECT_EQ(guarded.GetString("k", "d"), "held");
}

TEST_F(CollectorStorage, ThePreferencesKeepEveryKindAsText) {
    StorageLocalPrefs prefs;
    prefs.SetBool("b", true);
    EXPECT_EQ(Preferences::GetString("b"), "1");
    Preferences::SetString("two", "2");
    // Any text other than the one for true would not do here: "2" reads as false, and the default
    // of true is not used because the key is present.
    EXPECT_FALSE(prefs.GetBool("two", true));
    EXPECT_TRUE(prefs.GetBool("missing", true));

    prefs.SetLong("l", -5);
    EXPECT_EQ(prefs.GetLong("l", 0), -5);
    const DateTime when(2024, 6, 15, 12, 0, 0, DateTimeKind::Utc);
    prefs.SetDateTime("d", when);
    EXPECT_EQ(prefs.GetDateTime("d", DateTime()).Ticks(), when.Ticks());
    // The text keeps the ticks but not the kind, so a time stored as Utc comes back Unspecified.
    EXPECT_EQ(prefs.GetDateTime("d", DateTime()).Kind(), DateTimeKind::Unspecified);
    prefs.SetString("s", "MARKER");
    // Asks only whether the key is there; the text under it is no number, as the failing read
    // below shows.
    EXPECT_TRUE(prefs.HasInt("s"));
    // The key, never the text, which is the player's own.
    EXPECT_THAT([&] { prefs.GetLong("s", 0); },
                ThrowsMessage<std::invalid_argument>(
                    AllOf(HasSubstr("'s' holds no whole number"), Not(HasSubstr("MARKER")))));
}

TEST_F(CollectorStorage, KeysGoThroughTheCacheAndEventsStayWithTheirObject) {
    MemoryStorage inner;
    KeysCacheConcatenated keys("prefix/");
    StorageKeysCache keyed(inner, keys);
    keyed.SetInt("a", 1);
    EXPECT_TRUE(inner.HasInt("prefix/a"));

    int innerMerges = 0;
    int outerMerges = 0;
    const Subscription innerHeard =
        inner.StorageMerged.Subscribe([&](IStorage&, IStorage&) { ++innerMerges; });
    const Subscription outerHeard =
        keyed.StorageMerged.Subscribe([&](IStorage&, IStorage&) { ++outerMerges; });
    // The two storages are mere arguments for the listeners. Only the object on which the call is
    // made raises its event, so inner stays silent even though it is passed along.
    keyed.CallStorageMerged(inner, keyed);
    EXPECT_EQ(outerMerges, 1);
    EXPECT_EQ(innerMerges, 0);
}

TEST_F(CollectorStorage, AValueContainerReadsThroughAndTellsWhatTheStorageHolds) {
    MemoryStorage inner;
    StorageCached cached(inner);
    StorageValueContainerInt value(cached, true, "v", -1);
    EXPECT_EQ(value.GetValue(), -1);
    // Reading a missing value gives the default without storing it.
    EXPECT_FALSE(inner.Has("v"));

    std::vector<int> changed;
    std::vector<int> external;
    value.OnChanged += [&](int v) { changed.push_back(v); };
    value.OnChangedExternally += [&](int v) { external.push_back(v); };
    value.SetValue(5);
    EXPECT_THAT(changed, ElementsAre(5));
    cached.CallStorageChangedExternally();
    // The value told is read from the storage at that moment. A single entry also shows that
    // SetValue, called earlier, did not raise this event.
    EXPECT_THAT(external, ElementsAre(5));

    int built = 0;
    // The default function runs for each read that finds nothing, and its result is not kept. Two
    // reads make exactly 2, so building the container did not call it either.
    StorageValueContainerInt counted(inner, false, "missing", std::function<int()>([&] { return ++built; }));
    counted.GetValue();
    counted.GetValue();
    EXPECT_EQ(built, 2);
    inner.CallStorageChangedExternally();  // Not heard by a container with a default function.
}

TEST_F(CollectorStorage, AMergeCarriesOnlyADifferentValue) {
    MemoryStorage from;
    MemoryStorage to;
    StorageValueContainerInt value(to, true, "v", 0);
    int told = 0;
    value.OnChanged += [&](int) { ++told; };
    value.OnChangedExternally += [&](int) { ++told; };

    from.values["v"] = 3;
    to.values["v"] = 3;
    // Both sides hold 3, so nothing is written and nobody is told. With 4 against 3 the value is
    // written to the target and both events fire, which makes told 2.
    to.CallStorageMerged(from, to);
    EXPECT_EQ(to.writes, 0);
    EXPECT_EQ(told, 0);
    from.values["v"] = 4;
    to.CallStorageMerged(from, to);
    EXPECT_EQ(std::get<int>(to.values["v"]), 4);
    EXPECT_EQ(told, 2);

    StorageValueContainerString text(to, true, "s", std::optional<std::string>());
    // The container for "v" hears the next merge too, but its values are equal by now, 4 and 4, so
    // the one further write belongs to the text.
    const int before = to.writes;
    to.CallStorageMerged(from, to);  // None against none is still carried.
    EXPECT_EQ(to.writes, before + 1);
}

TEST_F(CollectorStorage, NestedValuesMergeTheirRangeAlone) {
    MemoryStorage from;
    MemoryStorage to;
    DataStorageValueNestedInt<int> levels(to, true, "a_{0}", 0, {1, 2});
    levels.SetValue(2, 7);
    EXPECT_EQ(std::get<int>(to.values.at("a_2")), 7);

    from.values["a_1"] = 1;
    from.values["a_3"] = 3;
    int told = 0;
    levels.ValueExternallyChanged += [&] { ++told; };
    // Only keys 1 and 2 are in the range. Key 1 takes the 1 from the source, key 2 falls from 7 to
    // the default 0 because the source has none, and key 3 is left alone. The event fires once for
    // the whole merge, not once per key.
    to.CallStorageMerged(from, to);
    EXPECT_EQ(levels.GetValue(1), 1);
    EXPECT_EQ(levels.GetValue(2), 0);
    EXPECT_FALSE(levels.HasValue(3));
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace jigsaw::inline services::collector
