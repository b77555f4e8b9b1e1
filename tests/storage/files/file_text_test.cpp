/*
 * Drives a text file that is saved through a temporary file and keeps its previous text as a
 * backup, using real files in the test's data folder. Faults injected at single file steps show
 * what a failed save leaves on disk and what it logs. Reads of a file that cannot exist give empty
 * text.
 */
#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "storage/files/storage_file_text.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

class FileText : public RuntimeTest {
protected:
    static StorageFileText Open(std::string_view name) {
        return FactoryStorageFileText(ConfigPathLocalFile{}).Create(DataFolder() / name);
    }

    LogFileFaults faults;
};

TEST_F(FileText, AFirstSaveReplacesAnEmptyFileAndEachLaterOneKeepsTheTextBefore) {
    const StorageFileText file = Open("saves/new/file_1");
    EXPECT_EQ(file.Read(faults), "");
    EXPECT_EQ(file.ReadBackup(faults), "");
    EXPECT_TRUE(fs::is_directory(DataFolder() / "saves/new"))
        << "a read makes the folder of a file never written";

    ASSERT_TRUE(file.Save("first", faults));
    EXPECT_EQ(ReadFile(file.PathFile()), "first");
    // The backup must exist and be empty: for a missing file TryReadFile gives nullopt, which
    // would not equal the empty text.
    EXPECT_EQ(TryReadFile(file.PathBackup()), "");
    EXPECT_FALSE(fs::exists(file.PathTemp()));

    ASSERT_TRUE(file.Save("second", faults));
    EXPECT_EQ(file.Read(faults), "second");
    EXPECT_EQ(file.ReadBackup(faults), "first");
}

TEST_F(FileText, AFailedSaveLeavesTheFilesAsTheyWereAndTellsWhereItFailed) {
    // One way for a save to fail: the step that breaks, the suffix which, added to the main path,
    // names the file it breaks on, and whether the failure falls in replacing the files rather
    // than in writing the temporary one.
    struct Case {
        FileStep step;
        std::string_view suffix;
        bool isReplacing;
    };
    for (const bool isFirst : {true, false}) {
        for (const auto [step, suffix, isReplacing] :
             {Case{FileStep::Open, ".tmp", false}, Case{FileStep::Write, ".tmp", false},
              Case{FileStep::Link, ".bkpRp", true}, Case{FileStep::Rename, "", true}}) {
            // Each combination gets its own file name, so no text or backup from an earlier round
            // can satisfy the checks.
            const StorageFileText file = Open(fmt::format("file_{}_{}", isFirst, static_cast<int>(step)));
            SCOPED_TRACE(file.PathFile().string());
            if (!isFirst) {
                ASSERT_TRUE(file.Save("first", faults));
                ASSERT_TRUE(file.Save("second", faults));
            }
            const std::string broken = file.PathFile().string() + std::string(suffix);
            {
                // Step and path must both match, so other file operations run normally. The
                // subscription lives only in this block, after the two preparing saves and before
                // the checks that read the files.
                const Subscription fault = InterceptFileSteps([&](FileStep at, const fs::path& path) {
                    return at == step && path == broken ? FileFault::Error : FileFault::None;
                });
                EXPECT_FALSE(file.Save("third", faults));
            }
            const std::vector<std::string> errors = log.TakeErrors();
            ASSERT_THAT(errors, SizeIs(1));
            // The log line shows the stage: a replacing failure starts with the main path, while a
            // writing failure names the temporary file and lacks that prefix.
            if (isReplacing) {
                EXPECT_THAT(errors[0], StartsWith("At " + file.PathFile().string() + " filesystem_error: "));
            } else {
                EXPECT_THAT(errors[0], AllOf(Not(StartsWith("At ")), HasSubstr(file.PathTemp().string())));
            }
            EXPECT_EQ(TryReadFile(file.PathFile()),
                      isFirst ? std::nullopt : std::optional<std::string>("second"));
            // After a later save that fails at Link or Rename only the main file is compared, and
            // it must still hold "second". In the other cases the backup must be absent or still
            // "first".
            if (isFirst || !isReplacing) {
                EXPECT_EQ(TryReadFile(file.PathBackup()),
                          isFirst ? std::nullopt : std::optional<std::string>("first"));
            }
            EXPECT_FALSE(fs::exists(file.PathTemp()));
        }
    }
}

TEST_F(FileText, AFolderThatCannotBeMadeReadsAsAMissingFileAndIsLoggedOnce) {
    WriteFile(DataFolder() / "taken", "a file where the folder would be");
    const StorageFileText file = Open("taken/file_1");
    EXPECT_EQ(file.Read(faults), "");
    EXPECT_EQ(file.ReadBackup(faults), "");
    EXPECT_EQ(file.Read(faults), "");
    // Three reads leave one entry. Taking the errors also empties the log, which the next line
    // confirms.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("taken")));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace jigsaw
