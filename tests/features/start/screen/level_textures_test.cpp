/*
 * Tests how the start screen's texture systems put a level's picture on an image, swap it for a
 * better one, let go of it, and ask for a loading indicator or an unavailable mark meanwhile. A
 * test publishes load requests into the fixture's own ECS world, runs frames by hand, and reads
 * back the show and hide requests those frames left. The loads are fakes that the test finishes
 * itself, so the frame in which a picture arrives is fixed. Ownership is checked through the
 * blocks that holders put on the fake's texture.
 */
#include "features/start/screen/level_textures.hpp"

#include <gmock/gmock.h>

#include "app/destroy/service_destroy.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/di/container.hpp"
#include "engine/render/texture.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "support/scene_test.hpp"
#include "ui/components/image_component.hpp"
#include "ui/viewmodels/world/view_entities.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A load that ends when the test says so. Like the real ones, it hands its picture over held for the owner.
struct FakeLoad final : IContainerLoading<IContainerGraphics> {
    FakeLoad(const std::string& id, IServiceDestroy& destroy)
        : IContainerLoading(id),
          picture(std::make_shared<ContainerTexture>(id, std::make_shared<Texture>(Bitmap(2, 2), id), "QHD",
                                                     destroy)) {}

    // Each call is noted before the branch, so the length of owners tells how often a load was
    // really asked for, and tokens keeps each call's token for a later look at its cancellation. A
    // picture at hand is blocked for the owner straight away; otherwise the block waits for
    // Finish.
    Task<std::shared_ptr<IContainerGraphics>> Load(ResourceHolder owner, CancellationToken token) override {
        owners.push_back(owner);
        tokens.push_back(token);
        if (atHand) {
            picture->AddBlock(owner);
            return TaskFromResult<std::shared_ptr<IContainerGraphics>>(picture);
        }
        return arrival.GetTask();
    }
    bool HasResult() const override { return atHand; }
    std::shared_ptr<IContainerGraphics> Result() const override { return atHand ? picture : nullptr; }
    bool IsCachedOnDevice() const override { return atHand; }

    // The blocks go on before the task completes, so whoever awaits it never receives a picture
    // that its owner does not yet hold.
    void Finish() {
        for (const ResourceHolder& owner : owners) picture->AddBlock(owner);
        arrival.TrySetResult(picture);
    }

    SharedTexture picture;
    bool atHand = false;
    std::vector<ResourceHolder> owners;
    std::vector<CancellationToken> tokens;
    TaskSource<std::shared_ptr<IContainerGraphics>> arrival;
};

class LevelTextures : public SceneTest {
protected:
    // The closing Step lets the systems take up the request that ties the indicator to the image,
    // so a test starts with that frame already over.
    LevelTextures() {
        container.Bind<InstallerTextures>();
        container.Resolve<InstallerTextures>().InstallBindings(container);
        container.BindInstance(world);
        ContainerSystemsGroup(container).SetupSystems(world.Systems());
        world.Publish(RequestAddViewLoadTexture{.EntityTarget = image, .EntityViewLoading = indicator});
        Step();
    }

    std::shared_ptr<FakeLoad> MakeLoad(const std::string& id) {
        return std::make_shared<FakeLoad>(id, destroy);
    }

    /// The indicator's shows and hides asked for in one frame.
    std::vector<bool> Step() {
        std::vector<bool> indicator;
        for (const RequestWindowObjectActivity& request : StepViews()) indicator.push_back(request.Value);
        return indicator;
    }

    // Runs one frame of 0.1 seconds and takes out the activity requests it left, so they cannot
    // turn up again in the next frame's answer. Step keeps just their values; a test that must
    // tell two views apart reads the entity here.
    std::vector<RequestWindowObjectActivity> StepViews() {
        world.Update(0.1f);
        world.CleanupUpdate();
        std::vector<RequestWindowObjectActivity> views;
        for (RequestWindowObjectActivity& request : world.Consume<RequestWindowObjectActivity>())
            views.push_back(std::move(request));
        return views;
    }

    std::string Shown() const {
        const auto* shown = image.TryGet<ComponentContainerTexture>();
        return shown ? shown->ContainerTexture->KeyTexture : "";
    }

    void SetWindowShown() { world.CreateEntity(MarkerWindowShown{}); }

    /// Shows the first picture, held at hand, then starts a load of the second that has not arrived.
    std::pair<std::shared_ptr<FakeLoad>, std::shared_ptr<FakeLoad>> ShowThenLoad(const std::string& shown,
                                                                                 const std::string& pending) {
        const std::shared_ptr<FakeLoad> first = MakeLoad(shown);
        first->atHand = true;
        world.Publish(RequestLoadTexture{image, first});
        Step();
        const std::shared_ptr<FakeLoad> second = MakeLoad(pending);
        world.Publish(RequestLoadTexture{image, second});
        Step();
        return {first, second};
    }

    // Members are built in this order and destroyed in reverse: image needs both the world and the
    // picture component, and destroy comes first because the fakes are handed a reference to it.
    ServiceDestroy destroy;
    Container container;
    EcsWorld world;
    SceneObject& root = Spawn("{children: [{name: picture, ImageComponent: , RawImage: }]}");
    ImageComponent& picture = root.Find("picture")->RequireComponent<ImageComponent>();
    EcsEntity image = ExtensionsEntityGraphics::CreateEntityGraphics(world, picture);
    EcsEntity indicator = world.CreateEntity();
};

TEST_F(LevelTextures, APictureAtHandIsShownInTheFrameOfItsLoadAndTheIndicatorIsOnlyHidden) {
    const std::shared_ptr<FakeLoad> full = MakeLoad("a_QHD");
    full->atHand = true;
    world.Publish(RequestLoadTexture{image, full});
    EXPECT_THAT(Step(), ElementsAre(false));
    EXPECT_EQ(Shown(), "a_QHD");
    EXPECT_THAT(full->picture->GetOwners(), ElementsAre(ResourceHolder(&picture)));

    // Asked again for what it shows, it loads nothing.
    world.Publish(RequestLoadTexture{image, full});
    EXPECT_THAT(Step(), IsEmpty());
    // Load notes an owner per call, so a single entry after two requests means the second request
    // never reached it.
    EXPECT_EQ(full->owners.size(), 1);
}

TEST_F(LevelTextures, ALoadIsAwaitedOnlyOnceTheWindowIsShownAndTheStepToABetterOneShowsNoIndicator) {
    const std::shared_ptr<FakeLoad> low = MakeLoad("a_Low");
    world.Publish(RequestLoadTexture{image, low});
    EXPECT_THAT(Step(), ElementsAre(true));
    low->Finish();
    Step();
    EXPECT_EQ(Shown(), "") << "the window is still showing in";

    SetWindowShown();
    EXPECT_THAT(Step(), ElementsAre(false));
    EXPECT_EQ(Shown(), "a_Low");

    const std::shared_ptr<FakeLoad> full = MakeLoad("a_QHD");
    world.Publish(RequestLoadTexture{image, full});
    EXPECT_THAT(Step(), IsEmpty());
    // The marker proves that the second load is pending although no view was asked to show: the
    // picture already on view makes the indicator needless.
    EXPECT_TRUE(image.Has<MarkerAwaitLoading>());
    full->Finish();
    EXPECT_THAT(Step(), ElementsAre(false));
    EXPECT_EQ(Shown(), "a_QHD");
    EXPECT_FALSE(low->picture->Blocked()) << "the small one is let go of";
    EXPECT_TRUE(full->picture->Blocked());
}

TEST_F(LevelTextures, DroppingOrEndingLetsGoOfTheShownAndThePendingPicture) {
    SetWindowShown();
    const auto [first, second] = ShowThenLoad("a_Low", "b_Low");

    ExtensionsLevelTextures::TryRemoveTextureFromEntity(image);
    EXPECT_FALSE(first->picture->Blocked());
    EXPECT_TRUE(second->tokens.at(0).IsCancellationRequested());
    EXPECT_FALSE(image.Has<ComponentImageContainerLoad>());

    // The world's end lets go of what is shown, and of a load that arrived but was not yet taken up.
    const auto [third, fourth] = ShowThenLoad("c_Low", "d_Low");
    // No Step runs between Finish and Dispose, so the block that Finish put on the picture is left
    // for the world's end to release.
    fourth->Finish();
    world.Dispose();
    EXPECT_FALSE(third->picture->Blocked());
    EXPECT_FALSE(fourth->picture->Blocked());
}

TEST_F(LevelTextures, AnImageLeftWithoutAPictureForItsPatienceShowsTheMarkWhicheverLevelsItAsksFor) {
    const EcsEntity mark = world.CreateEntity();
    // The patience of 0.95 lies halfway between nine and ten frames of 0.1 seconds, so rounding in
    // the summed time cannot shift the frame in which the mark appears.
    world.Publish(RequestAddViewLoadTexture{.EntityTarget = image,
                                            .EntityViewLoading = indicator,
                                            .EntityViewUnavailable = mark,
                                            .SecondsUntilUnavailable = 0.95f});
    Step();
    SetWindowShown();
    // The shows (+) and hides (-) of one frame.
    const auto views = [&] {
        std::vector<std::string> asked;
        for (const RequestWindowObjectActivity& request : StepViews())
            asked.push_back((request.Entity == mark ? "mark" : "indicator") +
                            std::string(request.Value ? "+" : "-"));
        return asked;
    };
    // Clears the image and asks for another level without running a frame; the caller's next
    // views() is the frame in which the systems see the request.
    const auto nextLevel = [&](const std::string& id) {
        ExtensionsLevelTextures::TryRemoveTextureFromEntity(image);
        const std::shared_ptr<FakeLoad> load = MakeLoad(id);
        world.Publish(RequestLoadTexture{image, load});
        return load;
    };

    nextLevel("a_Low");
    EXPECT_THAT(views(), ElementsAre("indicator+", "mark-"));
    for (int frame = 0; frame < 4; ++frame) EXPECT_THAT(views(), IsEmpty());
    // A story that moves on before the picture's time is out does not start the wait afresh.
    nextLevel("b_Low");
    // The first frame starts the wait. The four quiet frames above and the five here bring it to
    // 0.9 seconds, still under 0.95; the next one makes 1.0 and swaps the indicator for the mark.
    for (int frame = 0; frame < 5; ++frame) EXPECT_THAT(views(), IsEmpty());
    EXPECT_THAT(views(), ElementsAre("indicator-", "mark+"));

    // Nor does the mark give way to the indicator for the next level, only to a picture.
    const std::shared_ptr<FakeLoad> third = nextLevel("c_Low");
    EXPECT_THAT(views(), IsEmpty());
    third->Finish();
    EXPECT_THAT(views(), ElementsAre("indicator-", "mark-"));
    EXPECT_EQ(Shown(), "c_Low");

    // Once the image has had a picture, the next one's wait starts afresh.
    nextLevel("d_Low");
    EXPECT_THAT(views(), ElementsAre("indicator+", "mark-"));
}

}  // namespace
}  // namespace jigsaw
