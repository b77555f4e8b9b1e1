/*
 * Writes eleven entries to a journal with a limit of 9 and checks that the newest five remain, 16
 * to 18 in the old file and 19 and 20 in the current one.
 */
#include "engine/core/files.hpp"
#include "platform/analytics/stand_in_support.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using Journal = RuntimeTest;

TEST_F(Journal, KeepsTheLatestEntriesInOrderWithinItsLimit) {
    const StandInJournal journal("service", 9);
    for (int entry = 10; entry < 21; ++entry) journal.Write(entry);
    Frames();

    EXPECT_EQ(ReadFile(DataFolder() / "stand_ins/service.old.jsonl"), "16\n17\n18\n");
    EXPECT_EQ(ReadFile(DataFolder() / "stand_ins/service.jsonl"), "19\n20\n");
}

}  // namespace
}  // namespace jigsaw
