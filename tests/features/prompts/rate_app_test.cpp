#include "features/prompts/rate_app.hpp"

#include <gmock/gmock.h>

#include "engine/scene/scene_object.hpp"
#include "storage/states/storage.hpp"
#include "support/game_test.hpp"
#include "ui/components/button_component.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class RateApp : public GameTest {
protected:
    RateApp() {
        game.SetRemote("vq_rate_us", "{min_stars_to_store: 4, need_puzzles_complete: 0}");
        game.SetRemote("vq_dialog_settings", "{dialog_list: {daily_reward: {active: false}}}");
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
        game.TakeEvents();
    }

    bool RateAnswers() {
        return game.Find("WindowDialogRateApp/button_confirm")
            .GetComponent<ButtonComponent>()
            ->IsInteractable();
    }

    StateRateApp Saved() { return game.Resolve<IStorage<StateRateApp>>().SmartState().Get(); }

    std::vector<std::string> DialogEvents() {
        std::vector<std::string> events = game.TakeEvents("dialog");
        std::erase_if(events,
                      [](const std::string& event) { return event.find("rate_us") == std::string::npos; });
        return events;
    }
};

TEST_F(RateApp, TwoStarsBelowTheThresholdOfferTheLetterAndCountAsRated) {
    game.Resolve<IServiceRateApp>().ShowReviewForce().Forget();
    game.WaitWindow("WindowDialogRateApp");
    EXPECT_FALSE(RateAnswers());
    game.Tap("WindowDialogRateApp/star_3");
    game.Tap("WindowDialogRateApp/star_2");
    game.Frames(2);
    EXPECT_TRUE(RateAnswers());
    game.Tap("WindowDialogRateApp/button_confirm");

    game.WaitWindow("WindowDialogRateAppReview");
    game.Tap("WindowDialogRateAppReview/button_confirm");
    game.WaitWindowClosed("WindowDialogRateAppReview");
    game.Seconds(1);
    ASSERT_EQ(game.OpenedUrls().size(), 1u);
    EXPECT_THAT(game.OpenedUrls()[0], StartsWith("mailto:"));
    EXPECT_TRUE(Saved().rated);
    EXPECT_THAT(DialogEvents(),
                ElementsAre(R"(dialog {"rate_us":"open"})", R"(dialog {"rate_us":{"result":2}})",
                            R"(dialog {"rate_us_review":"open"})", R"(dialog {"rate_us_review":"write"})"));
}

TEST_F(RateApp, ADismissedPromptStartsTheShorterCooldown) {
    auto& service = game.Resolve<IServiceRateApp>();
    EXPECT_TRUE(service.ShouldShow());
    service.RequestReview().Forget();
    game.WaitWindow("WindowDialogRateApp");
    game.Tap("WindowDialogRateApp/button_close");
    game.WaitWindowClosed("WindowDialogRateApp");
    game.Seconds(1);
    EXPECT_FALSE(Saved().rated);
    EXPECT_FALSE(service.ShouldShow());
    EXPECT_THAT(DialogEvents(), ElementsAre(R"(dialog {"rate_us":"open"})", R"(dialog {"rate_us":"close"})"));
}

}  // namespace
}  // namespace jigsaw
