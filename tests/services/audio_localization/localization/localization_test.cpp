/*
 * Checks how the game picks, saves, announces and falls back between languages, and whether the
 * shipped tables agree. The Localization fixture runs the real service on a chosen device locale,
 * and Kill or Quit lets a test start again on what an earlier run saved. Other tests load tables
 * and chain providers without starting the service. Splitting runs against TwoLanguages, whose
 * count of uncached lookups shows when kept parts were reused.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "engine/host/preferences.hpp"
#include "engine/reflect/assets.hpp"
#include "services/audio_localization/localization/installer_localization.hpp"
#include "services/audio_localization/localization/key_localization.hpp"
#include "services/audio_localization/localization/language_tables.hpp"
#include "services/audio_localization/localization/localized_texts.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "support/runtime_test.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

class Localization : public StorageTest {
protected:
    // The environment belongs to the process, so a locale left set here would reach whatever test
    // runs next.
    ~Localization() override { setenv("LC_ALL", "C", /*overwrite=*/1); }

    // Sets the locale before Start, so that it is in place when the service looks for it, and
    // listens before Initialize, so that an announcement made while the first language is picked
    // is caught too. Nothing clears the announcements between two starts of one test.
    IServiceLocalization& StartOnDevice(const char* locale) {
        setenv("LC_ALL", locale, /*overwrite=*/1);
        Start(InstallerLocalization::Install);
        Resolve<IEventBus>().Register<EventLanguageChanged>(
            [this](const auto& event) { announced.push_back(event.KeyLanguage); });
        auto& service = Resolve<IServiceLocalization>();
        service.Initialize();
        return service;
    }

    std::vector<std::string> announced;
};

TEST_F(Localization, FirstLanguageFollowsTheDeviceQuietly) {
    // de_AT drops its region and gives de, ca_ES gives es rather than the general fallback, and
    // ja_JP ends at en.
    for (const auto& [locale, language] :
         {std::pair("de_AT.UTF-8", "de"), {"ca_ES", "es"}, {"ja_JP", "en"}}) {
        EXPECT_EQ(StartOnDevice(locale).Language(), language);
        EXPECT_FALSE(Preferences::HasKey("__d"));
        Kill();
    }
    EXPECT_THAT(announced, IsEmpty());
}

TEST_F(Localization, ChoiceIsAnnouncedOnceAndOutlastsARestart) {
    IServiceLocalization& service = StartOnDevice("de_DE");
    EXPECT_EQ(service.GetText(KeyLocalization::PhrasesPlay), "Spielen");

    service.ChangeLanguage("ru");
    service.ChangeLanguage(Culture("ru-RU"));
    EXPECT_THAT(announced, ElementsAre("ru"));
    // Checked before Quit: the choice reaches the preferences with the change itself, not on the
    // way out.
    EXPECT_EQ(Preferences::GetString("__d"), R"({"language":"ru"})");

    Quit();
    // The device still says German, so the Russian month below can come from the saved choice
    // alone.
    EXPECT_EQ(StartOnDevice("de_DE").GetText("No.SuchKey"), "");
    EXPECT_EQ(Resolve<IServiceLocalizationDate>().GetLabelDayMonth(DateTime(2024, 3, 7)), "7 марта");
}

TEST_F(Localization, ALanguageWithoutATableGivesWayToTheFirstChoice) {
    StartOnDevice("de_DE");
    // As an update that dropped the player's language finds it.
    Resolve<IStorage<StateLocalization>>().SmartState().Set({"pt"});
    Quit();

    // The first start was quiet, so the single announcement comes from this second one, where pt
    // gives way to the device's de. The replacement is saved as well.
    IServiceLocalization& service = StartOnDevice("de_DE");
    EXPECT_EQ(service.Language(), "de");
    EXPECT_EQ(service.GetText(KeyLocalization::PhrasesPlay), "Spielen");
    EXPECT_THAT(announced, ElementsAre("de")) << "what shows the old language must hear of it";
    EXPECT_EQ(Preferences::GetString("__d"), R"({"language":"de"})");

    service.ChangeLanguage("fr");
    // No code here has a usable table, so each falls back to de. The first moves the service from
    // fr to de and is announced; the other two find de already spoken. With the pt met at the
    // start they make four warnings.
    for (const char* code : {"../languages/en", "xx", ""}) service.ChangeLanguage(code);
    EXPECT_EQ(service.Language(), "de");
    EXPECT_THAT(announced, ElementsAre("de", "fr", "de"));
    // One line for each, which never quotes what was asked for: the saved language is read from a file.
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                AllOf(SizeIs(4), Each(AllOf(HasSubstr("so the game speaks 'de'"), Not(HasSubstr("pt")),
                                            Not(HasSubstr("languages/en")), Not(HasSubstr("xx"))))));
}

TEST_F(Localization, EveryTableHasEveryKeyWithTheSamePlaceholders) {
    ContainerLocalizationKeys keys;
    keys.configLocalizationResourcesAsset = {"languages"};
    keys.languagesToParse = Assets::Load<ConfigLocalization>("config/localization")->supportedLanguages;
    keys.UpdateValues();
    ASSERT_GE(keys.GetKeys().size(), 229u);

    const ServiceLoadLocalizationResourcesAsset loader({"languages"});
    LanguageTable english = loader.LoadLocalizationContainer("en").value();
    for (const std::string& language : keys.languagesToParse) {
        LanguageTable table = loader.LoadLocalizationContainer(language).value();
        for (const std::string& key : keys.GetKeys()) {
            EXPECT_NE(table[key], "") << language << ' ' << key;
            // Presence is compared, not number or order. The bare brace catches forms the other
            // two miss: a translation with {2} fails against an English text with no brace at all.
            for (const char* placeholder : {"{", "{0}", "{1}"}) {
                EXPECT_EQ(Contains(table[key], placeholder), Contains(english[key], placeholder))
                    << language << ' ' << key;
            }
        }
    }
}

TEST_F(Localization, NoTextAsksADesktopPlayerToTouchTheScreen) {
    // The words of a phone's hints, which a player with a mouse cannot follow.
    const std::map<std::string, std::vector<std::string>> touching = {
        {"en", {"Tap ", "tap ", "Touch ", "touch ", "Swipe", "swipe"}},
        {"de", {"Tippe", "tippe", "Berühre", "berühre", "Wische ", "wische "}},
        {"fr", {"Touchez", "touchez", "Appuyez sur une", "Balayez", "balayez"}},
        {"es", {"Toca ", "toca ", "Pulsa ", "pulsa ", "Desliza", "desliza"}},
        {"ru", {"Коснитесь", "коснитесь", "Нажмите на", "нажмите на", "Тапните", "тапните"}},
    };
    const ServiceLoadLocalizationResourcesAsset loader({"languages"});
    for (const auto& [language, words] : touching) {
        const LanguageTable table = loader.LoadLocalizationContainer(language).value();
        for (const auto& [key, text] : table) {
            // The lists carry the limits of the search: "tap " with its space passes over "tape",
            // and "Appuyez sur" is refused only when "une" follows. A language absent from the map
            // is not checked.
            for (const std::string& word : words)
                EXPECT_FALSE(Contains(text, word)) << language << ' ' << key;
        }
    }
}

TEST_F(Localization, ChainPassesOverEmptyTexts) {
    ServiceLoadLocalizationResourcesFile files("texts");
    std::filesystem::create_directories(files.GetPathDirectory());
    WriteFile(files.GetPathFile("en"), R"({"Phrases.Play": "Go", "Phrases.Yes": ""})");
    ServiceLoadLocalizationResourcesAsset shipped({"languages"});
    ProviderLocalizationCached first(files);
    ProviderLocalizationCached second(shipped);
    ProviderLocalizationContainer chain({&first, &second});

    EXPECT_EQ(chain.GetText("en", "Phrases.Play", true), "Go");
    EXPECT_EQ(chain.GetText("en", "Phrases.Yes", false), "Yes");
    EXPECT_EQ(chain.GetText("en", "No.SuchKey", true), std::nullopt);

    EXPECT_TRUE(chain.HasLanguage("fr"));
    EXPECT_FALSE(chain.HasLanguage("pt"));
    for (int i = 0; i < 2; ++i) EXPECT_EQ(chain.GetText("pt", "Phrases.Play", true), std::nullopt);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("cant find container for pt", "cant find container for pt",
                                              "cant find container for pt", "cant find container for pt"))
        << "by each provider at every lookup";
    // A missing table is not remembered as missing.
    WriteFile(files.GetPathFile("pt"), R"({"Phrases.Play": "Jogar"})");
    EXPECT_EQ(chain.GetText("pt", "Phrases.Play", true), "Jogar");

    // The code comes from a save: it names no file outside the folder.
    WriteFile(std::filesystem::path(files.GetPathDirectory()) / "../outside.json",
              R"({"Phrases.Play": "Out"})");
    // The file at that path exists and holds a readable table, so the empty result comes from
    // refusing the code, not from finding nothing.
    EXPECT_FALSE(files.LoadLocalizationContainer("../outside").has_value());
}

/// Texts of the test's own, in two languages, which count the lookups that keep nothing.
class TwoLanguages final : public IServiceLocalization {
public:
    std::string Language() const override { return language; }
    std::string LanguageDefault() const override { return "en"; }
    std::vector<Culture> GetSupportedCultures() const override { return {}; }
    void Initialize() override {}
    void ChangeLanguage(std::string_view newLanguage) override { language = newLanguage; }
    // Counts before searching, so a missing text counts as well. Entries are stored under
    // language/key.
    std::string GetText(std::string_view key, bool isCache) const override {
        if (!isCache) ++uncachedLookups;
        const auto text = texts.find(language + "/" + std::string(key));
        return text == texts.end() ? "" : text->second;
    }

    std::string language = "en";
    std::map<std::string, std::string> texts{
        {"en/Hints", "Corners first;Edges next;"}, {"de/Hints", "Ecken zuerst"}, {"en/Empty", ""}};
    mutable int uncachedLookups = 0;
};

using SplitTexts = RuntimeTest;

TEST_F(SplitTexts, AreSplitOnceForEachLanguageAndAMissingTextIsAskedForAgain) {
    using Texts = ExtensionsServiceLocalization;
    TwoLanguages localization;
    // The separator at the end of the text yields a third, empty part. The reference points into
    // kept storage, which must stay put while another language's parts are added.
    const std::vector<std::string>& hints = Texts::GetValuesArray(localization, "Hints", ';');
    EXPECT_THAT(hints, ElementsAre("Corners first", "Edges next", ""));
    EXPECT_EQ(&Texts::GetValuesArray(localization, "Hints", ';'), &hints);
    EXPECT_EQ(localization.uncachedLookups, 1);

    localization.ChangeLanguage("de");
    EXPECT_THAT(Texts::GetValuesArray(localization, "Hints", ';'), ElementsAre("Ecken zuerst"));
    EXPECT_THAT(hints, SizeIs(3)) << "the other language's parts stay";

    // The language is de here and de/Hints is its one entry, so Empty is missing. Nothing is kept
    // for it and both calls look it up: one lookup for each language's Hints plus these two make
    // four.
    for (int i = 0; i < 2; ++i) EXPECT_THAT(Texts::GetValuesArray(localization, "Empty", ';'), IsEmpty());
    EXPECT_EQ(localization.uncachedLookups, 4);

    localization.ChangeLanguage("en");
    EXPECT_EQ(Texts::GetTextSplitIndex(localization, "Hints", 1, ';'), "Edges next");
    for (const int index : {-1, 3})
        EXPECT_EQ(Texts::GetTextSplitIndex(localization, "Hints", index, ';'), "");
    // An index of 0 is taken as given; -1 asks for a random part, and must cope with an empty list
    // when the text is missing.
    EXPECT_EQ(Texts::GetTextSplitRandom(localization, "Hints", 0, ';'), "Corners first");
    EXPECT_EQ(Texts::GetTextSplitRandom(localization, "Missing", -1, ';'), "");
    EXPECT_THAT((std::vector<std::string>{"Corners first", "Edges next", ""}),
                testing::Contains(Texts::GetTextSplitRandom(localization, "Hints", -1, ';')));
}

TEST(PluralForms, FollowTheLastTwoDigits) {
    const SelectorPlural plural;
    std::string forms;
    // Read by position: 1 and 21 give a; 2, 4 and 104 give b; 0, 5 and 20 give c, as do 11, 14 and
    // 112, which end in 11 to 14. Of the negative counts, -3 gives a and -10 gives c.
    for (const int count : {0, 1, 2, 4, 5, 11, 14, 20, 21, 104, 112, -3, -10}) {
        forms += plural.SelectPluralForm(count, "a|b|c", '|');
    }
    EXPECT_EQ(forms, "cabbccccabcac");
    EXPECT_EQ(plural.SelectPluralForm(5, "a|b", '|'), "");
    // The third form is everything after the second separator, later separators included.
    EXPECT_EQ(plural.SelectPluralForm(5, "a|b|c|", '|'), "c|");
}

}  // namespace
}  // namespace jigsaw
