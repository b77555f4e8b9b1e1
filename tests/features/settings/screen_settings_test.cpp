#include "features/language/screen_change_language.hpp"
#include "features/shell/key_window.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class SettingsScreen : public GameTest {
protected:
    void SetUp() override {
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

TEST_F(SettingsScreen, TellsAnalyticsWhatThePlayerChangesFromOpenToClose) {
    Tap("checkbox_music");
    Tap("checkbox_sound");
    Tap("checkbox_sound");
    Tap("checkbox_vibration");
    Tap("button_language");
    game.WaitWindow(KeyWindowLanguage::WindowScreenChangeLanguage);
    game.Back();
    game.WaitWindowClosed(KeyWindowLanguage::WindowScreenChangeLanguage);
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
    if (const char* folder = std::getenv("JIGSAW_SCREENSHOTS"))
        game.SaveScreenshot(std::filesystem::path(folder) / "settings.png");
}

}  // namespace
}  // namespace jigsaw
