/*
 * Checks that a blueprint, a list of entities with their components, builds the same world each
 * time it is used, and that a default blueprint survives restarts of the application. The tests
 * fill blueprints in code or from YAML, hand them to the service, and compare the Level ids of the
 * world it builds. The later tests run against real storage, where the default comes from the
 * installer until a stored one takes its place.
 */
#include "ecs/world/blueprint_world.hpp"

#include <gmock/gmock.h>

#include "ecs/world/blueprint_world_default.hpp"
#include "engine/entity/world.hpp"
#include "engine/reflect/serialize.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

// Carries no data; it only makes an entity findable by type.
struct Marker {};
struct Level {
    static void Describe(Fields<Level>& fields) { fields("id", &Level::id); }
    int id = 0;
};
// Stored text names the containers of components, so each container type needs registering.
// Writing one that is not registered throws std::logic_error.
JIGSAW_TYPE(ContainerBlueprintComponent<Level>);
JIGSAW_TYPE(ContainerBlueprintComponent<Marker>);

// Builds into a fresh world and answers the ids in the order of its entities. Each entity built
// must have a Level, since it is read without asking first.
std::vector<int> LevelsBuiltBy(IServiceBlueprintWorld& service) {
    EcsWorld world;
    service.BuildWorld(world);
    world.Commit();
    std::vector<int> ids;
    for (const EcsEntity entity : world.Filter()) ids.push_back(entity.Get<Level>().id);
    return ids;
}

TEST(BlueprintWorld, BuildsInOrderAgainAndAgainWithTheLastValueOfAType) {
    // Without a provider of a default there is nothing to fall back on, so building before a
    // blueprint is set throws.
    ServiceBlueprintWorld service(nullptr);
    EXPECT_THROW(LevelsBuiltBy(service), std::logic_error);

    const auto blueprint = std::make_shared<ContainerBlueprintWorld>(
        FromYaml<ContainerBlueprintWorld>("- {type: ContainerBlueprintEntity, components: [{type: "
                                          "ContainerBlueprintComponent<Level>, component: "
                                          "{id: 1}}]}"));
    service.SetupContainerBlueprintWorld(blueprint);
    EXPECT_EQ(blueprint->FindEntityWith<Marker>(), nullptr);
    // Both levels are kept in the entity. GetComponent answers the first, 2, while building
    // applies them in order, so 3 is what the built entity ends up with.
    blueprint->AddEntity().SetComponent<Marker>().SetComponent(Level{2}).SetComponent(Level{3});

    EXPECT_EQ(blueprint->FindEntityWith<Marker>()->GetComponent<Level>().id, 2);
    EXPECT_THAT(LevelsBuiltBy(service), testing::ElementsAre(1, 3));
    // Building does not use the blueprint up.
    EXPECT_THAT(LevelsBuiltBy(service), testing::ElementsAre(1, 3));

    // A blueprint kept as an asset of its own builds the same way.
    service.SetupContainerBlueprintWorld(
        std::make_shared<ContainerBlueprintWorldAsset>(FromYaml<ContainerBlueprintWorldAsset>(
            "_entities: [{type: ContainerBlueprintEntityAsset, _containers: [{type: "
            "ContainerBlueprintComponent<Level>, component: {id: 7}}]}, {type: ContainerBlueprintEntity, "
            "components: [{type: ContainerBlueprintComponent<Level>, component: {id: 8}}]}]")));
    EXPECT_THAT(LevelsBuiltBy(service), testing::ElementsAre(7, 8));
    EXPECT_EQ(service.GetOreCreateBlueprintWorld()->GetEntities().size(), 2u);
}

TEST(BlueprintWorld, ACopyHasEntitiesOfItsOwnOverTheSameValues) {
    ContainerBlueprintWorld source;
    source.AddEntity().SetComponent(Level{1});
    ContainerBlueprintWorld copy(source);
    copy.AddEntity().SetComponent(Level{2});
    EXPECT_EQ(source.GetEntities().size(), 1u);

    // The copy has its own list of entities, but the component containers behind them are shared,
    // so a value set through the copy shows in the source too.
    auto& shared =
        dynamic_cast<ContainerBlueprintComponent<Level>&>(*copy.GetEntities()[0]->GetComponents()[0]);
    shared.SetComponent(Level{5});
    EXPECT_EQ(source.GetEntities()[0]->GetComponent<Level>().id, 5);
}

class BlueprintWorldDefault : public StorageTest {
protected:
    // Starts the application with a default of one entity. The id matters only as long as no
    // default is stored.
    void StartWithDefault(int levelId) {
        Start([levelId](Container& container) {
            ContainerBlueprintWorld world;
            world.AddEntity().SetComponent(Level{levelId});
            DiExtensions::BindProviderBlueprintWorldDefault(container, world);
            container.Bind<ServiceBlueprintWorld>().As<IServiceBlueprintWorld>();
        });
    }
};

TEST_F(BlueprintWorldDefault, IsStoredOnFirstUseAndOutlivesARestartAndANewDefault) {
    StartWithDefault(1);
    EXPECT_THAT(LevelsBuiltBy(Resolve<IServiceBlueprintWorld>()), testing::ElementsAre(1));
    ContainerBlueprintWorld changed;
    changed.AddEntity().SetComponent(Level{2});
    changed.AddEntity().SetComponent<Marker>().SetComponent(Level{3});
    // Replaces the stored default. The second entity has two components, so both container types
    // have to survive the way through storage.
    Resolve<IProviderBlueprintWorldDefault>().SetWorldDefault(changed);
    Quit();

    // The installer now offers 9, but the stored default wins, so 9 never shows up in a built
    // world.
    StartWithDefault(9);
    EXPECT_THAT(LevelsBuiltBy(Resolve<IServiceBlueprintWorld>()), testing::ElementsAre(2, 3));
    Quit();

    StartWithDefault(9);
    // Reads the storage directly, without the service, to show under which key the default is kept
    // and that both entities are in it.
    const auto stored = Resolve<IStorage<StateBlueprintWorldDefault>>().Get("BlueprintWorldDefault");
    EXPECT_EQ(stored.world.GetEntities().size(), 2u);
    EXPECT_EQ(stored.world.GetEntities().at(0)->GetComponent<Level>().id, 2);
}

TEST_F(BlueprintWorldDefault, ACopyOfTheDefaultBecomesTheBlueprintAndAnUnregisteredTypeIsNotSaved) {
    StartWithDefault(4);
    auto& service = Resolve<IServiceBlueprintWorld>();
    const auto added = std::make_shared<ContainerBlueprintEntity>();
    added->SetComponent(Level{5});
    // No blueprint was set, so the service makes one from the default, and the entity is added to
    // that. The default itself keeps its single entity.
    service.GetOreCreateBlueprintWorld()->AddEntity(added);
    EXPECT_THAT(LevelsBuiltBy(service), testing::ElementsAre(4, 5));
    EXPECT_EQ(Resolve<IProviderBlueprintWorldDefault>().GetWorldDefault().GetEntities().size(), 1u);

    // Building such a blueprint is not the question here; only writing it needs the name of the
    // type.
    struct Unregistered {};
    ContainerBlueprintWorld world;
    world.AddEntity().SetComponent<Unregistered>();
    EXPECT_THROW(ToJson(StateBlueprintWorldDefault{world}), std::logic_error);
    // Level is the component, not the registered container around it, so the name is unknown when
    // reading.
    EXPECT_THROW(FromJson<StateBlueprintWorldDefault>(R"({"world": [[{"type": "Level"}]]})"), JsonError);
}

}  // namespace
}  // namespace jigsaw
