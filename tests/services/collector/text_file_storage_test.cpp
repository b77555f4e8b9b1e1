/*
 * Checks the line file that keeps a backup, and the stream of numbered bucket files built for the
 * same kind of lines. Lines are appended to the newest bucket, read from the oldest, and deleted
 * from the head once handled, so a bucket that is used up disappears. Tests look at the files on
 * disk as well as the answers, and count the reports in the recording logger. Disk errors are made
 * by intercepting file steps for as long as a subscription lives, so the place where it is held
 * decides which calls fail.
 */
#include "services/collector/text_file_storage.hpp"

#include <gmock/gmock.h>

#include <functional>

#include "collector_test.hpp"
#include "engine/core/files.hpp"
#include "services/collector/strings_stream_file_provider.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw::inline services::collector {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
namespace fs = std::filesystem;

/// Fails every step of that kind on paths below the folder while it lives.
Subscription BreakSteps(FileStep broken, fs::path folder) {
    // The captures are copies because the handler goes on running after this function has
    // returned. The caller must keep the subscription: dropping it ends the faults at once.
    return InterceptFileSteps([broken, folder](FileStep step, const fs::path& path) {
        return step == broken && IsInsideFolder(path, folder) ? FileFault::Error : FileFault::None;
    });
}

class LineFile : public RuntimeTest {
protected:
    // The body runs after the members are built, so the storage is constructed before its folders
    // exist and must not need them until it is first used.
    LineFile() {
        for (const fs::path& path : {main, temp, backup}) CreateFolder(path.parent_path());
    }

    std::string Main() const { return ReadFile(main); }
    std::string Backup() const { return ReadFile(backup); }

    // The paths below are derived from this one and the storage from them, so the order of
    // declaration matters.
    fs::path folder = DataFolder() / "lines";
    fs::path main = folder / "events" / "0";
    fs::path temp = folder / "temp" / "0";
    fs::path backup = folder / "backups" / "0";
    collector_test::RecordingLogger recorded;
    TextFileStorage file{main, temp, backup, recorded.logger};
};

TEST_F(LineFile, AppendKeepsTheContentBeforeAsBackupAndLeavesNoTemporaryFile) {
    file.TryCreateFiles();

    EXPECT_TRUE(file.StreamAddLineAndSave("{\"a\":1}"));
    EXPECT_EQ(Main(), "{\"a\":1}\n");
    // The backup holds what the main file had before the last change, which was nothing. After the
    // next append it holds the first line only.
    EXPECT_EQ(Backup(), "");
    EXPECT_FALSE(fs::exists(temp));

    EXPECT_TRUE(file.StreamAddLineAndSave("{\"b\":2}"));
    EXPECT_EQ(Main(), "{\"a\":1}\n{\"b\":2}\n");
    EXPECT_EQ(Backup(), "{\"a\":1}\n");
    EXPECT_THAT(file.StreamReadAllLinesBackup(), ElementsAre("{\"a\":1}"));
}

TEST_F(LineFile, DeletingLinesFromTheHeadSaysWhetherAnyAreLeft) {
    struct Case {
        std::string content;
        int count;
        LinesDeleted result;
        std::string left;
    };
    // Asking for more lines than there are is no error: five from a file of one line just empties
    // it. Zero removes nothing and reports Remaining, since lines are still there.
    for (const Case& c :
         {Case{"a\nb\n", 2, LinesDeleted::Empty, ""}, Case{"a\nb\nc\n", 2, LinesDeleted::Remaining, "c\n"},
          Case{"a\n", 5, LinesDeleted::Empty, ""}, Case{"a\nb\n", 0, LinesDeleted::Remaining, "a\nb\n"}}) {
        WriteFile(main, c.content);
        EXPECT_EQ(file.StreamDeleteLines(c.count), c.result) << c.content << " less " << c.count;
        EXPECT_EQ(Main(), c.left) << c.content << " less " << c.count;
    }
}

TEST_F(LineFile, DeletingALineRemovesEveryCopyAndKeepsTheOrder) {
    WriteFile(main, "x\ny\nx\nz\n");
    file.StreamDeleteLine("x");
    EXPECT_EQ(Main(), "y\nz\n");
    // The match is exact, so "X" does not find "x", and a line that is not there leaves the file
    // unchanged.
    file.StreamDeleteLine("X");
    EXPECT_EQ(Main(), "y\nz\n");
}

TEST_F(LineFile, AReadStopsAtTheLineThatPassesTheBudget) {
    WriteFile(main, "aa\nbb\ncc\ndd\n");  // Each line is four bytes in memory.

    // Even a budget of 0 gives one line, so a reader always moves on, however long the line is.
    EXPECT_THAT(file.StreamReadLines(0, 0).lines, ElementsAre("aa"));
    const LinesRead two = file.StreamReadLines(1, 5);
    EXPECT_THAT(two.lines, ElementsAre("bb", "cc"));
    EXPECT_FALSE(two.isAllDataRead);
    const LinesRead rest = file.StreamReadLines(2, 1000);
    EXPECT_THAT(rest.lines, ElementsAre("cc", "dd"));
    EXPECT_TRUE(rest.isAllDataRead);
    // A start just past the last line gives no lines and does not throw.
    EXPECT_THAT(file.StreamReadLines(4, 1000).lines, IsEmpty());
}

TEST_F(LineFile, AChangeThatFailsLeavesTheFileAsItWas) {
    WriteFile(main, "a\nb\n");
    // Only renames fail, so the new content can still be written but not put in the main file's
    // place. That is why the old content has to survive.
    const Subscription broken = BreakSteps(FileStep::Rename, folder);

    EXPECT_FALSE(file.StreamAddLineAndSave("c"));
    EXPECT_EQ(file.StreamDeleteLines(1), LinesDeleted::Failed);
    // This method returns nothing, so the third entry in the recorded failures is the only sign
    // that it failed.
    file.StreamDeleteLine("a");
    EXPECT_EQ(Main(), "a\nb\n");
    EXPECT_EQ(recorded.failures.size(), 3);
}

TEST_F(LineFile, AMissingFileIsThrownForTheCallerToReport) {
    // No file was created here. The error goes to the caller and is not logged as well, so it is
    // not reported twice.
    EXPECT_THROW(file.StreamReadLines(0, 100), fs::filesystem_error);
    EXPECT_THAT(recorded.failures, IsEmpty());
}

class BucketStream : public RuntimeTest {
protected:
    // Creates the folders themselves, because the file in each of them is named after the number
    // of its bucket.
    BucketStream() {
        for (const fs::path& path : {events, temp, backups}) CreateFolder(path);
    }

    std::string Bucket(int id) const { return ReadFile(events / std::to_string(id)); }

    fs::path events = DataFolder() / "BI" / "Events";
    fs::path temp = DataFolder() / "BI" / "Temp";
    fs::path backups = DataFolder() / "BI" / "EventsBackups";
    collector_test::RecordingLogger recorded;
    StringsBucketsStreamFileProviderBackuped stream{events, temp, backups, recorded.logger};
};

TEST_F(BucketStream, StartsFromTheNumberedFilesAndDeletesTheOthers) {
    WriteFile(events / "3", "three\n");
    WriteFile(events / "7", "seven\n");
    WriteFile(events / "notes", "?");
    // Read as 7, it would be no bucket's file, yet count against the disk limit for good.
    WriteFile(events / "007", "stray\n");
    // Bucket numbers may have gaps: reading starts at the lowest, 3, and saving goes on at the
    // highest, 7.
    stream.Initialize();

    EXPECT_FALSE(fs::exists(events / "notes"));
    EXPECT_FALSE(fs::exists(events / "007"));
    EXPECT_EQ(stream.ReadingBucketId(), 3);
    // The limit of 1 << 20 bytes is far above what bucket 7 holds, so the line joins it instead of
    // starting bucket 8.
    EXPECT_EQ(stream.StreamSave("more", 1 << 20), 7);
    const StreamLinesRead first = stream.StreamRead(0, 1000);
    EXPECT_THAT(first.lines, ElementsAre("three"));
    EXPECT_EQ(first.bucketId, 3);
    // Bucket 3 has been read to its end, but bucket 7 still waits, so the two flags differ.
    EXPECT_TRUE(first.isAllEventsReadFromBucket);
    EXPECT_FALSE(first.isAllDataRead);
    // Takes the one line that was read from bucket 3. That empties the bucket while a newer one
    // exists, so its file goes.
    EXPECT_TRUE(stream.StreamDelete(1));
    EXPECT_FALSE(fs::exists(events / "3"));
    EXPECT_EQ(Bucket(7), "seven\nmore\n");
}

TEST_F(BucketStream, AFullBucketStartsTheNext) {
    stream.Initialize();
    // The ten characters go into bucket 0 because it was still empty; the bucket is then full for
    // a limit of 10, and the next line opens bucket 1. "a" leaves bucket 1 well below the limit,
    // so "b" joins it.
    EXPECT_EQ(stream.StreamSave("0123456789", 10), 0);
    EXPECT_EQ(stream.StreamSave("a", 10), 1);
    EXPECT_EQ(stream.StreamSave("b", 10), 1);
    EXPECT_EQ(Bucket(0), "0123456789\n");
    EXPECT_EQ(Bucket(1), "a\nb\n");
}

TEST_F(BucketStream, AnEmptiedLastBucketStartsTheStreamAgainAtZeroWithItsFiles) {
    stream.Initialize();
    // With a limit of 5 this line fills bucket 0 by itself, so "a" goes to bucket 1 and the stream
    // has two buckets to delete.
    stream.StreamSave("0123456789", 5);
    stream.StreamSave("a", 5);
    ASSERT_TRUE(stream.StreamDelete(1));  // Bucket 0 is empty and goes.
    EXPECT_FALSE(fs::exists(events / "0"));
    ASSERT_TRUE(stream.StreamDelete(1));  // Bucket 1 was the last.
    EXPECT_FALSE(fs::exists(events / "1"));

    // Bucket 0 is known from before, yet gets its files again.
    EXPECT_EQ(stream.StreamSave("b", 5), 0);
    EXPECT_EQ(Bucket(0), "b\n");
    // Unlike bucket 1 above, bucket 0 is already where the stream would start again, so it is
    // emptied and its file is kept.
    EXPECT_TRUE(stream.StreamDelete(1));
    EXPECT_EQ(Bucket(0), "");  // The only bucket stays.
}

TEST_F(BucketStream, TheReaderComesBackForLinesAddedToTheBucketItFinished) {
    stream.Initialize();
    stream.StreamSave("a", 100);
    const StreamLinesRead first = stream.StreamRead(0, 1000);
    // Says only that nothing is left for now; a later save makes more to read.
    EXPECT_TRUE(first.isAllDataRead);

    stream.StreamSave("b", 100);
    const StreamLinesRead second = stream.StreamRead(1, 1000);
    EXPECT_THAT(second.lines, ElementsAre("b"));
    EXPECT_EQ(second.bucketId, 0);
}

TEST_F(BucketStream, AFailedDeletionKeepsTheBucketAndItsEvents) {
    // A bucket that keeps lines is written again and put in place; one that goes whole is removed.
    const std::pair<FileStep, int> cases[] = {{FileStep::Rename, 1}, {FileStep::Remove, 2}};
    for (const auto [step, lines] : cases) {
        // Each case works below a folder of its own, so nothing left by the first can disturb the
        // second.
        const fs::path root = DataFolder() / std::to_string(lines);
        StringsBucketsStreamFileProviderBackuped bucket{root / "events", root / "temp", root / "backups",
                                                        recorded.logger};
        for (const char* folder : {"events", "temp", "backups"}) CreateFolder(root / folder);
        bucket.Initialize();
        bucket.StreamSave("0123456789", 100);
        bucket.StreamSave("b", 100);
        // The smaller limit makes bucket 0 count as full, which puts "a" in bucket 1. Bucket 0
        // needs a newer one after it to be removed whole.
        bucket.StreamSave("a", 5);
        recorded.failures.clear();
        {
            // Held in a block of its own, so the faults end before the files are checked and the
            // next case is set up.
            const Subscription broken = BreakSteps(step, root);
            EXPECT_FALSE(bucket.StreamDelete(lines)) << lines;
        }
        EXPECT_EQ(recorded.failures.size(), 1) << lines;
        EXPECT_EQ(ReadFile(root / "events" / "0"), "0123456789\nb\n") << lines;
        // A failed deletion must not go on to take lines from the next bucket.
        EXPECT_EQ(ReadFile(root / "events" / "1"), "a\n") << lines;
    }
}

TEST_F(BucketStream, AnOlderBucketThatNeitherCopyGivesIsGivenUpAndTheReaderGoesOn) {
    struct Case {
        std::string name;
        /// Spoils bucket 3 of the stream; what it answers undoes that at the end of the case.
        std::function<Subscription(StringsBucketsStreamFileProviderBackuped&)> spoil;
        std::size_t reports;
    };
    const Case cases[] = {
        // Each copy is reported as it fails, and again as the bucket is given up.
        {"unreadable",
         [](StringsBucketsStreamFileProviderBackuped&) {
             // Matches by file name alone, so it hits bucket 3 in the events folder and in the
             // backups folder, and neither copy can be read.
             return InterceptFileSteps([](FileStep step, const fs::path& path) {
                 return step == FileStep::Read && path.filename() == "3" ? FileFault::Error : FileFault::None;
             });
         },
         4},
        // Dropped for space under the reader, which finds it gone.
        {"dropped",
         [](StringsBucketsStreamFileProviderBackuped& bucket) {
             EXPECT_EQ(bucket.DeleteOldestBucket(), 3);
             // An empty subscription, as there is nothing to undo: the bucket is gone for good.
             return Subscription();
         },
         2},
    };
    for (const Case& c : cases) {
        const fs::path root = DataFolder() / c.name;
        for (const char* folder : {"events", "temp", "backups"}) CreateFolder(root / folder);
        WriteFile(root / "events" / "3", "a\n");
        WriteFile(root / "events" / "4", "b\n");
        StringsBucketsStreamFileProviderBackuped bucket{root / "events", root / "temp", root / "backups",
                                                        recorded.logger};
        bucket.Initialize();
        // Leaves only the reports made from here on, so that the expected number does not depend
        // on the setup.
        recorded.failures.clear();
        {
            const Subscription spoiled = c.spoil(bucket);
            const StreamLinesRead givenUp = bucket.StreamRead(0, 1000);
            EXPECT_THAT(givenUp.lines, IsEmpty()) << c.name;
            // The call that gives a bucket up answers no lines and the number -1, with both flags
            // false. A caller can thus tell it from the end of the data and knows to ask again.
            EXPECT_EQ(givenUp.bucketId, -1) << c.name;
            EXPECT_FALSE(givenUp.isAllEventsReadFromBucket) << c.name;
            EXPECT_FALSE(givenUp.isAllDataRead) << c.name;
        }
        EXPECT_FALSE(fs::exists(root / "events" / "3")) << c.name;
        EXPECT_THAT(recorded.failures, SizeIs(c.reports)) << c.name;

        // The same call again moves on to bucket 4, from its first line, and that one is the last.
        const StreamLinesRead next = bucket.StreamRead(0, 1000);
        EXPECT_THAT(next.lines, ElementsAre("b")) << c.name;
        EXPECT_EQ(next.bucketId, 4) << c.name;
        EXPECT_TRUE(next.isAllDataRead) << c.name;
        recorded.failures.clear();
    }
}

TEST_F(BucketStream, AnUnreadableBucketIsReadFromItsBackupAndOnlyAMissingFileGoesUnreported) {
    struct Case {
        std::string name;
        /// Spoils the main file; what it answers undoes that at the end of the case.
        std::function<Subscription(const fs::path&)> spoil;
        std::size_t reports;
    };
    const Case cases[] = {
        {"missing",
         [](const fs::path& main) {
             RemoveFile(main);
             return Subscription();
         },
         0},
        {"a folder",
         [](const fs::path& main) {
             // With a folder in its place the path exists but cannot be read as a file, so this is
             // reported, unlike a file that is simply missing.
             RemoveFile(main);
             CreateFolder(main);
             return Subscription();
         },
         1},
        {"unreadable",
         [](const fs::path& main) {
             return InterceptFileSteps([main](FileStep step, const fs::path& path) {
                 // Compares the whole path, so only the main file fails and the backup, which has
                 // the same file name, can still be read.
                 return step == FileStep::Read && path == main ? FileFault::Error : FileFault::None;
             });
         },
         1},
    };
    for (const Case& c : cases) {
        const fs::path root = DataFolder() / c.name;
        for (const char* folder : {"events", "temp", "backups"}) CreateFolder(root / folder);
        StringsBucketsStreamFileProviderBackuped bucket{root / "events", root / "temp", root / "backups",
                                                        recorded.logger};
        bucket.Initialize();
        bucket.StreamSave("a", 100);
        bucket.StreamSave("b", 100);  // The backup holds "a".
        recorded.failures.clear();
        // Keeps a name for the subscription so that the fault lasts through the read below and
        // ends with this turn of the loop.
        const Subscription spoiled = c.spoil(root / "events" / "0");

        // The backup is one save behind, so "b" is not in the answer: falling back can lose the
        // newest line but still gives the older ones.
        EXPECT_THAT(bucket.StreamRead(0, 1000).lines, ElementsAre("a")) << c.name;
        EXPECT_THAT(recorded.failures, SizeIs(c.reports)) << c.name;
    }
}

}  // namespace
}  // namespace jigsaw::inline services::collector
