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
    words.insert(words.begin(), "game");
    return CommandLine::Parse({.name = "game"}, static_cast<int>(words.size()), words.data());
}

using CommandLineTest = RuntimeTest;

TEST_F(CommandLineTest, ReadsFolderSettingsAndSize) {
    const std::filesystem::path file = DataFolder() / "mine.yaml";
    WriteFile(file, "ads: {fill: false}");
    const auto flags = Parse({"--data-dir", "saves", "--size=1280x800", "--settings", file.c_str()}).value();
    EXPECT_EQ(flags.dataFolder, "saves");
    EXPECT_EQ(flags.size, (Vector2Int{1280, 800}));
    EXPECT_EQ(flags.settings.At("ads").At("fill").Text(), "false");
}

TEST_F(CommandLineTest, ABadFlagIsOneLineThatNamesIt) {
    const std::vector<std::vector<const char*>> cases = {
        {"--fullscreen"},        {"stray"},           {"--size"},
        {"--size", "540"},       {"--size", "0x960"}, {"--size", "540x960x2"},
        {"--size", "540x99999"}, {"--settings", "/"}, {"--settings", "/no/such.yaml"}};
    for (const auto& words : cases) {
        EXPECT_THAT([&] { Parse(words); }, ThrowsMessage<std::invalid_argument>(
                                               AllOf(HasSubstr(words.back()), Not(HasSubstr("\n")))));
    }
}

}  // namespace
}  // namespace jigsaw
