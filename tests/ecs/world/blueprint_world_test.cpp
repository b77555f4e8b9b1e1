#include "ecs/world/blueprint_world.hpp"

#include <gmock/gmock.h>

#include "engine/entity/world.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw {
namespace {

struct Marker {};
struct Level {
    static void Describe(Fields<Level>& fields) { fields("id", &Level::id); }
    int id = 0;
};
JIGSAW_TYPE(ContainerBlueprintComponent<Level>);

std::vector<int> LevelsBuiltBy(IServiceBlueprintWorld& service) {
    EcsWorld world;
    service.BuildWorld(world);
    world.Commit();
    std::vector<int> ids;
    for (const EcsEntity entity : world.Filter()) ids.push_back(entity.Get<Level>().id);
    return ids;
}

TEST(BlueprintWorld, BuildsInOrderAgainAndAgainWithTheLastValueOfAType) {
    ServiceBlueprintWorld service(nullptr);
    EXPECT_THROW(LevelsBuiltBy(service), std::logic_error);

    const auto blueprint = std::make_shared<ContainerBlueprintWorld>(FromYaml<ContainerBlueprintWorld>(
        "- [{type: ContainerBlueprintComponent<Level>, component: {id: 1}}]"));
    service.SetupContainerBlueprintWorld(blueprint);
    EXPECT_EQ(blueprint->FindEntityWith<Marker>(), nullptr);
    blueprint->AddEntity().SetComponent<Marker>().SetComponent(Level{2}).SetComponent(Level{3});

    EXPECT_EQ(blueprint->FindEntityWith<Marker>()->GetComponent<Level>().id, 2);
    EXPECT_THAT(LevelsBuiltBy(service), testing::ElementsAre(1, 3));
    EXPECT_THAT(LevelsBuiltBy(service), testing::ElementsAre(1, 3));
}

}  // namespace
}  // namespace jigsaw
