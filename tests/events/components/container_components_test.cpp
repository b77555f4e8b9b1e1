/*
 * Checks records that file components by type, holding shared pointers in one variant and plain
 * values in the other. Lookups go by the type a component was added under, while listings go by
 * its real type and follow the record as it changes. The pointer variant borrows its map from a
 * pool on the first addition and hands it back on Dispose, so a record may have no map at all. A
 * long random run finally compares the pointer variant with a plain list.
 */
#include "events/components/container_components.hpp"

#include <gmock/gmock.h>

#include <array>
#include <random>
#include <utility>

#include "engine/core/type_name.hpp"
#include "engine/reflect/fields.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

// The virtual destructor makes the parts polymorphic, which the dynamic casts and listings by real
// type rely on.
struct IPart {
    virtual ~IPart() = default;
};
struct Wheel : IPart {};
struct Door : IPart {};

// Without virtual functions the facts remain aggregates, which initializers such as .count = 3
// need.
struct IFact {};
struct FactCount : IFact {
    int count = 0;
    static void Describe(Fields<FactCount>& fields) { fields("count", &FactCount::count); }
};
struct FactFlag : IFact {};

JIGSAW_TYPE(FactCount);

using ComponentContainers = RuntimeTest;

TEST_F(ComponentContainers, FileByTheNamedTypeAndListByTheRealOne) {
    ContainerComponents<IPart> parts;
    parts.AddComponent<IPart>(std::make_shared<Wheel>());
    // Filed under IPart like the wheel before it, so it takes the wheel's place. Nothing is filed
    // under Door, yet the listing by real type finds this one.
    parts.AddComponent<IPart>(std::make_shared<Door>());
    // A null pointer still occupies its type: HasComponent is true although GetComponent gives
    // null.
    parts.AddComponent(std::shared_ptr<Wheel>());

    EXPECT_EQ(parts.GetComponent<Door>(), nullptr);
    EXPECT_EQ(parts.GetComponents<Door>().ToVector().size(), 1u);
    EXPECT_TRUE(parts.HasComponent<Wheel>());
    EXPECT_EQ(parts.GetComponent<Wheel>(), nullptr);

    std::shared_ptr<IPart> part = std::make_shared<Door>();
    // The lookup type comes from the variable's declared type, IPart, not from the Door it points
    // to.
    EXPECT_TRUE(parts.TryGetComponent(part));
    EXPECT_TRUE(std::dynamic_pointer_cast<Door>(part));
    std::shared_ptr<Wheel> wheel = std::make_shared<Wheel>();
    // A null component counts as not found, and the failed lookup clears the variable passed in.
    EXPECT_FALSE(parts.TryGetComponent(wheel));
    EXPECT_EQ(wheel, nullptr);
}

// A record's owner walks its parts and calls each, as a view model disposes its own: a part added as null is
// there for `HasComponent`, but no walk hands it out.
TEST_F(ComponentContainers, APartAddedAsNullIsPresentButNoWalkHandsItOut) {
    ContainerComponents<IPart> parts;
    parts.AddComponent(std::shared_ptr<Wheel>());
    const auto door = std::make_shared<Door>();
    parts.AddComponent(door);

    EXPECT_TRUE(parts.HasComponent<Wheel>());
    // The count includes the null wheel, unlike the walks below.
    EXPECT_EQ(parts.GetComponentsMap()->Count(), 2u);
    std::vector<std::string> called;
    for (const std::shared_ptr<IPart>& part : parts.GetComponents()) called.push_back(TypeNameOf(*part));
    EXPECT_THAT(called, testing::ElementsAre("Door"));
    EXPECT_THAT(parts.GetComponents<IPart>().ToVector(), testing::ElementsAre(door));
}

TEST_F(ComponentContainers, AListingFollowsItsRecordAndSurvivesChangesWhileWalked) {
    ContainerComponents<IPart> parts;
    // Taken while the record has no map; the listing reads the record anew on each walk, so it
    // sees the door added later.
    const auto doors = parts.GetComponents<Door>();
    EXPECT_TRUE(doors.IsEmpty());
    const auto first = std::make_shared<Door>();
    parts.AddComponent(first);
    parts.AddComponent(std::make_shared<Wheel>());
    EXPECT_THAT(doors.ToVector(), testing::ElementsAre(first));

    // The door is replaced while it is visited: the walk goes on to the new one and ends.
    const auto second = std::make_shared<Door>();
    std::vector<std::shared_ptr<IPart>> visited;
    for (const std::shared_ptr<IPart>& part : parts.GetComponents()) {
        visited.push_back(part);
        if (part == first) {
            // The walk goes by position. Removing the door moves the wheel from place 1 to place
            // 0, already passed, and the new door lands in place 1, so the walk visits it and not
            // the wheel.
            parts.RemoveComponent<Door>();
            parts.AddComponent(second);
        }
    }
    EXPECT_THAT(visited, testing::ElementsAre(first, second));
    EXPECT_THAT(doors.ToVector(), testing::ElementsAre(second));
}

TEST_F(ComponentContainers, TakeAMapWithTheFirstComponentAndHandItOnWhenDisposed) {
    const auto door = std::make_shared<Door>();
    const auto wheel = std::make_shared<Wheel>();
    ContainerComponents<IPart> source;
    source.AddComponent(door);
    source.AddComponent(wheel);

    ContainerComponents<IPart> parts;
    // None of these calls makes a map for a record without one, not even Replace from a filled
    // source.
    parts.RemoveComponent<Door>();
    parts.Clear();
    parts.Replace(source);
    EXPECT_EQ(parts.GetComponentsMap(), nullptr);
    EXPECT_TRUE(parts.GetComponents().IsEmpty());
    const auto handedBack = [] { return PoolComponentsMap::Internal().Counters().despawned; };
    // The pool's counter is compared with a starting value because earlier use of the pool may
    // have raised it already.
    const int before = handedBack();
    parts.Dispose();
    EXPECT_EQ(handedBack(), before) << "a record that never held a map hands nothing back";

    parts.AddComponent(wheel);
    const MapComponents* map = parts.GetComponentsMap();
    parts.Dispose();
    // The first Dispose let go of the map, so a second one must not hand the same map back again.
    parts.Dispose();
    EXPECT_EQ(handedBack(), before + 1);
    EXPECT_EQ(parts.GetComponentsMap(), nullptr);
    EXPECT_FALSE(parts.HasComponent<Wheel>());

    // The next record gets the same map, empty, and takes the other's components in their order.
    ContainerComponents<IPart> next;
    next.AddComponent(std::make_shared<Door>());
    EXPECT_EQ(next.GetComponentsMap(), map);
    // Replace drops the record's own door first: the result holds exactly the two components of
    // the source.
    next.Replace(source);
    EXPECT_THAT(next.GetComponents().ToVector(), testing::ElementsAre(door, wheel));
    EXPECT_EQ(next.GetComponent<Wheel>(), wheel);
}

TEST_F(ComponentContainers, ServeThroughTheirInterfacesAsThemselves) {
    ContainerComponents<IPart> record;
    IContainerComponents<IPart>& parts = record;
    const IContainerComponentsReadonly<IPart>& reading = record;
    // Starts non-null to show that a failed lookup resets it.
    std::shared_ptr<Door> found = std::make_shared<Door>();
    EXPECT_FALSE(reading.TryGetComponent(found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(parts.ComponentsMap(), nullptr);

    const auto door = std::make_shared<Door>();
    parts.AddComponent(door);
    EXPECT_EQ(reading.GetComponent<Door>(), door);
    // The interface and the record expose the same map, not a copy.
    EXPECT_EQ(parts.ComponentsMap(), record.GetComponentsMap());
    ContainerComponents<IPart> copy;
    copy.AddComponent(std::make_shared<Wheel>());
    // Accepts the source through its interface and discards the wheel already held.
    copy.Replace(parts);
    EXPECT_THAT(copy.GetComponents().ToVector(), testing::ElementsAre(door));
    parts.RemoveComponent<Door>();
    EXPECT_FALSE(reading.HasComponent<Door>());
    record.Dispose();

    ContainerComponentsStruct<IFact> facts;
    IContainerComponentsStruct<IFact>& values = facts;
    values.AddComponent(FactCount{.count = 3});
    EXPECT_EQ(facts.GetComponent<FactCount>().count, 3);
    values.Clear();
    EXPECT_FALSE(values.HasComponent<FactCount>());
    copy.Dispose();
}

TEST_F(ComponentContainers, ValuesAreCopiedAndKeepTheirPlace) {
    ContainerComponentsStruct<IFact> facts;
    EXPECT_FALSE(facts.TryGetComponent<FactCount>());
    facts.AddComponent(FactCount{.count = 1});
    facts.AddComponent(FactFlag{});

    // The copy is independent: it keeps the count 1 after the original's value becomes 2.
    const auto copy = facts;
    // Adding a type again overwrites its value in place, so FactCount still comes before FactFlag
    // in the text.
    facts.AddComponent(FactCount{.count = 2});

    EXPECT_EQ(copy.GetComponent<FactCount>().count, 1);
    EXPECT_EQ(facts.GetComponents().ToVector().size(), 2u);
    EXPECT_EQ(facts.ToString(), "FactCount: {\n  \"count\": 2\n}\nFactFlag: {}\n");
}

struct INumbered {
    virtual ~INumbered() = default;
    virtual int Number() const = 0;
    int value = 0;
};
// Each N makes a distinct type and thus a distinct key in the container, while Number tells which
// one a walked part is.
template <int N>
struct Numbered : INumbered {
    int Number() const override { return N; }
};

using Numbers = ContainerComponents<INumbered>;
// Function pointers let a number chosen at run time select operations whose component type is
// fixed at compile time.
struct NumberedOps {
    void (*add)(Numbers&, int value);
    void (*remove)(Numbers&);
    /// -1 when absent.
    int (*get)(const Numbers&);
};
template <int N>
NumberedOps OpsOf() {
    // The lambdas capture nothing, which is what lets them convert to plain function pointers.
    return {[](Numbers& numbers, int value) {
                auto part = std::make_shared<Numbered<N>>();
                part->value = value;
                numbers.AddComponent(part);
            },
            [](Numbers& numbers) { numbers.RemoveComponent<Numbered<N>>(); },
            [](const Numbers& numbers) {
                const auto part = numbers.GetComponent<Numbered<N>>();
                // Presence and value are asked separately, so a disagreement between them gives -1
                // and fails against an expected value.
                return numbers.HasComponent<Numbered<N>>() && part ? part->value : -1;
            }};
}
template <int... N>
auto AllOps(std::integer_sequence<int, N...>) {
    // Expands in order, so the entry at index n works on Numbered<n>.
    return std::array{OpsOf<N>()...};
}

// Enough types that the index grows, its probes run into each other, and removals leave holes to close.
TEST_F(ComponentContainers, AgreeWithAPlainListThroughAdditionsRemovalsAndClears) {
    const auto ops = AllOps(std::make_integer_sequence<int, 24>());
    std::vector<std::pair<int, int>> expected;  // number and value, in the order first added
    Numbers numbers;
    // The fixed seed gives the same run each time, so a failure can be repeated from its step
    // number.
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        const int number = static_cast<int>(random() % ops.size());
        const auto known = std::ranges::find(expected, number, &std::pair<int, int>::first);
        // Rolls below 55 add, those up to 97 remove, and the last two in a hundred clear.
        // Additions outweigh removals, so the record fills up between clears.
        if (const unsigned roll = random() % 100; roll < 55) {
            // The step serves as the value, so a stale component left from an earlier addition is
            // told apart from the current one.
            ops[number].add(numbers, step);
            if (known == expected.end())
                expected.emplace_back(number, step);
            else
                known->second = step;
        } else if (roll < 98) {
            ops[number].remove(numbers);
            if (known != expected.end()) expected.erase(known);
        } else {
            numbers.Clear();
            expected.clear();
        }

        // Looks up all 24 types after each step, so damage done to a neighbour by closing a hole
        // shows up at the step that caused it.
        for (int each = 0; each < static_cast<int>(ops.size()); ++each) {
            const auto found = std::ranges::find(expected, each, &std::pair<int, int>::first);
            ASSERT_EQ(ops[each].get(numbers), found == expected.end() ? -1 : found->second)
                << "type " << each << " at step " << step;
        }
        std::vector<std::pair<int, int>> walked;
        for (const auto& part : numbers.GetComponents()) walked.emplace_back(part->Number(), part->value);
        // Compares order as well as content, which the lookups above cannot do.
        ASSERT_EQ(walked, expected) << "at step " << step;
        const MapComponents* map = numbers.GetComponentsMap();
        // A record that has not yet received a component has no map, which counts as zero.
        ASSERT_EQ(map ? map->Count() : 0u, expected.size());
    }
    numbers.Dispose();
}

}  // namespace
}  // namespace jigsaw
