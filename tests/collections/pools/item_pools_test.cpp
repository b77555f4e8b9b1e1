/*
 * Checks pools that create items through a container and reuse them. The test items append a
 * letter to a shared string at each step of their life, so one string shows both which steps ran
 * and in what order. Pools are reached through container bindings, a factory or direct
 * construction, and the tests cover initial items, clearing with items in use, lookup by key or
 * type, and scene components.
 */
#include "collections/pools/item_pools.hpp"

#include <tuple>

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Collects the letters outside the items, so they stay readable after an item is destroyed.
struct Hooks {
    std::string calls;
};

// Letters: i for initialize, s for setup, r for reset, d for destroy and x for the destructor.
struct Coin : PoolableItemObject {
    explicit Coin(Hooks& hooks) : calls(hooks.calls) {}
    ~Coin() override { calls += 'x'; }

    void OnInitializeItem() override { calls += 'i'; }
    void OnSetupItem() override { calls += 's'; }
    void OnResetItem() override { calls += 'r'; }
    void OnDestroyItem() override { calls += 'd'; }

    std::string& calls;
};

struct GoldCoin : Coin {
    using Coin::Coin;
};

// A poolable item that is no Coin, used to hand a pool the wrong type.
struct Pebble : PoolableItemObject {};

struct PooledSpark : PoolableItemComponent {};
JIGSAW_TYPE(PooledSpark);

class ItemPools : public RuntimeTest {
protected:
    ItemPools() { container.BindInstance(hooks); }

    // Declared before the container and so destroyed after it: coins that go down with the
    // container still write here.
    Hooks hooks;
    Container container;
};

TEST_F(ItemPools, ReuseTheLastItemAndTellItEveryStep) {
    ExtensionsBind::BindObjectsPool<Coin, GoldCoin>(container, ObjectPoolData(ObjectType::Of<GoldCoin>(), 2));
    auto& pool = container.Resolve<IPool<Coin>>();

    Coin& coin = pool.Get();
    EXPECT_TRUE(dynamic_cast<GoldCoin*>(&coin));
    coin.Remove();
    EXPECT_EQ(&pool.Get(), &coin);
    pool.Clear();
    pool.Return(coin);

    // Two items made ahead (ii), a get (s), a return (r), the same item again (s), the idle one
    // dropped by the clear (dx), and the used one returned (r).
    EXPECT_EQ(hooks.calls, "iisrsdxr") << "a discarded item is gone at once";
    EXPECT_EQ(&pool.Get(), &coin) << "an item in use at a clear comes back into the pool";
}

TEST_F(ItemPools, AMemoryPoolMakesItsInitialItemsAndKeepsThoseInUseThroughAClear) {
    DiObjectsPoolFactory<Coin> factory(container);
    const auto pool = factory.Create(std::make_shared<const ObjectPoolData>(ObjectType::Of<Coin>(), 3));
    // Items made ahead count as inactive and toward the total.
    EXPECT_EQ(std::tuple(pool->CountTotal(), pool->CountActive(), pool->CountInactive()),
              std::tuple(3, 0, 3));
    EXPECT_EQ(hooks.calls, "iii");

    Coin& inUse = pool->Spawn();
    pool->Clear();
    // One spawn (s), then the two idle items go (dxdx). The one in use is untouched and can be
    // despawned afterwards.
    EXPECT_EQ(hooks.calls, "iiisdxdx");
    pool->Despawn(inUse);
    EXPECT_EQ(pool->CountInactive(), 1);

    Pebble pebble;
    // The untyped interface accepts any item, so the type is checked at run time. The unchanged
    // count below shows that nothing was stored.
    EXPECT_THROW(static_cast<IMemoryPool&>(*pool).Despawn(pebble), std::bad_cast);
    EXPECT_EQ(pool->CountInactive(), 1);
}

TEST_F(ItemPools, KeysAndTypesAreExactAndFixed) {
    ProviderPoolDataObject<std::string> twice;
    twice.Add("a", ObjectPoolData(ObjectType::Of<Coin>()));
    // The data accepts the repeated key; building the pool from it is what throws.
    twice.Add("a", ObjectPoolData(ObjectType::Of<Coin>()));
    using ByKey = PoolObjectsKey<std::string, Coin>;
    EXPECT_THAT(
        [&] { ByKey(container, twice); },
        ThrowsMessage<std::invalid_argument>(HasSubstr(R"(Duplicate key "a" in pool data of item type)")));

    ProviderPoolDataObject<std::string> sized;
    sized.Add("a", ObjectPoolData(ObjectType::Of<Coin>(), 2));
    sized.Add("b", ObjectPoolData(ObjectType::Of<Coin>()));
    ByKey byKey(container, sized);
    EXPECT_EQ(hooks.calls, "ii") << "only a's items are made ahead";
    byKey.Get("b");
    // "b" has no initial items, so its first get makes one and sets it up.
    EXPECT_EQ(hooks.calls, "iiis");
    EXPECT_THAT([&] { byKey.Get("c"); }, ThrowsMessage<std::out_of_range>(HasSubstr("with key 'c'")));
    // The key 3 is an int where the pool expects a string, and that mismatch throws.
    EXPECT_THROW(byKey.Return(3, byKey.Get("a")), std::bad_cast);
    byKey.Clear();
    // Clearing drops the keys themselves, so even "a" is unknown afterwards.
    EXPECT_THROW(byKey.Get("a"), std::out_of_range);

    PoolTypes<Coin> pool(container, ProviderPoolDataTypes({ObjectType::Of<GoldCoin>()}));
    GoldCoin& coin = *pool.Get<GoldCoin>();
    pool.Return(coin);
    EXPECT_EQ(pool.Get<GoldCoin>(), &coin);
    // The lookup is by exact type: a pool that holds GoldCoin does not answer for its base Coin.
    EXPECT_THAT([&] { pool.Get<Coin>(); }, ThrowsMessage<std::out_of_range>(HasSubstr("with type '")));

    pool.Clear();
    EXPECT_THROW(pool.Get<GoldCoin>(), std::out_of_range);
    // The coin was in use during the clear and so still exists. Removing it must work although its
    // pool has forgotten the type.
    EXPECT_NO_THROW(coin.Remove());
}

TEST_F(ItemPools, BoundTypesMakeNothingBeforeTheirFirstItem) {
    ExtensionsBind::BindPoolTypes<Coin>(container, {ObjectType::Of<Coin>(), ObjectType::Of<GoldCoin>()});
    auto& pool = container.Resolve<ITypePool<Coin>>();
    // Resolving the pool creates no items; the first get does, with one initialize and one setup.
    EXPECT_EQ(hooks.calls, "");
    EXPECT_TRUE(pool.Get<GoldCoin>());
    EXPECT_EQ(hooks.calls, "is");
}

TEST_F(ItemPools, ComponentWaitsSwitchedOffAndIsReplacedWhenDestroyed) {
    SceneObject& original = SceneObject::Create("spark");
    original.AddComponent<PooledSpark>();
    PoolComponent<PooledSpark> pool(container, ComponentPoolData(&original));

    const Handle spark = &pool.Get();
    // Moving the item elsewhere shows that a return puts it back under the pool's own parent.
    spark->Object().SetParent(&original);
    pool.Return(*spark);
    EXPECT_EQ(spark->Object().Parent()->Name(), "PooledSparkPool");
    EXPECT_FALSE(spark->Object().ActiveSelf());

    // Destroys the item while it waits in the pool. The next get must notice and supply a live,
    // active one.
    spark->Object().DestroyNow();
    Frames();
    EXPECT_TRUE(pool.Get().Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace jigsaw
