/*
 * Checks which log tags a configuration lets through and how it gathers new ones, and that a timed
 * section can be disposed twice. Asking about a tag may itself add it to the list, so the order of
 * the calls decides what the list holds.
 */
#include "app/support/logger_tools.hpp"

#include "engine/reflect/assets.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class LoggerTools : public RuntimeTest {};

TEST_F(LoggerTools, AFirstTagIsAddedSwitchedOnAndUncheckingLeavesNewTagsOn) {
    // A copy, so that the tags added below do not end up in the loaded asset.
    ConfigLogger config = *Assets::Load<ConfigLogger>("config/logger");

    EXPECT_TRUE(config.CanLogTag("Profiling"));
    EXPECT_THAT(config.tagsContainerLogs, ElementsAre(Pair("Profiling", true)));

    config.UnCheckAll();
    EXPECT_FALSE(config.CanLogTag("Profiling"));
    EXPECT_TRUE(config.CanLogTag("Ads"));
    // Unchecking reaches the tags already listed and not the default, so Ads, first asked about
    // afterwards, is added switched on. Entries keep the order in which they were added.
    EXPECT_THAT(config.tagsContainerLogs, ElementsAre(Pair("Profiling", false), Pair("Ads", true)));

    config.ReCheckAll();
    config.UpdateTagUsage("Profiling");
    EXPECT_THAT(config.tagsContainerLogs, ElementsAre(Pair("Profiling", true), Pair("Ads", true)));
    config.ClearAll();
    EXPECT_THAT(config.tagsContainerLogs, IsEmpty());
}

TEST_F(LoggerTools, WithoutFillingOnUseAnUnknownTagGetsTheDefaultAndIsNotAdded) {
    ConfigLogger config;
    config.defaultAllTagsAllowed = false;
    config.autoFillOnUsage = false;

    EXPECT_FALSE(config.CanLogTag("Ads"));
    EXPECT_THAT(config.tagsContainerLogs, IsEmpty());
}

TEST_F(LoggerTools, AProfilingSectionWritesNothingAndStopsOnce) {
    const LogCapture log;
    ProfilingSection section = ProfilingTool::StartSection("Initializable Context Storage", "Profiling");

    section.Dispose();
    const TimeSpan stopped = section.Elapsed();
    // Time passes before the second Dispose, and the elapsed time must still be the one read after
    // the first.
    Seconds(1);
    section.Dispose();

    EXPECT_EQ(section.Elapsed(), stopped);
    EXPECT_THAT(log.Texts(LogLevel::Info), IsEmpty());
}

}  // namespace
}  // namespace jigsaw
