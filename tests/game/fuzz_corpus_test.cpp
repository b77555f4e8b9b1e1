#include <filesystem>

#include "engine/core/files.hpp"
#include "fuzz_targets.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

// Each input that a fuzzer once broke the game with, and the seeds it starts from. A target aborts, with the
// file named, for an input that the game does not survive as it should.
TEST(FuzzCorpus, TheGameSurvivesEveryKeptInput) {
    namespace fs = std::filesystem;
    int inputs = 0;
    for (const FuzzTarget& target : FuzzTargets) {
        const fs::path folder = ShareFolder() / "fuzz_corpus" / target.name;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const std::string bytes = ReadFile(entry.path());
            target.run({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace jigsaw
