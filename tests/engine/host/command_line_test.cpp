/*
 * Checks which values CommandLine::Parse reads from good flags and how it words its refusal of bad
 * ones.
 */
#include "engine/host/command_line.hpp"

#include "engine/core/files.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

std::optional<CommandLine> Parse(std::vector<const char*> words) {
    // The first word of argv is the program, so the flags under test start at the second. The
    // vector is a copy, and the caller's list stays as it was.
    words.insert(words.begin(), "game");
    return CommandLine::Parse({.name = "game"}, static_cast<int>(words.size()), words.data());
}

using CommandLineTest = RuntimeTest;

TEST_F(CommandLineTest, ReadsFolderSettingsAndSize) {
    // Kept in a variable because the flags below hold a pointer into it.
    const std::filesystem::path file = DataFolder() / "mine.yaml";
    WriteFile(file, "ads: {fill: false}");
    const auto flags = Parse({"--data-dir", "saves", "--size=1280x800", "--settings", file.c_str()}).value();
    EXPECT_EQ(flags.dataFolder, "saves");
    EXPECT_EQ(flags.size, (Vector2Int{1280, 800}));
    EXPECT_EQ(flags.settings.At("ads").At("fill").Text(), "false");
}

TEST_F(CommandLineTest, ABadFlagIsOneLineThatNamesTheOptionButQuotesNoValue) {
    struct Case {
        std::vector<const char*> words;
        const char* expected;
    };
    // MARKER is text typed by the user that must not come back in the message. A size is refused
    // for a side of zero (0x960), for a side that is too large (540x99999) and for text left over
    // after the height (540x960xMARKER).
    const Case cases[] = {
        {{"--fullscreen"}, "an argument that the program does not take"},
        {{"MARKER"}, "an argument that the program does not take"},
        {{"--size"}, "--size"},
        {{"--size", "540MARKER"}, "--size: a window size lies from"},
        {{"--size", "0x960"}, "--size: a window size lies from"},
        {{"--size", "540x960xMARKER"}, "--size: a window size lies from"},
        {{"--size", "540x99999"}, "--size: a window size lies from"},
        // The file is named, as every refused file is.
        {{"--settings", "/"}, "settings file '/'"},
        {{"--settings", "/no/such.yaml"}, "settings file '/no/such.yaml'"},
    };
    for (const auto& [words, expected] : cases) {
        EXPECT_THAT([&] { Parse(words); },
                    ThrowsMessage<std::invalid_argument>(
                        AllOf(HasSubstr(expected), Not(HasSubstr("MARKER")), Not(HasSubstr("\n")))))
            << words.back();
    }
}

}  // namespace
}  // namespace jigsaw
