/*
 * Pins down what the storages promise when one wraps another: which default travels down, which
 * writes go through, and whose events are raised. A storage that echoes and records its requests
 * stands behind the composite, the cache and the guard, so the tests can read what each wrapper
 * passed on. The preferences storage is tested against the host's preferences directly.
 */
#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/preferences.hpp"
#include "services/collector/storage/key_value_storage.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw::inline services::collector {
namespace {

/// Answers every get with what it was asked and records it; says it holds whatever `holds` names.
class EchoStorage final : public IStorage {
public:
    bool Has(std::string_view key) override { return holds.contains(std::string(key)); }
    bool Has(std::string_view key, StorageKind kind) override {
        const auto held = holds.find(std::string(key));
        return held != holds.end() && held->second == kind;
    }
    // Throws before recording, so written lists only the writes that went through.
    void SetValue(std::string_view key, StorageValue value) override {
        if (failWrites) throw std::runtime_error("disk full");
        written.emplace_back(key, std::move(value));
    }
    // The answer ignores `holds`: even a held key gives back the default it was asked with. A
    // result of 0 therefore proves that the wrapper asked with 0.
    StorageValue GetValue(std::string_view, StorageValue defaultValue) override {
        asked.push_back(defaultValue);
        return defaultValue;
    }

    std::map<std::string, StorageKind> holds;
    std::vector<std::pair<std::string, StorageValue>> written;
    std::vector<StorageValue> asked;
    bool failWrites = false;
};

// The test flips `loaded` by hand; Load() finishes at once without touching it, so the moment at
// which the guard sees the load as done is under the test's control.
struct Loader final : ILoaderAsync {
    Task<ResponseLoader> Load() override { return TaskFromResult(ResponseLoader{}); }
    bool IsLoaded() override { return loaded; }
    void Clear() override {}
    bool loaded = false;
};

using KeyValueContract = RuntimeTest;

TEST_F(KeyValueContract, ACompositeAsksTheHolderWithTheZeroOfTheKindAndStopsAtAFailure) {
    EchoStorage a;
    EchoStorage b;
    EchoStorage c;
    b.holds["k"] = StorageKind::Int;
    const std::vector<IStorage*> storages{&a, &b, &c};
    StorageComposite composite(storages);

    // The holder is asked with 0, not with the caller's default.
    EXPECT_EQ(composite.GetInt("k", 7), 0);
    ASSERT_EQ(b.asked.size(), 1u);
    EXPECT_EQ(std::get<int>(b.asked.front()), 0);
    EXPECT_TRUE(a.asked.empty());
    EXPECT_TRUE(c.asked.empty());
    // With no holder of the kind, the composite returns the caller's own default, unlike the held
    // case above.
    EXPECT_EQ(composite.GetString("k", "d"), "d");  // b holds an int only

    b.failWrites = true;
    // Writes go down the list in order and are not undone: a has its value when b throws, and c is
    // never reached.
    EXPECT_THROW(composite.SetInt("n", 1), std::runtime_error);
    EXPECT_EQ(a.written.size(), 1u);
    EXPECT_TRUE(c.written.empty());
}

TEST_F(KeyValueContract, TheCacheAsksWithTheCallersDefaultAndComparesDateTimesByTicks) {
    EchoStorage inner;
    StorageCached cached(inner);
    EXPECT_EQ(cached.GetLong("l", 11), 11);
    ASSERT_EQ(inner.asked.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(inner.asked.front()), 11);

    // The default it answered is held, so setting the same value writes nothing.
    cached.SetLong("l", 11);
    EXPECT_TRUE(inner.written.empty());

    const DateTime utc(2025, 3, 1, 8, 0, 0, DateTimeKind::Utc);
    cached.SetDateTime("d", utc);
    // Same ticks under another kind count as the same value, so the change of kind alone is not
    // written. One tick more is a new value and is.
    cached.SetDateTime("d", DateTime(utc.Ticks(), DateTimeKind::Local));
    EXPECT_EQ(inner.written.size(), 1u);
    cached.SetDateTime("d", DateTime(utc.Ticks() + 1));
    EXPECT_EQ(inner.written.size(), 2u);

    // Cached per kind: an int under "l" is not the long held there.
    EXPECT_EQ(cached.GetInt("l", 3), 3);
    // The two asks are the long and the int under "l". Setting "d" with nothing cached for it
    // wrote straight through without reading the inner storage first.
    EXPECT_EQ(inner.asked.size(), 2u);
}

TEST_F(KeyValueContract, ALoaderGuardOpensOnTheFirstCallAfterTheLoadAndEventsStayWithTheirObject) {
    Loader loader;
    GuardOperateDataByLoader guard(loader);
    EchoStorage inner;
    inner.holds["k"] = StorageKind::String;
    StorageGuarded guarded(inner, guard);

    EXPECT_FALSE(guarded.Has("k"));
    // Refused silently: the write neither throws nor waits for the guard to open. The single write
    // counted further down comes from the second SetBool alone.
    guarded.SetBool("b", true);
    EXPECT_TRUE(inner.written.empty());
    // Setting the flag notifies nobody, so the guard has to ask the loader during the call to
    // learn of it.
    loader.loaded = true;
    EXPECT_TRUE(guard.CanOperateRead() && guard.CanOperateWrite());
    EXPECT_TRUE(guarded.HasString("k"));
    guarded.SetBool("b", true);
    EXPECT_EQ(inner.written.size(), 1u);

    StorageCached cached(inner);
    const std::vector<IStorage*> storages{&inner};
    StorageComposite composite(storages);
    int heardInner = 0;
    int heardOuter = 0;
    const Subscription innerHeard = inner.StorageChangedExternally.Subscribe([&] { ++heardInner; });
    const Subscription cachedHeard = cached.StorageChangedExternally.Subscribe([&] { ++heardOuter; });
    const Subscription compositeHeard = composite.StorageChangedExternally.Subscribe([&] { ++heardOuter; });
    const Subscription guardedHeard = guarded.StorageChangedExternally.Subscribe([&] { ++heardOuter; });
    cached.CallStorageChangedExternally();
    composite.CallStorageChangedExternally();
    guarded.CallStorageChangedExternally();
    EXPECT_EQ(heardOuter, 3);
    // Three wrappers share this storage, yet raising the event on a wrapper reaches only that
    // wrapper's listeners and is not passed down.
    EXPECT_EQ(heardInner, 0);
}

// The value containers over one storage join its events as they are made, and saving threads make some.
TEST_F(KeyValueContract, AnyThreadMayJoinAndLeaveAStoragesEventsAndNoneIsLost) {
    EchoStorage storage;
    constexpr int Threads = 8;
    constexpr int Each = 200;
    std::atomic<int> heard = 0;
    // Sized beforehand to 8 * 200 = 1600 so that it never grows while the threads run. Thread t
    // writes only the slots from t * 200 up to t * 200 + 199, so no element is shared.
    std::vector<Subscription> subscriptions(Threads * Each);
    // Returns only when every thread is done, because the jthreads join as their vector is
    // destroyed. That is also what keeps the captured `step` alive for them. The thread number is
    // captured by value, since the loop goes on changing it.
    const auto onEveryThread = [&](auto step) {
        std::vector<std::jthread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < Each; ++i) step(subscriptions[t * Each + i], i);
            });
        }
    };
    // Even turns join one event and odd turns the other, so both are joined under contention.
    // Raising each once must then be heard 800 + 800 = 1600 times.
    onEveryThread([&](Subscription& subscription, int i) {
        subscription = i % 2 == 0 ? storage.StorageChangedExternally.Subscribe([&] { ++heard; })
                                  : storage.StorageMerged.Subscribe([&](IStorage&, IStorage&) { ++heard; });
    });
    storage.CallStorageChangedExternally();
    storage.CallStorageMerged(storage, storage);
    EXPECT_EQ(heard, Threads * Each);

    onEveryThread([](Subscription& subscription, int) { subscription.Dispose(); });
    storage.CallStorageChangedExternally();
    storage.CallStorageMerged(storage, storage);
    // The count stays as it was after both events were raised again, so no disposed subscription
    // was left joined.
    EXPECT_EQ(heard, Threads * Each);
}

TEST_F(KeyValueContract, PreferencesOutOfRangeTicksFailAndEveryKindTestIsTheKeysPresence) {
    StorageLocalPrefs prefs;
    // The extra digit makes the number ten times the largest tick count. It must fail rather than
    // be clamped or replaced by the default, and so must the negative number below.
    Preferences::SetString("far", std::to_string(DateTime::MaxValue.Ticks()) + "0");
    EXPECT_ANY_THROW(prefs.GetDateTime("far", DateTime()));
    Preferences::SetString("neg", "-1");
    EXPECT_ANY_THROW(prefs.GetDateTime("neg", DateTime()));

    prefs.SetInt("i", 4);
    // The preferences keep no kind beside the value, so a key set as an int answers yes for each
    // kind, and an absent key answers no for each.
    for (const StorageKind kind : {StorageKind::Int, StorageKind::Float, StorageKind::String,
                                   StorageKind::Bool, StorageKind::DateTime, StorageKind::Long}) {
        EXPECT_TRUE(prefs.Has("i", kind));
        EXPECT_FALSE(prefs.Has("absent", kind));
    }
    EXPECT_EQ(prefs.GetInt("i", 0), 4);
    EXPECT_EQ(prefs.GetLong("absent", 9), 9);
    EXPECT_EQ(prefs.GetDateTime("absent", DateTime(5)).Ticks(), 5);
    prefs.SetBool("b", false);
    EXPECT_EQ(Preferences::GetString("b"), "0");
    // Read with a default of true, so the false can only come from the stored "0".
    EXPECT_FALSE(prefs.GetBool("b", true));
}

}  // namespace
}  // namespace jigsaw::inline services::collector
