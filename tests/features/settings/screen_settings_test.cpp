/*
 * Drives the settings screen as a player would, from the main screen's button to its rows and back
 * out. It checks what the taps tell analytics, which web pages the legal rows open, and what
 * appears instead when the device has no program for links. Tests start with the settings already
 * open, and the pauses after taps let one change settle before the next.
 */
#include <utility>

#include "engine/host/application.hpp"
#include "features/language/screen_change_language.hpp"
#include "features/shell/key_window.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class SettingsScreen : public GameTest {
protected:
    void SetUp() override {
        // Set before Start, so that the game launches on a device with a vibrator, whose checkbox
        // the analytics test taps.
        game.AddSettings("vibrator: {present: true}");
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
        game.WaitVisible("WindowScreenMain/button_settings");
        game.Tap("WindowScreenMain/button_settings");
        game.WaitWindow(KeyWindow::WindowScreenSettings);
        game.Seconds(0.5);
    }

    void Tap(std::string_view tag) {
        game.Tap("WindowScreenSettings/" + std::string(tag));
        game.Seconds(0.5);
    }
};

// The sound box is tapped twice and must report "off" and then "on", so the events carry the new
// state and not merely a change. The visit to the language screen adds "language" but no second
// "open" or "close" of the settings.
TEST_F(SettingsScreen, TellsAnalyticsWhatThePlayerChangesFromOpenToClose) {
    Tap("checkbox_music");
    Tap("checkbox_sound");
    Tap("checkbox_sound");
    Tap("checkbox_vibration");
    Tap("button_language");
    // The language screen must be up before the back key, or the press could reach the settings
    // instead.
    game.WaitWindow(KeyWindow::WindowScreenChangeLanguage);
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenChangeLanguage);
    game.Seconds(0.5);
    game.Back();
    game.WaitWindowClosed(KeyWindow::WindowScreenSettings);
    game.Seconds(0.5);

    std::vector<std::string> events = game.TakeEvents("dialog");
    std::erase_if(
        events, [](const std::string& event) { return event.find(R"({"settings":)") == std::string::npos; });
    EXPECT_THAT(events,
                ElementsAre(R"(dialog {"settings":"open"})", R"(dialog {"settings":{"change_music":"off"}})",
                            R"(dialog {"settings":{"change_sound":"off"}})",
                            R"(dialog {"settings":{"change_sound":"on"}})",
                            R"(dialog {"settings":{"change_vibration":"off"}})",
                            R"(dialog {"settings":"language"})", R"(dialog {"settings":"close"})"));
}

TEST_F(SettingsScreen, OpensTheLegalPagesOfTheWebSite) {
    Tap("button_privacy");
    Tap("button_terms");
    EXPECT_THAT(game.OpenedUrls(),
                ElementsAre("https://example.com/privacy-policy", "https://example.com/terms-of-service"));
    // The picture is saved only when the environment variable names a folder; otherwise the test
    // ends here.
    if (const char* folder = std::getenv("JIGSAW_SCREENSHOTS"))
        game.SaveScreenshot(std::filesystem::path(folder) / "settings.png");
}

TEST_F(SettingsScreen, WhereNoProgramOpensLinksASheetShowsTheAddressToCopy) {
    game.SetOpensLinks(false);
    const std::pair<const char*, const char*> rows[] = {
        {"button_privacy", "https://example.com/privacy-policy"},
        {"button_terms", "https://example.com/terms-of-service"},
        // A letter's subject and body stay out of it: the player copies where it goes.
        {"button_support", "support@example.com"},
    };
    // Copying has two effects to check: the sheet goes away within two frames, and the clipboard
    // holds exactly the address that was shown.
    for (const auto& [row, address] : rows) {
        Tap(row);
        game.WaitVisible("label_link_address");
        EXPECT_EQ(game.TextOf("label_link_address"), address) << row;
        game.Tap("button_link_copy");
        game.Frames(2);
        EXPECT_FALSE(game.IsVisible("label_link_address")) << row;
        EXPECT_EQ(Application::Clipboard(), address) << row;
    }
    // Refused openings are recorded as well, one for each of the three rows. The count is taken
    // before the next tap adds a fourth.
    EXPECT_THAT(game.OpenedUrls(), testing::SizeIs(3));
    // Back closes the sheet, and leaves the settings open beneath it.
    Tap("button_terms");
    game.WaitVisible("label_link_address");
    game.Back();
    game.Frames(2);
    EXPECT_FALSE(game.IsVisible("label_link_address"));
    EXPECT_TRUE(game.IsVisible("WindowScreenSettings/button_terms"));
}

}  // namespace
}  // namespace jigsaw
