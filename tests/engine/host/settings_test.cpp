/*
 * Checks how Settings::Load lays a user's YAML over the defaults and how it refuses mistakes.
 * SettingsKiosk is a small section made for these tests, and Load gives it the same defaults each
 * time, so a test varies the overrides alone. Mistakes are thrown by Load itself, before a Get
 * asks for the section.
 */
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
        // A value outside this range is refused, not clamped: -1 and 3601 are both errors below.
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
        // The defaults leave out answer and delaySec, which keep the values they have in the
        // struct.
        Settings::Load(YamlNode::Parse("kiosk: {host: local, retries: 2}", "defaults.yaml"),
                       YamlNode::Parse(overrides, "mine.yaml"));
    }
};

TEST_F(SettingsTest, AFileChangesOnlyWhatItNames) {
    Load("kiosk: {retries: 5}");
    EXPECT_EQ(Settings::Get<SettingsKiosk>().host, "local");
    EXPECT_EQ(Settings::Get<SettingsKiosk>().retries, 5);

    Load("kiosk:\n  # retries: 5");
    // The section is there but empty, its one line being a comment, and that is no mistake. The 5
    // of the load before is gone as well: each load starts from the defaults.
    EXPECT_EQ(Settings::Get<SettingsKiosk>().retries, 2);
}

// The file, the line, the key where the game knows it and the kind of fault: never a text of the file, which
// MARKER stands for.
TEST_F(SettingsTest, AMistakeIsOneLineThatSaysWhereBeforeAnybodyReadsTheSectionAndQuotesNothing) {
    for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, const char*>>{
             {"\nMARKER: {retries: 1}",
              "mine.yaml:2: there is no settings section of this name (there are: kiosk)"},
             {"kiosk:\n  MARKER: 1",
              "mine.yaml:2: SettingsKiosk has no field of this name (it has: host, retries, answer, "
              "delaySec)"},
             {"kiosk:\n  retries: MARKER", "mine.yaml:2: retries: the value is not an integer"},
             {"kiosk:\n  retries: 2.5", "mine.yaml:2: retries: the value is not an integer"},
             {"kiosk:\n  retries: 30000000000", "mine.yaml:2: retries: a number is out of range"},
             {"kiosk:\n  answer: MARKER", "mine.yaml:2: answer: a name is no Answer (it has: Yes, No)"},
             {"kiosk:\n  answer: 42", "mine.yaml:2: answer: a name is no Answer"},
             {"kiosk:\n  delaySec: -1", "mine.yaml:2: delaySec: a number is not within"},
             {"kiosk:\n  delaySec: 1e308", "mine.yaml:2: delaySec: a number is out of range"},
             {"kiosk:\n  delaySec: 3601", "mine.yaml:2: delaySec: a number is not within"},
             {"kiosk:\n  delaySec: .nan", "mine.yaml:2: delaySec: the value is not a number"},
             {"kiosk:\n  retries: 1\n  retries: 2", "mine.yaml:3: a key stands twice in one map"},
             {"kiosk:\n  MARKER: 1\n  MARKER: 2", "mine.yaml:3: a key stands twice in one map"},
             {"kiosk:\n  host: \"\\qMARKER\"", "mine.yaml:2: unknown escape character"},
             {"\n- kiosk", "mine.yaml:2: expected a map"},
             {"kiosk:\n  retries: [1", "mine.yaml:2: end of sequence flow not found"},
         }) {
        EXPECT_THAT([&] { Load(text); },
                    ThrowsMessage<AssetError>(
                        AllOf(HasSubstr(expected), Not(HasSubstr("MARKER")), Not(HasSubstr("\n")))))
            << text;
    }
}

TEST_F(SettingsTest, AnAliasIsReadWhereItStandsButABombOfThemIsRefusedBeforeItGrows) {
    EXPECT_EQ(YamlNode::Parse("a: &a [1, 2]\nb: *a", "mine.yaml").At("b").Items().size(), 2u);

    // Nine anchors, each a list of nine aliases of the one before: a few hundred bytes for 9^9 values.
    std::string bomb = "a0: &a0 [x]\n";
    // Level 1 is a list of nine times a0, level 2 of nine times a1, and so on, so level 9 stands
    // for 9^9 = 387420489 values.
    for (int level = 1; level <= 9; ++level) {
        bomb += fmt::format("a{}: &a{} [", level, level);
        // The comma goes before each alias but the first.
        for (int alias = 0; alias < 9; ++alias) bomb += fmt::format("{}*a{}", alias ? ", " : "", level - 1);
        bomb += "]\n";
    }
    // The names a0 to a9 are no settings sections either, so this message also shows that the size
    // is checked before the sections are.
    EXPECT_THAT([&] { Load(bomb + "kiosk: {retries: 1}"); },
                ThrowsMessage<AssetError>(
                    AllOf(HasSubstr("mine.yaml:"), HasSubstr("expands to more than"), Not(HasSubstr("\n")))));
}

}  // namespace
}  // namespace jigsaw
