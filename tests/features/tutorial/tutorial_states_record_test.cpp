/*
 * Checks the record of finished tutorials twice over: parsed straight from JSON, and written
 * through the service into a storage. Only the keys carry meaning here, as each state is an empty
 * object.
 */
#include "engine/reflect/serialize.hpp"
#include "features/tutorial/service_tutorial_state.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

// A record saved while nothing was finished may hold no map at all; it must still load and grow.
TEST(TutorialStatesRecord, ARecordWithoutItsMapLoadsAsNothingFinished) {
    for (const char* saved : {R"({})", R"({"States":null})", R"({"States":{}})"}) {
        SCOPED_TRACE(saved);
        StatesTutorials states;
        // A missing map, a null one and an empty one must all load alike. The assertion ends the
        // test on a throw, as the lookup below needs a loaded record.
        ASSERT_NO_THROW(states = FromJson<StatesTutorials>(saved));
        EXPECT_FALSE(states.States.contains("screen_tutorial_daily"));
    }
    const StatesTutorials two =
        FromJson<StatesTutorials>(R"({"States":{"screen_tutorial_daily":{},"screen_tutorial_rotation":{}}})");
    EXPECT_TRUE(two.States.contains("screen_tutorial_daily"));
    EXPECT_TRUE(two.States.contains("screen_tutorial_rotation"));
}

using TutorialStatesService = StorageTest;

TEST_F(TutorialStatesService, SettingOneKeyTwiceKeepsOneEntryAndGetAnswersAnEmptyStateForAnyKey) {
    Start(InstallerTutorialCore::Install);
    auto& service = Resolve<IServiceTutorialState>();
    service.GetState("screen_tutorial_daily");  // asking creates nothing
    EXPECT_FALSE(service.HasState("screen_tutorial_daily"));
    service.SetState("screen_tutorial_daily", {});
    // The second call must overwrite the entry or leave it, so the JSON below still holds the key
    // once.
    service.SetState("screen_tutorial_daily", {});
    Restart();
    EXPECT_TRUE(Resolve<IServiceTutorialState>().HasState("screen_tutorial_daily"));
    EXPECT_FALSE(Resolve<IServiceTutorialState>().HasState("screen_tutorial_rotation"));
    EXPECT_EQ(ToJson(Resolve<IStorage<StatesTutorials>>().SmartState().Get()),
              R"({"States":{"screen_tutorial_daily":{}}})");
}

}  // namespace
}  // namespace jigsaw
