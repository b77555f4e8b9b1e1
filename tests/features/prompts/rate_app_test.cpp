/*
 * Tests the request to rate the app, from choosing stars to where the rating leads: below the
 * threshold to a dialog that offers a letter, at or above it to the store's review sheet. The
 * fixture starts the game with no finished puzzles required and clears the events, so each test's
 * list begins with its own dialog. Tests open the prompt without awaiting it, work its windows,
 * then read the saved state, the opened addresses and the events. The last test starts the game
 * itself, with remote numbers outside the usual range.
 */
#include "features/prompts/rate_app.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/render/graphic.hpp"
#include "engine/scene/scene_object.hpp"
#include "features/shell/key_window.hpp"
#include "storage/records/storage.hpp"
#include "support/puzzle_test.hpp"
#include "ui/components/button_component.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class RateApp : public PuzzleTest {
protected:
    RateApp() {
        game.SetRemote("vq_rate_us", "{min_stars_to_store: 4, need_puzzles_complete: 0}");
        // The daily reward is switched off so that its dialog does not come up among the windows
        // these tests work with.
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

    /// The stars of a dialog's row, "*" for a checked one.
    std::string Stars(std::string_view window) {
        std::string stars;
        // Stops at the first star that is not visible, so the number of stars need not be known
        // here. A window that is not shown gives an empty string.
        for (int i = 0; game.IsVisible(fmt::format("{}/star#{}", window, i)); ++i)
            stars += game.TextOf(fmt::format("{}/star#{}", window, i)).starts_with("checked") ? '*' : '.';
        return stars;
    }

    /// Taps a star of the window's row, and the row as it then looks.
    std::string TapStar(std::string_view window, int star) {
        // Stars are numbered from zero: tapping star 2 checks three of them, "***..".
        game.Tap(fmt::format("{}/star#{}", window, star));
        game.Seconds(0.3);
        return Stars(window);
    }

    StateRateApp Saved() { return game.Resolve<IStorage<StateRateApp>>().SmartState().Get(); }

    std::vector<std::string> DialogEvents() {
        std::vector<std::string> events = game.TakeEvents("dialog");
        // The text "rate_us" is also part of "rate_us_review", so the events of both dialogs are
        // kept.
        std::erase_if(events,
                      [](const std::string& event) { return event.find("rate_us") == std::string::npos; });
        return events;
    }
};

TEST_F(RateApp, TwoStarsBelowTheThresholdOfferTheLetterAndCountAsRated) {
    // The task is let go rather than awaited, because the dialog it opens has to be answered by
    // the test itself.
    game.Resolve<IServiceRateApp>().ShowReviewForce().Forget();
    game.WaitWindow(KeyWindow::WindowDialogRateApp);
    game.Seconds(0.5);
    EXPECT_EQ(Stars(KeyWindow::WindowDialogRateApp), ".....");
    EXPECT_FALSE(RateAnswers());
    EXPECT_EQ(TapStar(KeyWindow::WindowDialogRateApp, 2), "***..");
    // A checked star stays checked, and the stars after it go.
    EXPECT_EQ(TapStar(KeyWindow::WindowDialogRateApp, 1), "**...");
    EXPECT_TRUE(RateAnswers());
    game.Tap("WindowDialogRateApp/button_confirm");

    // The review dialog shows the stars given, and they are not to be changed there.
    game.WaitWindow(KeyWindow::WindowDialogRateAppReview);
    game.Seconds(0.5);
    EXPECT_EQ(Stars(KeyWindow::WindowDialogRateAppReview), "**...");
    // Tapping the fifth star would give "*****" if the row still took input; the two stars given
    // must stay.
    EXPECT_EQ(TapStar(KeyWindow::WindowDialogRateAppReview, 4), "**...");
    game.Tap("WindowDialogRateAppReview/button_confirm");
    game.WaitWindowClosed(KeyWindow::WindowDialogRateAppReview);
    game.Seconds(1);
    // Two stars are below the threshold of 4, so the answer opens a single mail address. Sending
    // the letter is what sets the rated flag.
    ASSERT_EQ(game.OpenedUrls().size(), 1u);
    EXPECT_THAT(game.OpenedUrls()[0], StartsWith("mailto:"));
    EXPECT_TRUE(Saved().rated);
    EXPECT_THAT(DialogEvents(),
                ElementsAre(R"(dialog {"rate_us":"open"})", R"(dialog {"rate_us":{"result":2}})",
                            R"(dialog {"rate_us_review":"open"})", R"(dialog {"rate_us_review":"write"})"));
}

TEST_F(RateApp, TheRateButtonIsGreyUntilAStarIsChosenAndALetterTurnedDownIsNoRating) {
    const auto rateColour = [&] {
        return game.Find("WindowDialogRateApp/button_confirm").GetComponent<Graphic>()->color;
    };
    game.Resolve<IServiceRateApp>().ShowReviewForce().Forget();
    game.WaitWindow(KeyWindow::WindowDialogRateApp);
    game.Seconds(0.5);
    // Taken before any star is chosen, as the colour to compare with once the button can be used.
    const Color grey = rateColour();
    EXPECT_EQ(TapStar(KeyWindow::WindowDialogRateApp, 0), "*....");
    EXPECT_NE(rateColour(), grey);
    game.TapToOpen("WindowDialogRateApp/button_confirm", KeyWindow::WindowDialogRateAppReview, 0.5);
    game.Tap("WindowDialogRateAppReview/button_cancel");
    game.WaitWindowClosed(KeyWindow::WindowDialogRateAppReview);
    game.Seconds(1);
    // The one star was reported as a result, yet nothing is saved as rated, since the letter was
    // turned down.
    EXPECT_FALSE(Saved().rated);
    EXPECT_THAT(game.OpenedUrls(), testing::IsEmpty());
    EXPECT_THAT(DialogEvents(),
                ElementsAre(R"(dialog {"rate_us":"open"})", R"(dialog {"rate_us":{"result":1}})",
                            R"(dialog {"rate_us_review":"open"})", R"(dialog {"rate_us_review":"close"})"));
}

// The second time the dialog shows, its row keeps the stars it has, and they must not show the last choice.
TEST_F(RateApp, ADialogShownAgainStartsWithNoStarChosen) {
    auto& service = game.Resolve<IServiceRateApp>();
    service.ShowReviewForce().Forget();
    game.WaitWindow(KeyWindow::WindowDialogRateApp);
    game.Seconds(0.5);
    EXPECT_EQ(TapStar(KeyWindow::WindowDialogRateApp, 2), "***..");
    // Closed with three stars checked and no rating given, so there is an old choice that the next
    // showing could wrongly bring back.
    game.Tap("WindowDialogRateApp/button_close");
    game.WaitWindowClosed(KeyWindow::WindowDialogRateApp);
    game.Seconds(1);

    service.ShowReviewForce().Forget();
    game.WaitWindow(KeyWindow::WindowDialogRateApp);
    game.Seconds(0.5);
    EXPECT_EQ(Stars(KeyWindow::WindowDialogRateApp), ".....");
    // The button has to be reset along with the row, or an empty rating could be confirmed.
    EXPECT_FALSE(RateAnswers());
}

TEST_F(RateApp, AFinishedPuzzleAsksAndStarsAtTheThresholdOpenTheStoresSheet) {
    Open({.pieces = 16});
    player.Place(16);
    game.WaitWindow(KeyWindow::WindowDialogRateApp);
    // Star 3 is the fourth, which equals the threshold of 4: a rating that just reaches it already
    // goes to the store.
    TapStar(KeyWindow::WindowDialogRateApp, 3);
    game.Tap("WindowDialogRateApp/button_confirm");
    game.WaitVisible("button_review_close");
    EXPECT_TRUE(Saved().rated);
    game.Tap("button_review_close");
    game.Seconds(1);
    EXPECT_FALSE(game.IsVisible(KeyWindow::WindowDialogRateAppReview));
    EXPECT_THAT(game.OpenedUrls(), testing::IsEmpty());
    // There are no review events in the list, so the letter's dialog was passed over and not
    // merely closed quickly.
    EXPECT_THAT(DialogEvents(),
                ElementsAre(R"(dialog {"rate_us":"open"})", R"(dialog {"rate_us":{"result":4}})"));
}

TEST_F(RateApp, ADismissedPromptStartsTheShorterCooldown) {
    auto& service = game.Resolve<IServiceRateApp>();
    EXPECT_TRUE(service.ShouldShow());
    service.RequestReview().Forget();
    game.WaitWindow(KeyWindow::WindowDialogRateApp);
    game.Tap("WindowDialogRateApp/button_close");
    game.WaitWindowClosed(KeyWindow::WindowDialogRateApp);
    game.Seconds(1);
    EXPECT_FALSE(Saved().rated);
    // ShouldShow() was true before the prompt and nothing has been rated, so it is the dismissal
    // that turns it to false.
    EXPECT_FALSE(service.ShouldShow());
    EXPECT_THAT(DialogEvents(), ElementsAre(R"(dialog {"rate_us":"open"})", R"(dialog {"rate_us":"close"})"));
}

/// The remote numbers are taken as they come: a count below zero asks at once, and a threshold above the
/// stars offered sends every rating to the review dialog.
using RateAppRemote = GameTest;

TEST_F(RateAppRemote, NumbersBeyondTheStarsAndBelowZeroAreTaken) {
    // Set before Start(), so the project initialises with these numbers; this is why the test does
    // without the RateApp fixture, whose constructor has already started the game.
    game.SetRemote("vq_rate_us", "{min_stars_to_store: 6, need_puzzles_complete: -1}");
    game.SetRemote("vq_dialog_settings", "{dialog_list: {daily_reward: {active: false}}}");
    game.Start();
    game.WaitProjectInitialized();
    game.Seconds(3);
    auto& service = game.Resolve<IServiceRateApp>();
    EXPECT_TRUE(service.ShouldShow()) << "no puzzle is finished, and the default asks for three";

    service.RequestReview().Forget();
    game.WaitWindow(KeyWindow::WindowDialogRateApp);
    // Star 4 is the fifth and last, the highest rating that can be given, and still one short of
    // the threshold of 6.
    game.Tap("WindowDialogRateApp/star#4");
    game.Seconds(0.3);
    game.Tap("WindowDialogRateApp/button_confirm");
    game.WaitWindow(KeyWindow::WindowDialogRateAppReview);
    EXPECT_FALSE(game.IsVisible("button_review_close")) << "five stars are below six: not the store's sheet";
}

}  // namespace
}  // namespace jigsaw
