/*
 * Opens the language screen through its command and checks what it lists, what a tick changes and
 * how a saved language without a table is handled. The tests read the screen as a player would, by
 * the labels and ticks of its rows, and by the title text, which changes with the language.
 * Reported events show whether a press or tap really did something. A separate test covers how a
 * language's name is capitalised.
 */
#include <gmock/gmock.h>

#include "engine/text/text.hpp"
#include "features/language/language_widgets.hpp"
#include "features/language/screen_change_language.hpp"
#include "features/shell/key_window.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "support/game_test.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/checkbox/component_checkbox.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class LanguageScreen : public GameTest {
protected:
    // Invokes the command by its bound name, as a widget would, with no window as the caller, and
    // waits until it has finished.
    void Open() {
        auto* command =
            ProjectContainer().ResolveByName<ICommandActionWidget>("CommandShowScreenChangeLanguage");
        game.Await(command->InvokeWidget({}, {}, {}, {}));
    }

    // The labels of the rows that carry a tick, in the order of the rows. It waits for the window,
    // so the screen must be open or opening. A list is returned so that two ticks, or none, are
    // caught as well.
    std::vector<std::string> TickedRows() {
        std::vector<std::string> names;
        for (auto* row : ExtensionsWindowObject::FindComponents<ComponentCheckbox>(
                 game.WaitWindow(KeyWindow::WindowScreenChangeLanguage))) {
            if (row->targetComponent->isChecked)
                names.push_back(row->Object().GetComponentInChildren<Text>()->GetText());
        }
        return names;
    }
};

TEST(LanguageName, EachWordIsCapitalisedUnlessItIsWrittenInCapitals) {
    // A word wholly in capitals stays, as BRASIL does; any other gets a capital first letter and
    // small ones after it, so eSPAÑOL becomes Español. The Russian and Spanish names show that
    // letters beyond ASCII must change case too.
    for (const auto& [name, shown] :
         std::vector<std::pair<std::string, std::string>>{{"english", "English"},
                                                          {"русский", "Русский"},
                                                          {"português do BRASIL", "Português Do BRASIL"},
                                                          {"eSPAÑOL", "Español"}}) {
        EXPECT_EQ(ProviderLabelAppCulture::FormatLabel(name), shown);
    }
}

TEST_F(LanguageScreen, TickingARowSwitchesTheLanguageAtOnceAndIsReported) {
    game.Start();
    game.WaitProjectInitialized();
    game.Seconds(2);
    // Starting from German makes the change to English visible in both the title and the tick.
    game.Resolve<IServiceLocalization>().ChangeLanguage("de");
    game.TakeEvents();
    Open();
    const std::string title = std::string(KeyWindow::WindowScreenChangeLanguage) + "/label_title";
    EXPECT_EQ(game.TextOf(title), "Sprache");
    EXPECT_THAT(TickedRows(), ElementsAre("Deutsch"));

    // The second tap must not leave the list without a tick.
    for (int tap = 0; tap < 2; ++tap) game.Tap("checkbox_language");
    EXPECT_EQ(game.TextOf(title), "Language");
    EXPECT_THAT(TickedRows(), ElementsAre("English"));

    // Waiting for the window to hide brings in its close event. Two taps gave a single change
    // event, as the second one found English already chosen.
    game.Await(game.WaitWindow(KeyWindow::WindowScreenChangeLanguage).Hide());
    EXPECT_THAT(game.TakeEvents("dialog"),
                ElementsAre(R"(dialog {"settings_change_language":"open"})",
                            R"(dialog {"settings_change_language":{"change_language":"en"}})",
                            R"(dialog {"settings_change_language":"close"})"));
}

TEST_F(LanguageScreen, ListsTheLanguagesInOrderAndAPressWhileItIsOpenOnlyTellsThePressingWindow) {
    game.Start();
    game.WaitProjectInitialized();
    game.Seconds(2);
    auto& settings = dynamic_cast<WindowWidgets&>(game.WaitWindow(KeyWindow::WindowScreenMain));
    int told = 0;
    // Counts how often the pressing window is told through its own event bus.
    const auto listening = settings.EventBus.Register(
        KeyEventScreenChangeLanguage::EventShowScreenChangeLanguage, [&] { ++told; });
    auto* command = ProjectContainer().ResolveByName<ICommandActionWidget>("CommandShowScreenChangeLanguage");
    game.TakeEvents();
    // The first press opens the screen and the second finds it open. The window is told both
    // times, so told goes 1, 2, while the events below hold just one opening.
    for (int press = 1; press <= 2; ++press) {
        game.Await(command->InvokeWidget({}, {}, &settings, {}));
        EXPECT_EQ(told, press);
    }

    std::vector<std::string> rows;
    for (auto* row : ExtensionsWindowObject::FindComponents<ComponentCheckbox>(
             game.WaitWindow(KeyWindow::WindowScreenChangeLanguage)))
        rows.push_back(row->Object().GetComponentInChildren<Text>()->GetText());
    EXPECT_THAT(rows, ElementsAre("English", "Deutsch", "Español", "Français", "Русский"));
    EXPECT_THAT(game.TakeEvents("dialog"), ElementsAre(R"(dialog {"settings_change_language":"open"})"));
}

TEST_F(LanguageScreen, ASavedLanguageThatLostItsTableGivesWayAndNoScreenGoesBlank) {
    game.Start();
    game.WaitProjectInitialized();
    // As an update that dropped the player's language finds the saves.
    game.Resolve<IStorage<StateLocalization>>().SmartState().Set({"pt"});
    // The saved language is picked up at a start, so the game has to start again to meet the one
    // that has no table.
    game.Restart();
    game.WaitProjectInitialized();
    game.WaitVisible("label_title");
    EXPECT_EQ(game.TextOf("label_title"), "Puzzles");

    Open();
    EXPECT_THAT(TickedRows(), ElementsAre("English"));
    // The one warning names the language that is used instead and leaves out the saved one.
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre(AllOf(HasSubstr("speaks 'en'"), Not(HasSubstr("pt")))));
}

}  // namespace
}  // namespace jigsaw
