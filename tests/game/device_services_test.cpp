/*
 * Checks the support letter and the review request by the links they open and the sheet they show.
 * Start stops the game, adds settings and starts it again, so one test can go through several
 * configurations. What was opened is read from the list of URLs, where the letter appears as a
 * mailto link and the fallback of the review as a store page.
 */
#include "collections/web/url_text.hpp"
#include "engine/host/application.hpp"
#include "services/analytics/core/service_user_profile.hpp"
#include "services/device/service_in_app_review.hpp"
#include "services/device/service_support_letter.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class DeviceServices : public GameTest {
protected:
    void Start(std::string_view settings) {
        game.Quit();
        game.AddSettings(settings);
        game.Start();
        game.WaitProjectInitialized();
    }
};

TEST_F(DeviceServices, TheSupportLetterCarriesTheFactsBelowRoomToWrite) {
    // Set before the start, and found again in the letter as "Screen: 540x960".
    game.screenSize = {540, 960};
    Start(
        R"({support: {subject: "Help & 1+1"}, analytics: {conversionData: {media_source: "a&b c", campaign: ~}}})");
    // The id is awaited before the letter is written, because the body has to carry it.
    const auto userId = game.Await(game.Resolve<IServiceUserProfile>().RequestUserId());
    game.Frames(2);
    game.Resolve<ICommandProcessSupportLetter>().Invoke();

    ASSERT_EQ(game.OpenedUrls().size(), 1u);
    const std::string url = game.OpenedUrls().front();
    // A space must become %20 and the ampersand %26, or the subject would end early. The prefix
    // stops after "%2" of the escaped plus, which leaves the case of the hex digit open.
    EXPECT_THAT(url, testing::StartsWith("mailto:support@example.com?subject=Help%20%26%201%2"));
    EXPECT_EQ(url.find_first_of("+ \n"), std::string::npos);
    // The pattern has to match the whole decoded body, so an extra line fails too. The campaign is
    // null in the settings and gets no line, while the media source comes back with its ampersand
    // and space intact.
    EXPECT_THAT(HelperHttpQuery::ParseQuery(url.substr(url.find('?') + 1)).value().at("body"),
                testing::MatchesRegex("\n{8}-{33}\nDo not delete the important information below.\n\n"
                                      "Puzzles done: 0\n\n"
                                      "Platform Version: Android[^\n]+\nModel: [^\n]+\nApp Version: [0-9.]+\n"
                                      "Screen: 540x960\nDPI: [0-9.]+\n\n"
                                      "Level Language: en\nCulture Info: en\nID: " +
                                      userId.value() + "\nMedia source: a&b c\n"));
}

TEST_F(DeviceServices, AReviewShowsTheSheetOrElseOpensTheStorePage) {
    Start("appStore: {reviewError: None}");
    game.Seconds(2);
    // Both ways of closing the sheet must complete the request. The frames before the check give a
    // task that completes too early the chance to be noticed.
    for (const bool byBackKey : {false, true}) {
        const Task<> review = game.Resolve<IServiceInAppReview>().RequestReview();
        game.WaitVisible("button_review_close");
        game.Frames(2);
        EXPECT_FALSE(review.IsCompleted());
        byBackKey ? game.Back() : game.Tap("button_review_close");
        game.Await(review);
        EXPECT_FALSE(game.IsVisible("button_review_close"));
    }
    EXPECT_THAT(game.OpenedUrls(), testing::IsEmpty());

    const std::string storePage =
        "https://store.example.com/apps/details?id=" + std::string(Application::Identifier());
    const std::pair<std::string, bool> rows[] = {
        {"RequestFailed", true}, {"LaunchFailed", true}, {"RequestFailed", false}};
    // The game is restarted for each row, and the list of URLs begins anew with it: one store page
    // is expected each time, not a growing number.
    for (const auto& [error, opensLinks] : rows) {
        SCOPED_TRACE(error + (opensLinks ? "" : ", where no program opens links"));
        Start("appStore: {reviewError: " + error + "}");
        game.SetOpensLinks(opensLinks);
        game.Await(game.Resolve<IServiceInAppReview>().RequestReview());
        // Holds for the last row too: the attempt to open the page is recorded even where no
        // program takes it.
        EXPECT_THAT(game.OpenedUrls(), ElementsAre(storePage));
        if (opensLinks) continue;
        // As every other link of the game: the player still learns where to rate it.
        game.WaitVisible("label_link_address");
        EXPECT_EQ(game.TextOf("label_link_address"), storePage);
    }
}

}  // namespace
}  // namespace jigsaw
