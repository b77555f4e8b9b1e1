/*
 * Checks that the journal stays within its size by moving to a new file, and that failing writes
 * do not flood the log.
 */
#include "engine/core/files.hpp"
#include "platform/analytics/stand_in_support.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using Journal = RuntimeTest;

TEST_F(Journal, KeepsTheLatestEntriesInOrderWithinItsLimit) {
    const StandInJournal journal("service", 9);
    // Each entry takes three bytes with its line break, so three fill the limit of 9. After 10 to
    // 18 the old file holds 16 to 18 and the current one 19 and 20.
    for (int entry = 10; entry < 21; ++entry) journal.Write(entry);
    Frames();

    EXPECT_EQ(ReadFile(DataFolder() / "stand_ins/service.old.jsonl"), "16\n17\n18\n");
    EXPECT_EQ(ReadFile(DataFolder() / "stand_ins/service.jsonl"), "19\n20\n");
}

TEST_F(Journal, AFullDiskIsLoggedOncePerCauseUntilAWriteGoesThrough) {
    const StandInJournal journal("service");
    const auto fill = [&](FileFault fault) {
        // The fault lasts as long as this subscription, so the frames must run before the lambda
        // returns.
        const Subscription full = InterceptFileSteps([fault](FileStep step, const std::filesystem::path&) {
            return step == FileStep::Write ? fault : FileFault::None;
        });
        for (int entry = 0; entry < 40; ++entry) journal.Write(entry);
        Frames();
    };
    fill(FileFault::NoSpace);
    fill(FileFault::Error);
    // Eighty failed writes give two warnings, one for each cause.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2);

    journal.Write(1);
    Frames();
    fill(FileFault::NoSpace);
    // The write that went through resets this, so the same cause is logged again.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3);
}

}  // namespace
}  // namespace jigsaw
