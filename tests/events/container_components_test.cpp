/*
 * Checks two containers that file components by type, one for shared pointers and one for values.
 * Components go in through AddComponent under the type named there, and come back one at a time by
 * that type or as a listing by their real type.
 */
#include "events/components/container_components.hpp"

#include <gmock/gmock.h>

#include "engine/reflect/fields.hpp"

namespace jigsaw {
namespace {

struct IPart {
    virtual ~IPart() = default;
};
struct Wheel : IPart {};
struct Door : IPart {};

struct IFact {};
struct FactCount : IFact {
    int count = 0;
    static void Describe(Fields<FactCount>& fields) { fields("count", &FactCount::count); }
};
struct FactFlag : IFact {};

JIGSAW_TYPE(FactCount);

TEST(ComponentContainers, FileByTheNamedTypeAndListByTheRealOne) {
    ContainerComponents<IPart> parts;
    // Both are filed under IPart, so the door takes the wheel's place.
    parts.AddComponent<IPart>(std::make_shared<Wheel>());
    parts.AddComponent<IPart>(std::make_shared<Door>());
    // An empty pointer still makes a record for Wheel: HasComponent answers true while
    // GetComponent gives null.
    parts.AddComponent(std::shared_ptr<Wheel>());

    EXPECT_EQ(parts.GetComponent<Door>(), nullptr);
    EXPECT_EQ(parts.GetComponents<Door>().ToVector().size(), 1u);
    EXPECT_TRUE(parts.HasComponent<Wheel>());
    EXPECT_EQ(parts.GetComponent<Wheel>(), nullptr);

    std::shared_ptr<IPart> part = std::make_shared<Door>();
    EXPECT_TRUE(parts.TryGetComponent(part));
    EXPECT_TRUE(std::dynamic_pointer_cast<Door>(part));
    // Starts out set, so the null afterwards shows that a failed lookup clears its argument.
    std::shared_ptr<Wheel> wheel = std::make_shared<Wheel>();
    EXPECT_FALSE(parts.TryGetComponent(wheel));
    EXPECT_EQ(wheel, nullptr);
}

TEST(ComponentContainers, AListingFollowsItsRecordAndSurvivesChangesWhileWalked) {
    ContainerComponents<IPart> parts;
    // Taken from an empty container, this listing later shows the door, because it reads the
    // records when walked.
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
            parts.RemoveComponent<Door>();
            parts.AddComponent(second);
        }
    }
    EXPECT_THAT(visited, testing::ElementsAre(first, second));
    EXPECT_THAT(doors.ToVector(), testing::ElementsAre(second));
}

TEST(ComponentContainers, ValuesAreCopiedAndKeepTheirPlace) {
    ContainerComponentsStruct<IFact> facts;
    EXPECT_FALSE(facts.TryGetComponent<FactCount>());
    facts.AddComponent(FactCount{.count = 1});
    facts.AddComponent(FactFlag{});

    const auto copy = facts;
    // Replaces the value where it stands, so the count stays at 2 and FactCount is still printed
    // before FactFlag. The copy keeps its 1.
    facts.AddComponent(FactCount{.count = 2});

    EXPECT_EQ(copy.GetComponent<FactCount>().count, 1);
    EXPECT_EQ(facts.GetComponents().ToVector().size(), 2u);
    EXPECT_EQ(facts.ToString(), "FactCount: {\n  \"count\": 2\n}\nFactFlag: {}\n");
}

}  // namespace
}  // namespace jigsaw
