/*
 * Checks that settings reach their ini file as soon as they are set and are read back from it, and
 * how the ini parser splits lines into keys, values, comments and sections.
 */
#include "storage/project_prefs/project_prefs.hpp"

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using ProjectPreferences = RuntimeTest;

TEST_F(ProjectPreferences, ValuesAreWrittenAtOnceAndReadBack) {
    ProjectPrefs::SetString("A", "k", "v");
    EXPECT_EQ(ReadFile(DataFolder() / "settings/ProjectPreferences.ini"), "\n[A]\n\nk=v\n\n\n");

    ProjectPrefs::SetString("A", "empty", "");
    ProjectPrefs::SetFloat("B", "share", 0.1f);
    ProjectPrefs::SetBool("", "on", true);
    // Without the reset, the reads below could be answered from memory and would prove nothing
    // about the file.
    ProjectPrefs::ResetParser();
    EXPECT_EQ(ProjectPrefs::GetString("A", "empty", "default"), "");
    EXPECT_EQ(ProjectPrefs::GetFloat("B", "share"), 0.1f);
    EXPECT_TRUE(ProjectPrefs::GetBool("", "on"));
    EXPECT_EQ(ProjectPrefs::GetInt("A", "absent", 7), 7);
    // The key exists, but "v" is no number, so the call throws; an absent key gives the default
    // instead.
    EXPECT_THROW(ProjectPrefs::GetInt("A", "k"), std::invalid_argument);
    EXPECT_THROW(ProjectPrefs::RemoveKey("A", "absent"), std::out_of_range);
    EXPECT_TRUE(ProjectPrefs::RemoveKey("A", "k"));
    ProjectPrefs::ResetParser();
    EXPECT_FALSE(ProjectPrefs::HasKey("A", "k"));
}

TEST_F(ProjectPreferences, ACommentedValueIsUnchangedBySaves) {
    const std::filesystem::path path = DataFolder() / "a.ini";
    // The first parser puts the text at `path`, and the second reads it from there. The commented
    // line, the one without a key and the bare word yield no key, which leaves "k".
    const DictionaryIniParser written("; a=b\r\n=c\r\nbare\r\nk=v=w;  note\r\n[s=t]\r\n", path);
    const DictionaryIniParser parser(path);
    EXPECT_THAT(*parser.GetKeys(""), ElementsAre("k"));
    // A header with an "=" is an entry of its own section too, and is written back as the same line.
    EXPECT_THAT(parser.GetSubSections(), ElementsAre("", "s=t"));
    // A line is split at its first "=", so "[s=t]" gives the key "[s" and the value "t]", just as
    // "k=v=w" gives "v=w".
    EXPECT_EQ(parser.GetValue("s=t", "[s"), "t]");
    EXPECT_EQ(parser.Get("", "k")->ToString(), "k=v=w ;note");
    EXPECT_EQ(parser.GetComment("", "k"), "note");
}

}  // namespace
}  // namespace jigsaw
