#include "engine/host/settings.hpp"

#include <fmt/format.h>

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

struct SettingsKiosk {
    enum class Answer { Yes, No };

    static constexpr std::string_view Section = "kiosk";
    static void Describe(Fields<SettingsKiosk>& fields) {
        fields("host", &SettingsKiosk::host);
        fields("retries", &SettingsKiosk::retries);
        fields("answer", &SettingsKiosk::answer);
        fields("delaySec", &SettingsKiosk::delaySec).Within(0, Settings::LongestWaitSec);
    }

    std::string host;
    int retries = 0;
    Answer answer = Answer::Yes;
    float delaySec = 0;
};

class SettingsTest : public RuntimeTest {
protected:
    static void Load(std::string_view overrides) {
        Settings::Load(YamlNode::Parse("kiosk: {host: local, retries: 2}", "defaults.yaml"),
                       YamlNode::Parse(overrides, "mine.yaml"));
    }
};

TEST_F(SettingsTest, AFileChangesOnlyWhatItNames) {
    Load("kiosk: {retries: 5}");
    EXPECT_EQ(Settings::Get<SettingsKiosk>().host, "local");
    EXPECT_EQ(Settings::Get<SettingsKiosk>().retries, 5);

    Load("kiosk:\n  # retries: 5");
    EXPECT_EQ(Settings::Get<SettingsKiosk>().retries, 2);
}

TEST_F(SettingsTest, AMistakeIsOneLineThatSaysWhereBeforeAnybodyReadsTheSection) {
    for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"\nkisok: {retries: 1}", "kisok"},
             {"kiosk:\n  retrys: 1", "retrys"},
             {"kiosk:\n  retries: many", "many"},
             {"kiosk:\n  answer: 42", "42"},
             {"kiosk:\n  delaySec: -1", "delaySec: a number is not within"},
             {"kiosk:\n  delaySec: 1e308", "1e308"},
             {"kiosk:\n  delaySec: 3601", "delaySec: a number is not within"},
             {"kiosk:\n  delaySec: .nan", "nan"},
             {"\n- kiosk", ""},
             {"kiosk:\n  retries: [1", ""},
         }) {
        EXPECT_THAT([&] { Load(text); },
                    ThrowsMessage<AssetError>(
                        AllOf(HasSubstr("mine.yaml:2"), HasSubstr(expected), Not(HasSubstr("\n")))))
            << text;
    }
}

TEST_F(SettingsTest, AnAliasIsReadWhereItStandsButABombOfThemIsRefusedBeforeItGrows) {
    EXPECT_EQ(YamlNode::Parse("a: &a [1, 2]\nb: *a", "mine.yaml").At("b").Items().size(), 2u);

    // Nine anchors, each a list of nine aliases of the one before: a few hundred bytes for 9^9 values.
    std::string bomb = "a0: &a0 [x]\n";
    for (int level = 1; level <= 9; ++level) {
        bomb += fmt::format("a{}: &a{} [", level, level);
        for (int alias = 0; alias < 9; ++alias) bomb += fmt::format("{}*a{}", alias ? ", " : "", level - 1);
        bomb += "]\n";
    }
    EXPECT_THAT([&] { Load(bomb + "kiosk: {retries: 1}"); },
                ThrowsMessage<AssetError>(
                    AllOf(HasSubstr("mine.yaml:"), HasSubstr("expands to more than"), Not(HasSubstr("\n")))));
}

}  // namespace
}  // namespace jigsaw
