/*
 * Covers the register of levels, the identity of level models and the conditions on type and
 * visibility. Definitions are added to a service that builds models and announces each on the
 * event bus, and the tests compare what listeners hear with what the service then returns. The
 * visibility condition reads a clock that the test sets by hand.
 */
#include "levels/service_levels.hpp"

#include <gmock/gmock.h>

#include "app/time/provider_time.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

// An empty type adds no type component at all, which is how the tests get an untyped level.
std::shared_ptr<ConfigLevel> Definition(std::string id, std::string type = {}) {
    auto config = std::make_shared<ConfigLevel>(std::move(id));
    if (!type.empty()) config->AddComponent(ComponentConfigLevelType{.Type = std::move(type)});
    return config;
}

std::vector<std::string> Ids(std::span<const ModelLevel> levels) {
    std::vector<std::string> ids;
    for (const ModelLevel& level : levels) ids.push_back(level.id);
    return ids;
}

TEST(ServiceLevels, ARepeatedIdReplacesTheModelInItsFirstPlaceAndIsAnnouncedAgain) {
    FactoryModelLevel factory;
    EventBus bus;
    ServiceLevels levels(factory, bus);
    std::vector<std::string> announced;
    const Subscription subscription = bus.Register<EventLevelAdded>([&](const EventLevelAdded& added) {
        // A listener already finds the model that it is told of.
        EXPECT_EQ(levels.GetModelLevel(added.ModelLevel.id).ConfigLevel, added.ModelLevel.ConfigLevel);
        announced.push_back(added.ModelLevel.GetComponent<ComponentConfigLevelType>().Type);
    });

    levels.AddLevel(Definition("a", "regular"));
    levels.AddLevel(Definition("b", "regular"));
    // The second "a" takes over the place of the first, so the order stays a, b, but it is
    // announced like a new level.
    levels.AddLevel(Definition("a", "daily"));

    EXPECT_THAT(Ids(levels.GetModelsAll()), ElementsAre("a", "b"));
    EXPECT_THAT(announced, ElementsAre("regular", "regular", "daily"));
    EXPECT_TRUE(levels.GetModelLevel("a").IsOfType(KeyLevelType::Daily));
    EXPECT_TRUE(ConditionLevelType(KeyLevelType::Daily).IsSatisfiedBy(levels.GetModelsAll()[0]));

    // An unknown id gives an empty model without a definition, not a failure.
    const ModelLevel unknown = levels.GetModelLevel("c");
    EXPECT_TRUE(unknown.IsEmpty());
    EXPECT_EQ(unknown.ConfigLevel, nullptr);
    // A level without a type component does not satisfy the condition, and asking is no error.
    EXPECT_FALSE(ConditionLevelType(KeyLevelType::Daily).IsSatisfiedBy(ModelLevel(Definition("untyped"))));
}

TEST(ServiceLevels, ModelsAreEqualAndHashAlikeByIdAlone) {
    const ModelLevel regular(Definition("a", "regular"));
    const ModelLevel daily(Definition("a", "daily"));
    EXPECT_EQ(regular, daily);
    // Equal models have to hash alike, or hashed containers would hold one level twice.
    EXPECT_EQ(std::hash<ModelLevel>{}(regular), std::hash<ModelLevel>{}(daily));
    EXPECT_NE(regular, ModelLevel(Definition("b", "regular")));
}

// Time stands still until a test changes it, so the exact moment of a change can be tried.
struct Clock final : IProviderTime {
    DateTime GetTimeNow() const override { return now; }
    bool IsTimeSynced() const override { return true; }
    bool IsTimeMock() const override { return false; }
    DateTime now;
};

TEST(ServiceLevels, ALevelIsVisibleFromItsMomentOnAsTheClockReadsItAndAlwaysWithoutOne) {
    Clock clock;
    const ConditionLevelVisible visible(clock);
    auto dated = Definition("dated");
    // Compared as written: a date read as universal time is not moved to the local zone.
    dated->AddComponent(ComponentConfigLevelDateVisible{
        .DateTimeVisible = DateTime(2024, 6, 15, 12, 0, 0, DateTimeKind::Utc)});
    // Same digits as the visible date but of another kind. The level is visible at this very
    // second, so the bound is inclusive.
    clock.now = DateTime(2024, 6, 15, 12, 0, 0, DateTimeKind::Local);
    EXPECT_TRUE(visible.IsSatisfiedBy(ModelLevel(dated)));
    // 11:59:59 is one second early, so the level is still hidden.
    clock.now = clock.now.AddSeconds(-1);
    EXPECT_FALSE(visible.IsSatisfiedBy(ModelLevel(dated)));
    EXPECT_TRUE(visible.IsSatisfiedBy(ModelLevel(Definition("undated"))));
}

}  // namespace
}  // namespace jigsaw
