/*
 * Finishes two tutorials in turn over one storage, restarting after each, and checks that both
 * stay finished. The second pass must add to the record and not replace it, so the final JSON
 * holds both keys.
 */
#include "features/tutorial/service_tutorial_state.hpp"

#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using TutorialStates = StorageTest;

TEST_F(TutorialStates, AFinishedTutorialStaysFinishedBesideTheOthers) {
    Start(InstallerTutorialCore::Install);
    for (const char* tutorial : {"daily", "rotation"}) {
        EXPECT_FALSE(Resolve<IServiceTutorialState>().HasState(tutorial));
        Resolve<IServiceTutorialState>().SetState(tutorial, {});
        Restart();
        EXPECT_TRUE(Resolve<IServiceTutorialState>().HasState(tutorial));
    }
    EXPECT_EQ(ToJson(Resolve<IStorage<StatesTutorials>>().SmartState().Get()),
              R"({"States":{"daily":{},"rotation":{}}})");
}

}  // namespace
}  // namespace jigsaw
