/*
 * Checks the entity world: when changes reach filters, how handles behave after their entity or
 * world is gone, and how requests and events travel. A test adds systems as closures and drives
 * frames with Tick, which updates the world and then runs its cleanup. Results are read back
 * through Values, which turns filters and message queues alike into plain numbers. Entity handles
 * and filters are often kept past the change under test, since stale ones have to stay harmless.
 */
#include "engine/entity/world.hpp"

#include <gmock/gmock.h>

#include <numeric>

#include "engine/core/errors.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Number {
    int value = 0;
};
struct Name {
    std::string text;
};
struct Tag {};

// Lets a test write a system as closures. awake and dispose do nothing until replaced, but update
// has no default and must be set, because calling an empty std::function throws.
class Script final : public IEcsSystem {
public:
    std::function<void()> awake = [] {};
    std::function<void()> update;
    std::function<void()> dispose = [] {};

    void OnAwake() override { awake(); }
    void OnUpdate(float) override { update(); }
    void Dispose() override { dispose(); }
};

template <class Range>
std::vector<int> Values(Range&& range) {
    std::vector<int> values;
    for (const auto& item : range) {
        // Chosen at compile time: messages carry the value themselves, while entities from a
        // filter are asked for their Number and so must have one.
        if constexpr (requires { item.value; }) {
            values.push_back(item.value);
        } else {
            values.push_back(item.template Get<Number>().value);
        }
    }
    return values;
}

class World : public testing::Test {
protected:
    // The world shares ownership of the system, so the returned reference outlives the local
    // pointer. Callers use it to set awake or dispose before the first update.
    Script& AddSystem(std::function<void()> update) {
        const auto system = std::make_shared<Script>();
        system->update = std::move(update);
        world->Systems().AddSystem(system);
        return *system;
    }

    void Tick() {
        world->Update(0);
        world->CleanupUpdate();
    }

    // Declared before the world and so destroyed after it, which lets systems write here to the
    // end.
    std::vector<std::string> journal;
    std::shared_ptr<EcsWorld> world = std::make_shared<EcsWorld>();
};

TEST_F(World, FiltersShowAChangeWhenItsSystemReturns) {
    const EcsEntity one = world->CreateEntity(Number{1});
    world->CreateEntity(Number{2}, Tag{});
    const EcsFilter plain = world->Filter().With<Number>().Without<Tag>();
    const EcsFilter unnamed = world->Filter().Without<Name>();
    AddSystem([&] {
        one.Set<Tag>();
        world->CreateEntity(Number{3});
        EXPECT_TRUE(one.Has<Tag>());
        // The entity has its Tag at once, but filters keep showing the state from before this
        // system ran, even a filter made just now.
        EXPECT_THAT(Values(plain), ElementsAre(1));
        EXPECT_THAT(Values(unnamed), ElementsAre(1, 2));
        EXPECT_THAT(Values(world->Filter().With<Tag>()), ElementsAre(2));
    });
    AddSystem([&] {
        // The changes of the first system are visible here: 1 left the filter with its new Tag,
        // and 3 came in.
        EXPECT_THAT(Values(plain), ElementsAre(3));
        EXPECT_THAT(Values(unnamed), ElementsAre(1, 2, 3));
        world->RemoveAll<Tag>();
    });
    Tick();
    EXPECT_THAT(Values(plain), ElementsAre(1, 2, 3));
}

TEST_F(World, ReusedSlotRevivesNothingAndKeepsTheOrderOfCreation) {
    const EcsFilter numbers = world->Filter().With<Number>();
    const EcsEntity old = world->CreateEntity(Number{1}, Tag{});
    world->CreateEntity(Number{2});
    Tick();
    EXPECT_EQ(numbers.First(), old);
    old.Destroy();
    // A destroyed entity disappears at once, without waiting for the next tick.
    EXPECT_THAT(Values(numbers), ElementsAre(2));
    Tick();
    const EcsEntity young = world->CreateEntity(Number{3});
    Tick();

    // Order follows creation: were the new entity listed by the slot it took over, 3 would come
    // before 2.
    EXPECT_THAT(Values(numbers), ElementsAre(2, 3));
    EXPECT_FALSE(young.Has<Tag>());
    // A stale handle answers these questions with false. Reading or setting a component through it
    // throws instead, as the next two lines show.
    EXPECT_FALSE(old || old.Has<Number>() || old.Remove<Number>() || old == young);
    EXPECT_THROW(old.Get<Number>(), std::out_of_range);
    EXPECT_THROW(old.Set<Tag>(), std::out_of_range);
}

// Has its own suite name because GoogleTest does not allow TEST and TEST_F to share one.
TEST(WorldEnd, EntityOfAnEndedWorldFindsNothingInTheWorldThatFollowsIt) {
    auto first = std::make_unique<EcsWorld>();
    const EcsEntity old = first->CreateEntity(Number{1});
    const EcsEntity copy = old;
    first->Dispose();
    EXPECT_FALSE(old);
    first.reset();

    // Its successor takes the freed place and numbers its entities from the start again.
    EcsWorld second;
    const EcsEntity young = second.CreateEntity(Number{2});
    EXPECT_FALSE(old || old.Has<Number>());
    EXPECT_THROW(old.World(), NullError);
    EXPECT_EQ(old, copy);
    EXPECT_NE(old, young);
    EXPECT_EQ(young.Get<Number>().value, 2);
    EXPECT_EQ(&young.World(), &second);
}

TEST_F(World, ComponentStaysPutWhileOtherEntitiesComeAndGo) {
    const EcsEntity first = world->CreateEntity(Name{"first"});
    const EcsEntity entity = world->CreateEntity(Name{"a text too long to be stored inline"});
    // The reference must survive both the gap left by the first entity and the growth below, where
    // it is also the source of each new copy.
    const Name& name = entity.Get<Name>();
    first.Destroy();
    for (int i = 0; i < 500; ++i) world->CreateEntity(name);
    Tick();
    EXPECT_EQ(&name, &entity.Get<Name>());
    // 500 copies and the entity itself; the first one is gone.
    EXPECT_EQ(world->Filter().With<Name>().Count(), 501);
}

TEST_F(World, RequestsWaitInOrderUntilConsumed) {
    for (int i = 1; i <= 4; ++i) world->Publish(Number{i});
    Tick();
    // Breaking at 2 still consumes it, since it had been handed out, so 3 and 4 remain.
    for (const Number& request : world->Consume<Number>()) {
        if (request.value == 2) break;
    }
    // Requests published inside the loop wait for the next Consume. If the loop saw them, 30 would
    // lead to 300 and it would not end.
    for (const Number& request : world->Consume<Number>()) world->Publish(Number{request.value * 10});
    EXPECT_THAT(Values(world->Consume<Number>()), ElementsAre(30, 40));
    EXPECT_THAT(Values(world->Consume<Number>()), IsEmpty());
}

TEST_F(World, LongQueueKeepsItsOrderThroughBreaksAndRepublishing) {
    for (int i = 1; i <= 100; ++i) world->Publish(Number{i});
    std::vector<int> taken;
    for (const Number& request : world->Consume<Number>()) {
        taken.push_back(request.value);
        if (request.value == 70) break;
    }
    // These queue up behind 71 to 100, which the break left waiting.
    for (int i = 101; i <= 110; ++i) world->Publish(Number{i});
    for (const Number& request : world->Consume<Number>()) {
        taken.push_back(request.value);
        if (request.value % 10 == 0) world->Publish(Number{-request.value});
    }
    std::vector<int> expected(110);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(taken, expected);
    // Published during the second loop at 80, 90, 100 and 110, and not seen by it.
    EXPECT_THAT(Values(world->Consume<Number>()), ElementsAre(-80, -90, -100, -110));
    EXPECT_TRUE(world->Requests<Number>().IsEmpty());
}

TEST_F(World, RemoveAllEmptiesEveryPageAndLeavesTheStoreReusable) {
    std::vector<EcsEntity> entities;
    for (int i = 0; i < 150; ++i) entities.push_back(world->CreateEntity(Tag{}, Name{std::to_string(i)}));
    const EcsFilter tagged = world->Filter().With<Tag>();
    const EcsFilter named = world->Filter().With<Name>();
    Tick();
    // The second round starts from a sparsely filled store, 40 tags and one name, instead of a
    // full one.
    for (int round = 0; round < 2; ++round) {
        world->RemoveAll<Tag>();
        world->RemoveAll<Name>();
        EXPECT_FALSE(entities[0].Has<Tag>() || entities[149].Has<Name>());
        world->Commit();
        EXPECT_TRUE(tagged.IsEmpty());
        EXPECT_TRUE(named.IsEmpty());
        // What is added again is removed again by the next call.
        for (int i = 60; i < 140; i += 2) entities[i].Set<Tag>();
        entities[65].Set(Name{"again"});
        world->Commit();
        // Even indices from 60 to 138 make 40. Entity 65 has the name but no tag, so the two
        // stores differ.
        EXPECT_EQ(tagged.Count(), 40);
        EXPECT_EQ(named.Count(), 1);
    }
}

TEST_F(World, EventIsScheduledInItsFrameAndPublishedInTheNextOnly) {
    world->Raise(Number{1});
    // The loop must not reach the event it raises, or each would raise another.
    for (const Number& event : world->Scheduled<Number>()) world->Raise(Number{event.value + 1});
    EXPECT_THAT(Values(world->Scheduled<Number>()), ElementsAre(1, 2));
    EXPECT_TRUE(world->Published<Number>().IsEmpty());
    Tick();
    EXPECT_TRUE(world->Scheduled<Number>().IsEmpty());
    EXPECT_THAT(Values(world->Published<Number>()), ElementsAre(1, 2));
    Tick();
    EXPECT_TRUE(world->Published<Number>().IsEmpty());
}

TEST_F(World, FailedUpdateKeepsItsChangesAndAwakensNobodyTwice) {
    // awake is replaced after the system is added, which is in time because it first runs in the
    // next Tick.
    AddSystem([&] { journal.push_back("update"); }).awake = [&] {
        world->CreateEntity(Tag{});
        throw std::runtime_error("broken");
    };
    // The exception leaves Tick before its cleanup, so the next Tick has to carry on from a
    // half-finished frame.
    EXPECT_THROW(Tick(), std::runtime_error);
    Tick();
    EXPECT_THAT(journal, ElementsAre("update"));
    // One entity shows both that the change made before the throw was kept and that awake did not
    // run again, which would have made a second.
    EXPECT_EQ(world->Filter().With<Tag>().Count(), 1);
}

TEST_F(World, SystemMayDestroyItsOwnWorld) {
    const EcsEntity entity = world->CreateEntity(Name{"one"});
    world->CreateEntity(Name{"two"});
    const EcsFilter named = world->Filter().With<Name>();
    AddSystem([&] {
        for (const EcsEntity each : named) {
            // Gives up the fixture's pointer while the world is still running this system. The
            // check skips this on the second entity, when the pointer is already null.
            if (world) std::exchange(world, nullptr)->Dispose();
            // Both names can still be read after Dispose, so the entities have to last until the
            // running update is over.
            journal.push_back(each.Get<Name>().text);
        }
    });
    // This system gets no update once the world has ended, but it is still disposed, and its
    // dispose can read components.
    AddSystem([&] { journal.push_back("too late"); }).dispose = [&] {
        journal.push_back("dispose " + entity.Get<Name>().text);
    };
    // Update is called directly because Tick would go on to use the pointer, which is null by
    // then.
    world->Update(0);

    EXPECT_THAT(journal, ElementsAre("one", "two", "dispose one"));
    EXPECT_FALSE(entity);
    EXPECT_TRUE(named.IsEmpty());
}

}  // namespace
}  // namespace jigsaw
