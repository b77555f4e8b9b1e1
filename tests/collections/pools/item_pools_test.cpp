#include "collections/pools/item_pools.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Hooks {
    std::string calls;
};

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

struct PooledSpark : PoolableItemComponent {};
JIGSAW_TYPE(PooledSpark);

class ItemPools : public RuntimeTest {
protected:
    ItemPools() { container.BindInstance(hooks); }

    Hooks hooks;
    Container container;
};

TEST_F(ItemPools, ReuseTheLastItemAndTellItEveryStep) {
    BindPool<Pool<Coin>>(container, ObjectPoolData<GoldCoin>(2));
    auto& pool = container.Resolve<Pool<Coin>>();

    Coin& coin = pool.Get();
    coin.Remove();
    EXPECT_EQ(&pool.Get(), &coin);
    pool.Clear();
    pool.Return(coin);

    EXPECT_EQ(hooks.calls, "iisrsdxr") << "a discarded item is gone at once";
}

TEST_F(ItemPools, KeysAndTypesAreExactAndFixed) {
    using ByKey = KeyPool<std::string, Coin>;
    EXPECT_THAT([&] { ByKey(container, {{"a", ObjectPoolData<Coin>()}, {"a", ObjectPoolData<Coin>()}}); },
                ThrowsMessage<std::invalid_argument>(HasSubstr(R"(Duplicate key "a")")));
    EXPECT_THROW(ByKey(container, {{"a", PoolData()}}), std::invalid_argument);

    TypePool<Coin> pool(container, {ObjectPoolData<GoldCoin>()});
    GoldCoin& coin = pool.Get<GoldCoin>();
    pool.Return(coin);
    EXPECT_EQ(&pool.Get<GoldCoin>(), &coin);
    EXPECT_THROW(pool.Get<Coin>(), std::out_of_range);

    pool.Clear();
    EXPECT_THROW(pool.Get<GoldCoin>(), std::out_of_range);
    EXPECT_NO_THROW(coin.Remove());
}

TEST_F(ItemPools, ComponentWaitsSwitchedOffAndIsReplacedWhenDestroyed) {
    SceneObject& original = SceneObject::Create("spark");
    Pool<PooledSpark> pool(container, ComponentPoolData(original.AddComponent<PooledSpark>()));

    const Handle spark = &pool.Get();
    spark->Object().SetParent(&original);
    pool.Return(*spark);
    EXPECT_EQ(spark->Object().Parent()->Name(), "PooledSparkPool");
    EXPECT_FALSE(spark->Object().ActiveSelf());

    spark->Object().DestroyNow();
    Frames();
    EXPECT_TRUE(pool.Get().Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace jigsaw
