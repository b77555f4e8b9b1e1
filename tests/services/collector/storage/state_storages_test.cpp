/*
 * Checks the collector's state storages layer by layer: single, nested, cached and key-prefixed
 * stores over an in-memory map, then preferences, then stores that keep states in a document. The
 * document tests share one chain in which the handler and bucket files feed a factory, and the
 * provider built on it must be loaded before the stores hold anything. Reads go through the
 * layers' own caches, so several tests change the document behind a store and clear its cache to
 * see the new text. The recording logger shows which failures were reported and how often.
 */
#include "services/collector/storage/state_storages.hpp"

#include <gmock/gmock.h>

#include "bucket_files.hpp"
#include "engine/host/preferences.hpp"
#include "engine/reflect/fields.hpp"
#include "services/collector/collector_test.hpp"
#include "services/collector/storage/document_storages.hpp"
#include "services/collector/storage/local_documents.hpp"
#include "storage_guard.hpp"

namespace jigsaw::inline services::collector {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Optional;
using testing::SizeIs;
using testing::ThrowsMessage;

struct Score {
    int points = 0;
    static void Describe(Fields<Score>& fields) { fields("points", &Score::points); }
    bool operator==(const Score&) const = default;
};

/// Keeps states in a map, and counts the stores a factory makes.
class MapStates final : public IStorageStates<int> {
public:
    // The map is sorted, so the keys of one store come in alphabetical order, whatever the order
    // of the sets.
    std::optional<std::vector<std::string>> KeysOfStates() override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : values) keys.push_back(key);
        return keys;
    }
    void SetState(const std::string& key, int value) override {
        // Counts a set even when the value is unchanged, which is how a test can tell a repeated
        // write from a skipped one.
        ++writes;
        values[key] = value;
    }
    int GetState(const std::string& key, int defaultValue) override {
        // The key is looked up first because operator[] would insert a missing one, and Has and
        // KeysOfStates would then report a state that was never set.
        return values.contains(key) ? values[key] : defaultValue;
    }
    void DeleteState(const std::string& key) override { values.erase(key); }
    bool Has(const std::string& key) override { return values.contains(key); }

    std::map<std::string, int> values;
    int writes = 0;
};

// Gives each new store its own copy of the seed and counts the stores, so a test can see when one
// is really made.
class MapStatesFactory final : public IFactoryStorageStates<int> {
public:
    std::unique_ptr<IStorageStates<int>> CreateStateContainer() override {
        ++made;
        auto states = std::make_unique<MapStates>();
        states->values = seed;
        return states;
    }
    int made = 0;
    std::map<std::string, int> seed;
};

class CollectorStates : public RuntimeTest {
protected:
    // Members are built in the order of declaration, and each one below uses those above it: the
    // bucket files take the handler and the logger, and the provider takes the factory. Reordering
    // them would hand out references to objects not yet built.
    collector_test::RecordingLogger recorded;
    HandlerDocumentSaveFile handler;
    BucketFiles bucketFiles{handler, "doc_{0}", recorded.logger};
    FactoryDocumentFileBucket& factory = bucketFiles.factory;
    ProviderDocumentStoredFile provider{factory, recorded.logger};
};

TEST_F(CollectorStates, ASingleStoreIsMadeWhenFirstNeededAndGuardedOnEveryCall) {
    MapStatesFactory made;
    Guard guard;
    StorageStatesSingle<int> single(made, &guard);
    // Building the storage must not call the factory; the first SetState below does.
    EXPECT_EQ(made.made, 0);
    single.SetState("a", 1);
    guard.canRead = false;
    // With reading closed the held 1 is hidden: the caller's default 9 comes back, Has says no,
    // and the keys are none rather than an empty list.
    EXPECT_EQ(single.GetState("a", 9), 9);
    EXPECT_FALSE(single.Has("a"));
    EXPECT_EQ(single.KeysOfStates(), std::nullopt);
    single.DeleteState("a");  // A deletion is not guarded.
    guard.canRead = true;
    // Reading is open again, so a false here proves that the deletion went through while the guard
    // was closed. The single store made serves the whole sequence.
    EXPECT_FALSE(single.Has("a"));
    EXPECT_EQ(made.made, 1);
}

TEST_F(CollectorStates, NestedStoresAreMadeOnRequestAndListTheirInnerKeys) {
    MapStatesFactory made;
    made.seed = {{"a", 1}};
    StorageStatesNested<int> nested(made);
    EXPECT_TRUE(nested.Has("first"));
    // Compares pointers: a second request must answer the same inner store, not a fresh one.
    EXPECT_EQ(nested.GetState("first", nullptr), nested.GetState("first", nullptr));
    nested.GetState("another", nullptr)->SetState("b", 2);
    // In the order in which the stores were made.
    EXPECT_THAT(nested.KeysOfStates(), Optional(ElementsAre("a", "a", "b")));
    nested.DeleteState("first");
    EXPECT_EQ(made.made, 2);
    // Deleting forgets the inner store, so the next request makes a third one instead of answering
    // the null default.
    EXPECT_NE(nested.GetState("first", nullptr), nullptr);
    EXPECT_EQ(made.made, 3);
    // Inner stores come from the factory alone; a caller cannot put one in.
    EXPECT_THROW(nested.SetState("x", nullptr), std::logic_error);
}

TEST_F(CollectorStates, TheCacheKeepsTheDefaultItAnsweredAndWritesEverySet) {
    MapStates inner;
    StorageStatesCached<int> cached(inner);
    EXPECT_EQ(cached.GetState("k", 4), 4);
    // The first read kept its default 4 as the answer for "k", so the later default 5 is ignored.
    // Has still says no, because a read writes nothing to the inner store.
    EXPECT_EQ(cached.GetState("k", 5), 4);
    EXPECT_FALSE(cached.Has("k"));
    cached.SetState("k", 1);
    cached.SetState("k", 1);
    // The second set carries an equal value and still reaches the inner store, giving two writes:
    // the cache saves reads, not writes.
    EXPECT_EQ(inner.writes, 2);

    // The prefix and the key are joined, so "p/" and "k" make "p/k" in the inner store, while the
    // caller goes on using "k".
    KeysCacheConcatenated keys("p/");
    StorageStatesKeysCache<int> keyed(inner, keys);
    keyed.SetState("k", 3);
    EXPECT_TRUE(inner.Has("p/k"));
}

TEST_F(CollectorStates, ThePreferencesHoldEachStateAsJson) {
    StorageStatesLocalPrefs<Score> prefs(recorded.logger);
    prefs.SetState("s", Score{3});
    EXPECT_EQ(Preferences::GetString("s"), R"({"points":3})");
    EXPECT_EQ(prefs.GetState("s", {}).points, 3);
    // Text that does not parse answers the caller's default and leaves one report, without
    // throwing.
    Preferences::SetString("bad", "{");
    EXPECT_EQ(prefs.GetState("bad", Score{7}).points, 7);
    EXPECT_THAT(recorded.failures, SizeIs(1));
    // Deleting a key that was never set must pass quietly, while listing the keys is refused with
    // an exception.
    prefs.DeleteState("missing");
    EXPECT_THROW(prefs.KeysOfStates(), std::logic_error);
}

TEST_F(CollectorStates, ADocumentKeepsEveryKindAsTextOnceLoaded) {
    StorageDocument<DocumentStoredFile> storage(provider);
    // A set before the document is loaded is dropped, not queued: "early" is still absent after
    // Load.
    storage.SetInt("early", 1);
    EXPECT_FALSE(storage.Has("early"));
    provider.Load();
    EXPECT_FALSE(storage.Has("early"));

    storage.SetFloat("f", 1.5f);
    EXPECT_EQ(storage.GetFloat("f", 0), 1.5f);
    // The any_cast would throw if the float were held as a number, so this also proves the kind of
    // the field.
    EXPECT_EQ(std::any_cast<std::string>(provider.GetDocument()->GetData()->at("f")), "1.5");
    storage.SetString("word", "MARKER");
    // The field exists but holds no number, so GetInt answers 0, not the default 7. HasInt is true
    // because it tells of the field and not of its text. GetLong throws instead, naming the key
    // and leaving the text out.
    EXPECT_EQ(storage.GetInt("word", 7), 0);
    EXPECT_TRUE(storage.HasInt("word"));
    EXPECT_THAT([&] { storage.GetLong("word", 0); },
                ThrowsMessage<std::invalid_argument>(
                    testing::AllOf(HasSubstr("'word' holds no whole number"), Not(HasSubstr("MARKER")))));
    storage.SetBool("b", true);
    EXPECT_TRUE(storage.GetBool("b", false));
    const DateTime when(2024, 6, 15, 12, 0, 0, DateTimeKind::Utc);
    storage.SetDateTime("d", when);
    EXPECT_EQ(storage.GetDateTime("d", DateTime()).Ticks(), when.Ticks());
    // The ticks survive the trip through text, but the kind does not: a Utc time comes back
    // Unspecified.
    EXPECT_EQ(storage.GetDateTime("d", DateTime()).Kind(), DateTimeKind::Unspecified);
}

TEST_F(CollectorStates, AStateEqualToTheOneHeldIsNotWrittenAgain) {
    StrategyStatesDocumentFieldByKey<Score, DocumentStoredFile> strategy(provider);
    StorageStatesDocumentNonSerialized<Score> compared(std::equal_to<Score>(), strategy);
    EXPECT_EQ(compared.KeysOfStates(), std::nullopt);  // Not loaded.
    provider.Load();
    compared.SetState("a", Score{1});
    // Clears the change left by the first set, so that HasChangesToSend below speaks for the
    // second set alone.
    handler.PrepareChangesToSend();
    compared.SetState("a", Score{1});
    EXPECT_FALSE(handler.HasChangesToSend());

    // Without a comparer the storage cannot tell that the state is equal, so the same set counts
    // as a change.
    StorageStatesDocumentNonSerialized<Score> uncompared(nullptr, strategy);
    uncompared.SetState("a", Score{1});
    EXPECT_TRUE(handler.HasChangesToSend());
    EXPECT_THAT(uncompared.KeysOfStates(), Optional(ElementsAre("a")));
}

TEST_F(CollectorStates, AFieldOfAnotherKindAndAStateSetToNoneAreHeldAsNone) {
    provider.Load();
    // Puts a string where the strategy expects a Score. The key then counts as present, but its
    // state is none, and the caller's default is not used.
    provider.GetDocument()->AddFieldChange("word", std::string("hello"));
    StrategyStatesDocumentFieldByKey<Score, DocumentStoredFile> strategy(provider);
    StorageStatesDocumentNonSerialized<Score> states(nullptr, strategy);
    EXPECT_TRUE(states.Has("word"));
    EXPECT_EQ(states.GetState("word", Score{5}), std::nullopt);

    states.SetState("a", Score{1});
    states.SetState("a", std::nullopt);
    // Set to none, "a" is still known to the storage although the document has no such field.
    // DeleteState is what makes the storage forget it.
    EXPECT_TRUE(states.Has("a"));
    EXPECT_EQ(states.GetState("a", Score{5}), std::nullopt);
    EXPECT_FALSE(provider.GetDocument()->GetData()->contains("a"));  // The document drops the field.
    states.DeleteState("a");
    EXPECT_FALSE(states.Has("a"));
    EXPECT_THAT(states.KeysOfStates(), Optional(ElementsAre("word")));
}

TEST_F(CollectorStates, AStoredTextThatDoesNotReadIsReportedOnceAndRemoved) {
    provider.Load();
    provider.GetDocument()->AddFieldChange("bad", std::string("{"));
    provider.GetDocument()->AddFieldChange("good", std::string(R"({"points":2})"));
    StrategyStatesDocumentFieldByKey<std::string, DocumentStoredFile> strategy(provider);
    StorageStatesDocumentSerialized<Score> serialized(nullptr, strategy, recorded.logger);

    EXPECT_EQ(serialized.GetState("bad", Score{5}), Score{5});
    // The first read removes the broken field from the document, so this second one finds nothing
    // to parse and adds no report.
    EXPECT_EQ(serialized.GetState("bad", Score{5}), Score{5});
    EXPECT_THAT(recorded.failures, SizeIs(1));
    EXPECT_FALSE(provider.GetDocument()->GetData()->contains("bad"));

    EXPECT_EQ(serialized.GetState("good", std::nullopt), Score{2});
    // Changes the document behind the store. The parsed 2 keeps being answered until
    // ClearCacheOfData makes the store read the text again and find 4.
    provider.GetDocument()->AddFieldChange("good", std::string(R"({"points":4})"));
    EXPECT_EQ(serialized.GetState("good", std::nullopt), Score{2});
    serialized.ClearCacheOfData();
    EXPECT_EQ(serialized.GetState("good", std::nullopt), Score{4});

    // A value of the wrong kind is named by its member and never quoted: it is the player's own.
    provider.GetDocument()->AddFieldChange("quoted", std::string(R"({"points":"secret"})"));
    serialized.ClearCacheOfData();
    EXPECT_EQ(serialized.GetState("quoted", Score{5}), Score{5});
    ASSERT_THAT(recorded.failures, SizeIs(2));
    EXPECT_EQ(recorded.failures[1], "Cant deserialize value (its text is left out, at points)");
    // The fixture's whole warning log is searched too, as the value could leak through a message
    // that the recording logger does not collect.
    EXPECT_THAT(log.Texts(LogLevel::Warning), Each(Not(HasSubstr("secret"))));
}

TEST_F(CollectorStates, AStateSetToNoneIsStoredAsNullAndReadsAsNoneUntilReadAgainFromItsText) {
    provider.Load();
    StrategyStatesDocumentFieldByKey<std::string, DocumentStoredFile> strategy(provider);
    StorageStatesDocumentSerialized<Score> serialized(nullptr, strategy, recorded.logger);
    serialized.SetState("a", Score{3});
    serialized.SetState("a", std::nullopt);
    EXPECT_TRUE(serialized.Has("a"));
    // None was set on purpose, so it wins over the caller's default of 7.
    EXPECT_EQ(serialized.GetState("a", Score{7}), std::nullopt);
    const std::optional<DocumentData> data = provider.GetDocument()->GetData();
    ASSERT_TRUE(data && data->contains("a"));
    EXPECT_EQ(std::any_cast<std::string>(data->find("a")->second), "null");

    // Read again, "null" answers the default, and what a read answered is kept like what was set.
    serialized.ClearCacheOfData();
    // This read finds "null", answers its own default of none and keeps it, so the default of 7 on
    // the next line has no effect.
    EXPECT_EQ(serialized.GetState("a", std::nullopt), std::nullopt);
    EXPECT_EQ(serialized.GetState("a", Score{7}), std::nullopt);
    serialized.ClearCacheOfData();
    EXPECT_EQ(serialized.GetState("a", Score{7}), Score{7});
    // The 7 answered just before was kept, so the default 8 is ignored until the cache is cleared
    // again.
    EXPECT_EQ(serialized.GetState("a", Score{8}), Score{7});
    EXPECT_THAT(recorded.failures, IsEmpty());
}

}  // namespace
}  // namespace jigsaw::inline services::collector
