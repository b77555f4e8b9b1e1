/*
 * Drives the sheets that play the store, the consent form and the review prompt inside the game,
 * and checks their words and the state files behind them. Words come from the container's service
 * in the chosen language, or from the templates' own texts. State is read at start-up, so the test
 * of damaged files writes them before Start, while the test of refused writes does its work
 * afterwards.
 */
#include "engine/core/files.hpp"
#include "engine/scene/templates.hpp"
#include "platform/analytics/stand_in_support.hpp"
#include "platform/consent_sdk.hpp"
#include "platform/stand_in_texts.hpp"
#include "platform/store_billing.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "support/game_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class StandInSheets : public GameTest {
protected:
    void StartIn(std::string_view language) {
        // With Ask, a purchase waits for a tap on its sheet, which the test of the player's
        // language relies on. The setting is added before the game starts.
        game.AddSettings("store: {answer: Ask}");
        game.Start();
        game.WaitProjectInitialized();
        game.Resolve<IServiceLocalization>().ChangeLanguage(language);
    }
};

TEST_F(StandInSheets, EveryWordOfTheirTemplatesHasAText) {
    StartIn("en");
    const IStandInTexts& texts = game.Resolve<IStandInTexts>();
    int keys = 0;
    for (const char* sheet : {"ad_fullscreen", "consent_form", "link_sheet", "review_sheet", "store_sheet"}) {
        const SceneObject& root = Templates::Load(std::string("stand_ins/") + sheet);
        for (const StandInText* label : root.GetComponentsInChildren<StandInText>(Search::All)) {
            EXPECT_NE(texts.Text(label->key), "") << sheet << ' ' << label->key;
            ++keys;
        }
    }
    // Without a lower bound the test would also pass if the search found no labels at all.
    EXPECT_GE(keys, 15);
}

TEST_F(StandInSheets, TheyShowThePlayersLanguageAndTheirOwnWordsBeforeOneIsChosen) {
    StartIn("fr");
    // The task is kept and awaited after the tap. Awaited at once, it would wait for a button that
    // nobody has pressed.
    const Task<StorePurchaseOutcome> purchase =
        game.Resolve<IStoreBilling>().Purchase("coins_500", "500 pièces d’or");
    game.WaitVisible("button_store_cancel");
    game.Frames(2);
    EXPECT_EQ(game.TextOf("button_store_buy"), "Acheter");
    EXPECT_EQ(game.TextOf("button_store_decline"), "Refuser le paiement");
    EXPECT_EQ(game.TextOf("label_store_product"), "500 pièces d’or");
    game.Tap("button_store_cancel");
    EXPECT_EQ(game.Await(purchase), StorePurchaseOutcome::Cancelled);

    // The title that the code sets when the player asks for their options is theirs too.
    bool dismissed = false;
    // The callback writes to a local variable by reference, so the wait after the tap must see it
    // run before the test ends.
    game.Resolve<IConsentSdk>().ShowPrivacyOptionsForm([&](auto) { dismissed = true; });
    game.WaitVisible("button_consent_refuse");
    game.Frames(2);
    EXPECT_EQ(game.TextOf("consent_form/label_title"), "Options de confidentialité");
    EXPECT_EQ(game.TextOf("button_consent_accept"), "J’accepte");
    game.Tap("button_consent_refuse");
    game.WaitUntil([&] { return dismissed; });

    // Until start-up has chosen a language, a sheet keeps the English of its template.
    SceneObject& sheet = Instantiate(Templates::Load("stand_ins/review_sheet"));
    // The game is in French by now. The sheet still says Close because it is given the templates'
    // own texts and not the container's.
    Translate(sheet, StandInTextsOfTemplates());
    game.Frames(2);
    EXPECT_EQ(game.TextOf("button_review_close"), "Close");
    game.Tap("button_review_close");
}

// What a stand-in remembers is a file of the data folder, which may be damaged: MARKER stands for its text.
TEST_F(StandInSheets, ADamagedFileOfTheirsIsNamedInOneLineThatQuotesNothing) {
    // Larger than a stand-in ever writes, a sound file is not read at all.
    const std::string oversized(stand_in_detail::MostStateBytes, ' ');
    // The last two cases are sound JSON, since spaces may follow the value. Their padding alone
    // fills the limit, so the text before it takes them over, and size is the one reason to refuse
    // them.
    const std::pair<const char*, std::string> cases[] = {
        {"stand_ins/consent.json", "MARKER"},
        {"stand_ins/consent.json", R"({"answer": "MARKER"})"},
        {"stand_ins/notifications.json", R"({"scheduled": "MARKER"})"},
        {"stand_ins/notifications.json", R"({"MARKER": )"},
        {"stand_ins/consent.json", R"({"status": "Obtained"})" + oversized},
        {"stand_ins/notifications.json", R"({"lastIdentifier": 7})" + oversized},
    };
    for (const auto& [file, text] : cases) {
        WriteFile(game.dataFolder / file, text);
        game.Start();
        game.WaitProjectInitialized();
        // Exactly one error is allowed for each start. The failure message shows at most 40
        // characters of the text, because the padded cases are very long.
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(AllOf(HasSubstr(file), HasSubstr("cannot be read, and starts afresh"),
                                      Not(HasSubstr("MARKER")))))
            << file << " " << text.substr(0, 40);
        // The file is read after the game has quit, so what it writes while closing is checked
        // too.
        game.Quit();
        EXPECT_THAT(ReadFile(game.dataFolder / file), Not(HasSubstr("MARKER")))
            << file << " " << text.substr(0, 40);
    }
}

TEST_F(StandInSheets, AStateTooLargeToWriteIsToldOnceAndTheOldFileKept) {
    StartIn("en");
    const std::filesystem::path file = game.dataFolder / "stand_ins/notifications.json";
    // Written after start-up, since the game would otherwise find it damaged while starting and
    // log an error of its own.
    WriteFile(file, "old");
    const std::string oversized(stand_in_detail::MostStateBytes + 1, ' ');
    for (int write = 0; write < 2; ++write) stand_in_detail::WriteState(file, oversized);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr(file.string()), HasSubstr("is not written"))));
    const std::string kept = ReadFile(file);
    // Comparing inside EXPECT_TRUE makes a failure print the size and not the text, which could be
    // the oversized one.
    EXPECT_TRUE(kept == "old") << kept.size() << " bytes";
    // A refusal does not block later writes: a text that fits still replaces the old file.
    stand_in_detail::WriteState(file, "new");
    EXPECT_EQ(ReadFile(file), "new");
}

}  // namespace
}  // namespace jigsaw
