/*
 * Steps frames to check that a queue of textures and scene objects is worked off one entry a
 * frame, and that the unloading service drops its reference without destroying the texture.
 */
#include "app/destroy/service_destroy.hpp"

#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using ServiceDestroyTest = RuntimeTest;

std::shared_ptr<Texture> SomeTexture() {
    return std::make_shared<Texture>(Bitmap(2, 2));
}

TEST_F(ServiceDestroyTest, OneObjectGoesEachFrameAndAFailureDoesNotEndTheQueue) {
    ServiceDestroy service;
    const auto first = SomeTexture();
    const auto urgent = SomeTexture();
    const Handle last = &SceneObject::Create("last");
    service.QueueDestroy(first);
    service.QueueDestroy(std::shared_ptr<Texture>());
    service.QueueDestroy(Handle<Component>(&last->Transform()));
    service.QueueDestroy(last);

    service.Destroy(urgent);
    EXPECT_TRUE(urgent->IsDestroyed());
    EXPECT_FALSE(first->IsDestroyed());
    Frames();
    EXPECT_TRUE(first->IsDestroyed());
    // These two frames take the empty pointer and the transform, which log one error between them;
    // last waits for the fourth frame.
    Frames(2);
    EXPECT_EQ(log.TakeErrors().size(), 1);
    EXPECT_TRUE(last);
    Frames();
    EXPECT_FALSE(last);
}

TEST_F(ServiceDestroyTest, UnloadingLeavesThePixelsToThoseWhoShareThem) {
    ServiceDestroyUnloadAssets service;
    const auto texture = SomeTexture();
    service.QueueDestroy(texture);
    Frames();
    // A count of one means that the service has let go of its share, leaving the test's pointer as
    // the sole owner.
    EXPECT_EQ(texture.use_count(), 1);
    EXPECT_FALSE(texture->IsDestroyed());
}

}  // namespace
}  // namespace jigsaw
