/*
 * Checks object pools that hand out cached objects last in, first out and count what passes
 * through them. Spawning takes from the cache or makes a new object, and recycling puts one back.
 * The pool kinds differ in whether they clear what returns, survive a general clearing, accept
 * null or allow other subclasses. The counters are compared as text, so the tests rely on their
 * starting from zero.
 */
#include "engine/core/pools.hpp"

#include <typeinfo>

#include "engine/core/errors.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using Pools = RuntimeTest;

struct Animal {
    virtual ~Animal() = default;
    // Marks an object in the tests: a fresh one has 0, a reused one keeps the 3 it was given.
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
    // Recycling through a plain variable also empties it, so the caller can't go on using a list
    // that is back in the pool.
    EXPECT_EQ(first, nullptr);

    // The larger list was returned last and comes back first. The third request finds an empty
    // cache and gets a new list without storage.
    for (const std::size_t capacity : {1000, 10, 0}) {
        const auto list = PoolList<int>::Spawn();
        EXPECT_TRUE(list->empty());
        EXPECT_EQ(list->capacity(), capacity);
    }
    // "Used" counts the spawns served from the cache: five requests less three new lists is two.
    EXPECT_EQ(PoolList<int>::Internal().ToString(),
              "Allocated: 5, Deallocated: 2, Used: 2, cached: 0, new: 3");
}

TEST_F(Pools, AnObjectIsReusedAsItWasButNeverWhileSomebodyHoldsIt) {
    auto cat = PoolClass<Cat>::Spawn();
    cat->age = 3;
    // A const pointer can't be emptied, so the caller still holds the cat and the pool must not
    // hand it out.
    PoolClass<Cat>::Recycle(std::as_const(cat));
    EXPECT_NE(PoolClass<Cat>::Spawn(), cat);

    PoolClass<Cat>::Recycle(std::as_const(cat));
    // The same cat has now been returned twice. Once it is spawned and held, a second entry for it
    // must not be given to anyone else.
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
    EXPECT_EQ(PoolClassMainThread<Cat>::Internal().ToString(),
              "Allocated: 0, Deallocated: 0, Used: 0, cached: 3, new: 3");
    EXPECT_EQ(PoolInternalBase::Totals().newAllocated, 3);
    EXPECT_EQ(PoolInternalBaseNoStackPool::Totals().newAllocated, 3) << "each class keeps its own sums";
}

TEST_F(Pools, ClearingTheKeptPoolsTakesTheirStepsAway) {
    auto held = PoolClassMainThread<Cat>::Spawn();
    held->age = 3;
    PoolClassMainThread<Cat>::Internal().Prewarm(2);
    PoolClass<Cat>::Internal().Prewarm(2);

    PoolInternalBaseNoStackPool::Clear();

    // Clearing this family of pools removes the means of making objects along with the cached
    // ones, so a miss gives null.
    EXPECT_EQ(PoolClassMainThread<Cat>::Spawn(), nullptr) << "nothing cached and nothing to make one with";
    EXPECT_EQ(PoolClass<Cat>::Internal().ToString(),
              "Allocated: 0, Deallocated: 0, Used: 0, cached: 2, new: 2");
    PoolClassMainThread<Cat>::Recycle(held);
    EXPECT_EQ(PoolClassMainThread<Cat>::Spawn()->age, 3) << "it still caches what comes back";
    // The new count is 4: one first spawn, two prewarmed and the spawn that gave null, which is
    // counted although nothing was made.
    EXPECT_EQ(PoolClassMainThread<Cat>::Internal().ToString(),
              "Allocated: 3, Deallocated: 1, Used: 1, cached: 0, new: 4");
}

TEST_F(Pools, NullIsCountedAndCachedWhereNothingClearsItAndRefusedWhereSomethingDoes) {
    auto cat = PoolClass<Cat>::Spawn();
    cat->age = 3;
    PoolClass<Cat>::Recycle(cat);
    PoolClass<Cat>::Recycle(std::shared_ptr<Cat>());

    // The null is taken off the stack by this miss, which is why the next spawn reaches the old
    // cat beneath it.
    EXPECT_EQ(PoolClass<Cat>::Spawn()->age, 0) << "a null on top is a miss";
    EXPECT_EQ(PoolClass<Cat>::Spawn()->age, 3);
    EXPECT_EQ(PoolClass<Cat>::Internal().ToString(),
              "Allocated: 3, Deallocated: 2, Used: 1, cached: 0, new: 2");

    EXPECT_THROW(PoolList<int>::Recycle(std::shared_ptr<std::vector<int>>()), NullError);
    // The return is counted before the null is refused, so the count stays at 1 after the throw.
    EXPECT_EQ(PoolList<int>::Internal().ToString(),
              "Allocated: 0, Deallocated: 1, Used: 0, cached: 0, new: 0");
}

TEST_F(Pools, AnotherSubclassStaysOnTop) {
    std::shared_ptr<Animal> cat = PoolClassCustom<Animal>::Spawn<Cat>();
    EXPECT_EQ(PoolClassCustom<Animal>::Internal().ToString(),
              "Allocated: 1, Deallocated: 0, Used: 0, cached: 0, new: 1")
        << "a miss hands nothing back";
    cat->age = 3;
    PoolClassCustom<Animal>::Recycle(cat);

    // A cat on top does not suit a request for a dog, so a new dog is made and the cat stays
    // cached for the next request.
    EXPECT_EQ(PoolClassCustom<Animal>::Spawn<Dog>()->age, 0);
    EXPECT_EQ(PoolClassCustom<Animal>::Spawn<Cat>()->age, 3);
}

TEST_F(Pools, AnInterfacePoolRefusesAnotherType) {
    EXPECT_EQ(PoolClassInterface<Animal>::Spawn<Cat>()->age, 0);
    std::shared_ptr<Animal> cat = std::make_shared<Cat>();
    cat->age = 3;
    PoolClassInterface<Animal>::Recycle(cat);
    EXPECT_EQ(PoolClassInterface<Animal>::Spawn<Cat>()->age, 3);

    PoolClassInterface<Animal>::Recycle(std::shared_ptr<Animal>(std::make_shared<Cat>()));
    // Here a cached object of the wrong type is an error, where the custom pool above would have
    // made a new one.
    EXPECT_THROW(PoolClassInterface<Animal>::Spawn<Dog>(), std::bad_cast);
}

}  // namespace
}  // namespace jigsaw
