/*
 * Covers bags of things to undo, keyed maps backed by pools, and caches that build a key or an
 * answer once. The bag and map tests read pool counters as absolute numbers, so they need pools
 * with fresh counts at the start. The counters show when a list or dictionary is borrowed and
 * handed back, while strings and counts record the order in which callbacks ran.
 */
#include <gmock/gmock.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "collections/disposable_bag.hpp"
#include "collections/extensions_type.hpp"
#include "collections/keys_cache.hpp"
#include "collections/map_key.hpp"
#include "engine/core/errors.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using DisposableBags = RuntimeTest;

TEST_F(DisposableBags, SubscriptionsGoBeforeActionsAndAFailureKeepsTheRest) {
    std::string undone;
    DisposableBag bag;
    bag.Add(Subscription([&] { undone += '1'; }));
    // Added second but run last, since the subscriptions go first whatever the order of adding.
    bag.Add(DisposableAction([&] { undone += 'a'; }));
    bag.Add(Subscription([] { throw std::runtime_error("broken"); }));
    bag.Add(Subscription([&] { undone += '2'; }));

    // The first subscription ran and the failing one stopped the walk. Both are spent, so the next
    // attempt starts with the one behind them.
    EXPECT_THROW(bag.Dispose(), std::runtime_error);
    EXPECT_EQ(undone, "1");

    // Turning the bag into a subscription takes along what is left, here '2' and then 'a'.
    std::move(bag).ToSubscription().Dispose();
    EXPECT_EQ(undone, "12a");
}

TEST_F(DisposableBags, BorrowTheirListsAtTheFirstEntryAndHandThemBackWhenDisposed) {
    const PoolInternalBase& subscriptions = PoolList<Subscription>::Internal();
    const PoolInternalBase& actions = PoolList<DisposableAction>::Internal();
    DisposableBag bag;
    // Disposing an empty bag borrows nothing, which the zero below confirms.
    bag.Dispose();
    EXPECT_EQ(subscriptions.Counters().spawned + actions.Counters().spawned, 0);

    int undone = 0;
    bag.Add(Subscription([&] { ++undone; }));
    bag.Add(Subscription([&] {
        ++undone;
        bag.Dispose();
    }));
    // By the time this action runs, the subscriptions have been walked. The new one therefore
    // waits in the bag, and a second hand-back of a subscription list follows at the end.
    bag.Add(DisposableAction([&] { bag.Add(Subscription([&] { undone += 10; })); }));
    EXPECT_EQ(subscriptions.Counters().spawned, 1);
    EXPECT_EQ(actions.Counters().spawned, 1);
    bag.Dispose();
    // The two increments have run, and the 10 has not been added yet.
    EXPECT_EQ(undone, 2);
    EXPECT_EQ(subscriptions.Counters().despawned, 1)
        << "a bag disposed from within hands each list back once";
    EXPECT_EQ(actions.Counters().despawned, 1);

    bag.Dispose();
    EXPECT_EQ(undone, 12) << "what an action added stays for the next time";
    EXPECT_EQ(subscriptions.Counters().despawned, 2);
}

TEST_F(DisposableBags, AnActionRunsAtEachDisposeOfItsOwnButOnceInABag) {
    int runs = 0;
    // An action stays usable after Dispose. It is copied into the bag twice below, and each entry
    // runs once.
    const DisposableAction action([&] { ++runs; });
    action.Dispose();
    action.Dispose();
    EXPECT_EQ(runs, 2);

    DisposableBag bag;
    bag.Add(action);
    // The nested Dispose continues with the entries behind this one. It meets the empty action
    // next, whose NullError passes out through the outer call.
    bag.Add(DisposableAction([&] { bag.Dispose(); }));
    // An empty action is accepted when added and throws when run.
    bag.Add(DisposableAction(nullptr));
    bag.Add(action);
    EXPECT_THROW(bag.Dispose(), NullError);
    EXPECT_EQ(runs, 3) << "the bag disposed again from within goes on behind the action that did it";
    // Just the last entry remains, which brings the count from 3 to 4.
    bag.Dispose();
    EXPECT_EQ(runs, 4);
}

// An entry that adds to the list being walked fails the walk; what it added waits, with what is behind it,
// for the next Dispose. The entry runs clear of its list: an action that uses what it holds after its list
// has grown would otherwise read freed memory.
TEST_F(DisposableBags, AnEntryThatAddsToTheListBeingWalkedFailsTheWalkAndWhatItAddedWaits) {
    std::string undone;
    DisposableBag bag;
    bag.Add(Subscription([&] {
        undone += 's';
        bag.Add(Subscription([&] { undone += 'n'; }));
    }));
    bag.Add(Subscription([&] { undone += 't'; }));
    // Small enough to be held inside its function, and so inside the list.
    bag.Add(DisposableAction([&undone, &bag] {
        // Adding 64 entries forces the list to grow and move its contents while this action is
        // still running.
        for (int i = 0; i < 64; ++i) bag.Add(DisposableAction([&undone] { undone += '.'; }));
        undone += 'a';
    }));

    EXPECT_THROW(bag.Dispose(), std::logic_error);
    // Adding 'n' failed the walk before 't' was reached, so both wait, in that order.
    EXPECT_EQ(undone, "s");
    // This walk runs 't' and 'n', then the action, which adds its 64 entries and 'a' before the
    // walk fails again.
    EXPECT_THROW(bag.Dispose(), std::logic_error);
    EXPECT_EQ(undone, "stna");
    bag.Dispose();
    EXPECT_EQ(undone, "stna" + std::string(64, '.'));
    bag.Dispose();
    // Four letters and 64 dots make 68, so the last Dispose found nothing left to run.
    EXPECT_EQ(undone.size(), 68u);
}

using KeyedMaps = RuntimeTest;

TEST_F(KeyedMaps, BorrowADictionaryAtTheFirstWriteOnlyAndHandItBackWhenDisposed) {
    const PoolInternalBase& pool = PoolDictionary<std::string, int>::Internal();
    ContainerMapKey<int> map;
    // A missing key reads as the default value, without creating an entry.
    EXPECT_EQ(map.GetValue("a"), 0);
    EXPECT_FALSE(map.Contains("a"));
    EXPECT_FALSE(map.TryGetValue("a"));
    EXPECT_THAT(map.GetKeys(), IsEmpty());
    // Clearing, removing and disposing are harmless before anything was borrowed.
    map.Clear();
    map.RemoveAtKey("a");
    map.Dispose();
    EXPECT_EQ(pool.Counters().spawned, 0);

    map.SetValue("a", 0);
    map.SetValue("b", 2);
    // Overwriting keeps the key's place, so "a" still comes before "b".
    map.SetValue("a", 1);
    EXPECT_EQ(pool.Counters().spawned, 1);
    EXPECT_THAT(map.GetKeys(), ElementsAre("a", "b"));
    map.Clear();
    map.SetValue("c", 0);
    // Contains distinguishes a stored zero from a missing key, which GetValue cannot.
    EXPECT_TRUE(map.Contains("c"));
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(pool.Counters().despawned, 0) << "a cleared map keeps its dictionary";

    map.Dispose();
    EXPECT_EQ(pool.Counters().despawned, 1);
    EXPECT_EQ(map.Count(), 0);
    {
        ContainerMapKey<int> other;
        other.SetValue("x", 1);
        // The dictionary handed back by the first map is lent out again.
        EXPECT_EQ(pool.Counters().usedFromCache, 1);
        // A copy takes a dictionary of its own, so the write below leaves the source alone.
        ContainerMapKey<int> copy = other;
        copy.SetValue("x", 2);
        EXPECT_EQ(other.GetValue("x"), 1);
    }
    // One from the first map plus one each from the two in the closed scope.
    EXPECT_EQ(pool.Counters().despawned, 3) << "each hands its own back as it goes";
}

TEST_F(KeyedMaps, ListsKeepTheOrderOfTheirItemsAndAllGoBackToTheirPools) {
    MapKeyList<int> lists;
    lists.AddItem("k", 1);
    lists.AddItem("j", 2);
    // Repeated items are kept, and the key stays where it first appeared.
    lists.AddItem("k", 1);
    EXPECT_THAT(lists.GetItems("other"), IsEmpty());
    EXPECT_THAT(lists.GetItems("k"), ElementsAre(1, 1));
    EXPECT_THAT(lists.GetKeys(), ElementsAre("k", "j"));
    // Two keys need two lists. This is checked before the copy, which would borrow more.
    EXPECT_EQ(PoolList<int>::Internal().Counters().spawned, 2);

    const MapKeyList<int> copy = lists;
    lists.Dispose();
    EXPECT_EQ(lists.Count(), 0);
    // The lists go back one by one and the dictionary that held them follows, counted in a
    // different pool.
    EXPECT_EQ(PoolList<int>::Internal().Counters().despawned, 2);
    using PoolGroups = PoolDictionary<std::string, std::shared_ptr<std::vector<int>>>;
    EXPECT_EQ(PoolGroups::Internal().Counters().despawned, 1);
    EXPECT_THAT(copy.GetItems("k"), ElementsAre(1, 1)) << "a copy has lists of its own";
}

TEST(KeyCaches, BuildEachKeyOnce) {
    int built = 0;
    // The counter is part of the key, so a rebuilt key would differ: 7 + 0 gives "7", and building
    // it again would give "8".
    KeysCache<int> cache([&](int value) { return std::to_string(value + built++); });
    EXPECT_EQ(cache.GetKey(7), "7");
    EXPECT_EQ(cache.GetKey(7), "7");

    // This is the second build: 8 + 1 = 9.
    EXPECT_EQ(cache.GetKey(8), "9");
    EXPECT_EQ(built, 2);
}

TEST(KeyCaches, EachKindBuildsItsKeyOnceForEachRequest) {
    int built = 0;
    KeysCacheBuilder builder("storage", [&](const std::string& request, const std::string& storage) {
        ++built;
        return storage + "." + request;
    });
    // Without a build function the key is empty, and no error is raised.
    KeysCacheBuilder none("s", nullptr);
    KeysCacheTemplate level("level_{0}");
    // An empty template passes the request through unchanged.
    KeysCacheTemplate plain("");
    // Asks for a second argument that a single request cannot supply. Construction succeeds and
    // GetKey throws.
    KeysCacheTemplate missingArgument("level_{1}");
    KeysCacheConcatenated alone("");
    KeysCacheConcatenated prefixed("p/");
    KeysCacheSymbolReplaced slashes('/', '_');
    // Refers to the caches through their common interface, so one loop can check them all.
    struct Case {
        IKeysCache& cache;
        std::string request;
        std::string key;
    };
    for (const Case& c : std::initializer_list<Case>{
             {builder, "a", "storage.a"},
             {none, "a", ""},
             {level, "a", "level_a"},
             {plain, "a", "a"},
             {alone, "a", "a"},
             {prefixed, "a", "p/a"},
             {slashes, "a/b/c", "a_b_c"},
             {slashes, "abc", "abc"},
         }) {
        EXPECT_EQ(c.cache.GetKey(c.request), c.key) << c.request;
    }
    EXPECT_EQ(builder.GetKey("a"), "storage.a");
    // The table already asked for "a", so this request was answered from the cache.
    EXPECT_EQ(built, 1);
    EXPECT_THROW(missingArgument.GetKey("a"), std::invalid_argument);
    // If the first failure had left an entry, the second call would return it instead of throwing.
    EXPECT_THROW(missingArgument.GetKey("a"), std::invalid_argument) << "nothing is kept for a failure";
}

struct Swims {
    virtual ~Swims() = default;
};
struct Fish : Swims {};
struct Stone {};

// Kept at namespace scope so that a plain function can count its calls. The test resets it before
// use.
int probes = 0;
bool CountedProbe(const std::type_info& type, const std::type_info& interfaceType) {
    ++probes;
    return MapImplementsInterface::Implements(type, interfaceType);
}

TEST(ImplementsInterface, AsksOfEachPairOnceAndRemembersTheAnswer) {
    probes = 0;
    MapImplementsInterface map(CountedProbe);
    struct Case {
        const std::type_info& type;
        const std::type_info& interfaceType;
        bool implements;
    };
    // Order matters in a pair: Fish implements Swims but not the reverse, and the two are
    // remembered separately. A type does not count as implementing itself.
    for (const Case& ask :
         {Case{typeid(Fish), typeid(Swims), true}, Case{typeid(Stone), typeid(Swims), false},
          Case{typeid(Swims), typeid(Swims), false}, Case{typeid(Swims), typeid(Fish), false}}) {
        // Taken afresh for each pair, so the check allows exactly one probe for the two asks.
        const int before = probes;
        EXPECT_EQ(map.Get(ask.type, ask.interfaceType), ask.implements) << ask.type.name();
        EXPECT_EQ(map.Get(ask.type, ask.interfaceType), ask.implements) << ask.type.name();
        EXPECT_EQ(probes, before + 1) << "the second ask of " << ask.type.name() << " came from the map";
    }
    EXPECT_TRUE(ExtensionsType::ImplementsInterface(typeid(Fish), typeid(Swims)));
}

}  // namespace
}  // namespace jigsaw
