#include "engine/core/pools.hpp"

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using Pools = RuntimeTest;

struct Animal {
    virtual ~Animal() = default;
    int age = 0;
};
struct Cat : Animal {};
struct Dog : Animal {};

TEST_F(Pools, ListsComeBackLastFirstAndEmptyWithTheirStorage) {
    auto first = PoolList<int>::Spawn();
    auto second = PoolList<int>::Spawn();
    first->resize(10);
    second->resize(1000);
    PoolList<int>::Recycle(first);
    PoolList<int>::Recycle(second);
    EXPECT_EQ(first, nullptr);

    for (const std::size_t capacity : {1000, 10, 0}) {
        const auto list = PoolList<int>::Spawn();
        EXPECT_TRUE(list->empty());
        EXPECT_EQ(list->capacity(), capacity);
    }
    EXPECT_EQ(PoolList<int>::Internal().ToString(),
              "Allocated: 5, Deallocated: 2, Used: 2, cached: 0, new: 3");
}

TEST_F(Pools, AnObjectIsReusedAsItWasButNeverWhileSomebodyHoldsIt) {
    auto cat = PoolClass<Cat>::Spawn();
    cat->age = 3;
    PoolClass<Cat>::Recycle(std::as_const(cat));
    EXPECT_NE(PoolClass<Cat>::Spawn(), cat);

    PoolClass<Cat>::Recycle(std::as_const(cat));
    PoolClass<Cat>::Recycle(cat);
    const auto again = PoolClass<Cat>::Spawn();
    EXPECT_EQ(again->age, 3);
    EXPECT_NE(PoolClass<Cat>::Spawn(), again);
}

TEST_F(Pools, ClearingTheCachesSparesOnlyThoseThatAreKept) {
    PoolClass<Cat>::Internal().Prewarm(3);
    PoolClassMainThread<Cat>::Internal().Prewarm(3);

    PoolInternalBase::ClearCaches();

    EXPECT_EQ(PoolClass<Cat>::Internal().NewAllocatedCurrent(), 0);
    EXPECT_EQ(PoolClassMainThread<Cat>::Internal().NewAllocatedCurrent(), 3);
    EXPECT_EQ(PoolInternalBase::Totals().newAllocated, 6);
}

TEST_F(Pools, AnotherSubclassStaysOnTop) {
    std::shared_ptr<Animal> cat = PoolClassCustom<Animal>::Spawn<Cat>();
    cat->age = 3;
    PoolClassCustom<Animal>::Recycle(cat);

    EXPECT_EQ(PoolClassCustom<Animal>::Spawn<Dog>()->age, 0);
    EXPECT_EQ(PoolClassCustom<Animal>::Spawn<Cat>()->age, 3);
}

}  // namespace
}  // namespace jigsaw
