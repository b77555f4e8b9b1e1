/*
 * Runs the persisted event queue over real bucket files. AddEvent writes an event as a line of a
 * numbered bucket file, GetEventFromQueueCache hands events out of a memory cache of bounded size
 * that is refilled from disk, and DeleteLastEvents removes delivered lines from the files. Start
 * builds provider, storage and queue, in that order, over whatever the folder holds, so a second
 * Start in a test stands for a restart. Limits are set before Start. File faults last as long as
 * the Subscription that InterceptFileSteps returned, which is why those sit in inner blocks.
 */
#include "services/collector/request_events_queue.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <atomic>
#include <thread>
#include <vector>

#include "collector_test.hpp"
#include "engine/core/files.hpp"
#include "services/collector/bi_settings.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw::inline services::collector {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
namespace fs = std::filesystem;

/// The stored queue, as a restarted game finds it.
class EventQueue : public RuntimeTest {
protected:
    // Takes the old objects down in reverse order, since the queue was built from the storage and
    // the storage from the provider. Files are left alone, so what an earlier run wrote is what
    // the new one reads.
    void Start() {
        queue.reset();
        storage.reset();
        provider.emplace(events, DataFolder() / "BI" / "Temp", DataFolder() / "BI" / "EventsBackups",
                         recorded.logger);
        storage.emplace(settings, *provider, recorded.logger);
        queue.emplace(settings, *storage);
        queue->Initialize();
    }

    /// Takes every event out of memory.
    std::vector<std::string> TakeAll() {
        // Taking an event can make room that is filled from disk, so the result may be longer than
        // CachedCount was before the call.
        std::vector<std::string> taken;
        while (auto event = queue->GetEventFromQueueCache()) taken.push_back(event->EventData);
        return taken;
    }

    std::string Bucket(int id) const { return ReadFile(events / std::to_string(id)); }

    /// A text of that many bytes in memory.
    static std::string Sized(int bytes, char c = 'x') { return std::string(bytes / 2, c); }

    fs::path events = DataFolder() / "BI" / "Events";
    BiSettings settings;
    collector_test::RecordingLogger recorded;
    // Optional so that a test can change the settings or prepare files before the first Start. The
    // order of declaration also makes the queue go first at the end.
    std::optional<StringsBucketsStreamFileProviderBackuped> provider;
    std::optional<RequestEventsQueueStorage> storage;
    std::optional<RequestEventsQueueProvider> queue;
};

TEST_F(EventQueue, AFirstStartHasAnEmptyBucketZero) {
    Start();
    EXPECT_EQ(queue->CachedCount(), 0);
    EXPECT_EQ(Bucket(0), "");
    EXPECT_TRUE(fs::exists(DataFolder() / "BI" / "Temp" / "0"));
    EXPECT_TRUE(fs::is_directory(DataFolder() / "BI" / "EventsBackups"));  // Where its first change goes.
    queue->AddEvent("a");
    EXPECT_THAT(TakeAll(), ElementsAre("a"));  // Everything was read, so it comes at once.
}

TEST_F(EventQueue, EventsStoredWhileMemoryIsFullComeInOrderAsRoomIsMade) {
    settings.Config().EventsCacheSize = 10;
    settings.Config().BatchSize = 4;
    Start();
    for (std::string event : {"a1", "a2", "a3", "a4", "a5"}) queue->AddEvent(event);  // 4 bytes each.
    // The cache stops once it is over the limit, not before: 4, 8, then 12 bytes. It may therefore
    // exceed EventsCacheSize by one event.
    EXPECT_EQ(queue->CachedCount(), 3);                                               // 12 is over 10.

    // This leaves 8 of 10 bytes in use, room for 2, which is less than a batch of 4. The next take
    // leaves 4 in use and room for 6.
    EXPECT_EQ(queue->GetEventFromQueueCache()->EventData, "a1");
    EXPECT_EQ(queue->GetEventFromQueueCache()->EventData,
              "a2");  // Room for more than a batch: a4 and a5 come.
    // Added while older events have only just come from disk; it must still come out behind them.
    queue->AddEvent("a6");
    EXPECT_THAT(TakeAll(), ElementsAre("a3", "a4", "a5", "a6"));
    // Taking events from memory removes nothing from disk. Only a reported delivery does.
    EXPECT_EQ(Bucket(0), "a1\na2\na3\na4\na5\na6\n");
}

TEST_F(EventQueue, ALineLargerThanMemoryIsStillReadAlone) {
    settings.Config().EventsCacheSize = 10;
    // Sized(100) is 50 characters at two bytes each, ten times what the cache may hold.
    WriteFile(events / "0", Sized(100) + "\n" + "b\n");
    Start();
    // The large line is let in because the cache is empty, and "b" then waits on disk. If the
    // limit were strict, the queue could never get past such a line.
    EXPECT_EQ(queue->CachedCount(), 1);
}

TEST_F(EventQueue, DeliveredEventsLeaveTheHeadOfTheOldestBucketsAndSurviveNoRestart) {
    CreateFolder(events);
    WriteFile(events / "4", "a\nb\nc\n");
    WriteFile(events / "5", "d\ne\nf\n");
    Start();
    std::vector<RequestEventsQueueEventInfo> batch;
    for (int i = 0; i < 5; ++i) batch.push_back(*queue->GetEventFromQueueCache());
    // Each event carries the bucket it was read from, which is what a delivery is counted by.
    EXPECT_EQ(batch[2].BucketId, 4);
    EXPECT_EQ(batch[3].BucketId, 5);

    // Pairs of bucket id and number of lines to cut from the head. Bucket 4 loses all 3 lines, so
    // its file goes; bucket 5 loses d and e and keeps f.
    queue->DeleteLastEvents({{4, 3}, {5, 2}});
    EXPECT_FALSE(fs::exists(events / "4"));
    EXPECT_EQ(Bucket(5), "f\n");
    Start();
    EXPECT_THAT(TakeAll(), ElementsAre("f"));
}

TEST_F(EventQueue, OlderBucketsThatADeliveryEmptiesGoWithoutBeingWrittenAgain) {
    CreateFolder(events);
    for (int id = 0; id < 40; ++id) WriteFile(events / std::to_string(id), fmt::format("e{}\n", id));
    WriteFile(events / "40", "e40\ne41\n");
    Start();
    // Counts the taken events by bucket: one each for 0 to 40. The second line of bucket 40, e41,
    // is not taken.
    OrderedMap<int, int> batch;
    for (int i = 0; i < 41; ++i) ++batch[queue->GetEventFromQueueCache()->BucketId];
    EXPECT_EQ(batch.size(), 41);

    std::vector<FileStep> steps;
    {
        // Only watches: returning None lets each step go ahead. Reads and removals are left out
        // because removing 40 emptied buckets is the expected cost, while writing each of them
        // again is not.
        const Subscription watched = InterceptFileSteps([&](FileStep step, const fs::path&) {
            if (step != FileStep::Read && step != FileStep::Remove) steps.push_back(step);
            return FileFault::None;
        });
        queue->DeleteLastEvents(batch);
    }
    // Only the newest, which keeps a line, is written again: its copy and its replace, each synced.
    EXPECT_THAT(steps, SizeIs(testing::Le(8)));
    // Bucket 39 must be gone from the temporary and backup folders too, not just from the events.
    for (const char* folder : {"Events", "Temp", "EventsBackups"})
        EXPECT_FALSE(fs::exists(DataFolder() / "BI" / folder / "39")) << folder;
    EXPECT_EQ(Bucket(40), "e41\n");
    Start();
    EXPECT_THAT(TakeAll(), ElementsAre("e41"));
}

TEST_F(EventQueue, TheOldestBucketGoesOnceTheFolderIsOverItsLimit) {
    settings.Config().EventsBucketSize = 3;         // One event to a bucket.
    settings.Config().EventsStorageTotalSize = 12;  // Three buckets of "xxx\n" are exactly at the limit.
    Start();
    for (std::string event : {"aaa", "bbb", "ccc"}) queue->AddEvent(event);
    // At exactly 12 bytes nothing is dropped; the folder has to be over the limit.
    EXPECT_TRUE(fs::exists(events / "0"));
    // Becomes one event from bucket 0 and one from bucket 1.
    OrderedMap<int, int> firstTwo;
    for (int i = 0; i < 2; ++i) ++firstTwo[queue->GetEventFromQueueCache()->BucketId];

    // The fourth file brings the folder to 16 bytes, over 12, so bucket 0 is dropped.
    queue->AddEvent("ddd");
    EXPECT_FALSE(fs::exists(events / "0"));
    // The dropped bucket's event was already in memory and is delivered, without removing another line.
    queue->DeleteLastEvents(firstTwo);
    // The entry for the missing bucket 0 is passed over and not charged to the next one: bucket 1
    // loses its own single line, and ccc stays.
    EXPECT_FALSE(fs::exists(events / "1"));
    EXPECT_EQ(Bucket(2), "ccc\n");
    EXPECT_EQ(Bucket(3), "ddd\n");
}

TEST_F(EventQueue, AnyThreadMaySubscribeToTheDropOfTheOldestBucketAndLeaveIt) {
    settings.Config().EventsBucketSize = 3;        // One event to a bucket.
    settings.Config().EventsStorageTotalSize = 8;  // Two buckets of "xxx\n".
    Start();
    constexpr int Threads = 8;
    constexpr int Each = 100;
    std::atomic<int> calls = 0;
    std::vector<Subscription> subscriptions(Threads * Each);
    // Each thread works on its own slice, thread t on indexes t * 100 to t * 100 + 99, so no two
    // touch the same Subscription. The threads join as the vector goes out of scope, so the helper
    // returns only when every step is done.
    auto onEveryThread = [&](auto step) {
        std::vector<std::jthread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < Each; ++i) step(subscriptions[t * Each + i]);
            });
        }
    };
    onEveryThread([&](Subscription& subscription) {
        subscription = storage->OnStorageOldestBucketDelete.Subscribe([&](int) { ++calls; });
    });
    // The third file makes 12 bytes, over 8, so one bucket is dropped and each of the 800 handlers
    // runs once.
    for (std::string event : {"aaa", "bbb", "ccc"}) queue->AddEvent(event);
    EXPECT_FALSE(fs::exists(events / "0"));
    EXPECT_EQ(calls, Threads * Each);

    onEveryThread([](Subscription& subscription) { subscription.Dispose(); });
    queue->AddEvent("ddd");
    EXPECT_FALSE(fs::exists(events / "1"));
    // Bucket 1 was dropped as well, yet the count stays at 800: no disposed handler ran.
    EXPECT_EQ(calls, Threads * Each);
}

TEST_F(EventQueue, LinesThatADeliveryCouldNotRemoveAreNotReadIntoMemoryAgain) {
    settings.Config().EventsCacheSize = 10;
    settings.Config().BatchSize = 4;
    CreateFolder(events);
    WriteFile(events / "0", "a1\na2\na3\na4\na5\n");
    Start();
    ASSERT_EQ(queue->CachedCount(), 3);  // 12 is over 10: the reader stopped behind a3.
    EXPECT_EQ(queue->GetEventFromQueueCache()->EventData, "a1");
    {
        // Reading and looking still work while each other step fails, so the removal cannot change
        // the file but the reader can go on.
        const Subscription refused = InterceptFileSteps([](FileStep step, const fs::path&) {
            return step == FileStep::Read || step == FileStep::Look ? FileFault::None : FileFault::Error;
        });
        queue->DeleteLastEvents({{0, 1}});
    }
    EXPECT_THAT(recorded.failures, Not(IsEmpty()));
    recorded.failures.clear();
    // a1 stays on disk, to go again after a restart; what memory holds goes out once.
    EXPECT_THAT(TakeAll(), ElementsAre("a2", "a3", "a4", "a5"));
    EXPECT_EQ(Bucket(0), "a1\na2\na3\na4\na5\n");
}

TEST_F(EventQueue, AnEventThatCouldNotBeStoredIsNotQueued) {
    Start();
    queue->AddEvent("a");
    {
        // Failing the rename keeps the new line from reaching the bucket file.
        const Subscription broken = InterceptFileSteps([](FileStep step, const fs::path&) {
            return step == FileStep::Rename ? FileFault::Error : FileFault::None;
        });
        EXPECT_FALSE(queue->AddEvent("lost"));
    }
    queue->AddEvent("b");
    EXPECT_THAT(TakeAll(), ElementsAre("a", "b"));
    // Two lines are all the bucket holds. Had "lost" entered memory without a line on disk,
    // delivery counts would no longer match the file.
    queue->DeleteLastEvents({{0, 2}});
    EXPECT_EQ(Bucket(0), "");
    recorded.failures.clear();
}

TEST_F(EventQueue, ABucketThatCannotBeReadIsGivenUpWithoutHoldingTheStart) {
    Start();
    queue->AddEvent("a");
    {
        const Subscription broken = InterceptFileSteps([](FileStep step, const fs::path&) {
            return step == FileStep::Read ? FileFault::Error : FileFault::None;
        });
        // The fault covers this whole second start, which has to finish with an empty cache.
        Start();
    }
    EXPECT_EQ(queue->CachedCount(), 0);
    // The file and its backup, each as it fails and again as the bucket is given up.
    EXPECT_THAT(recorded.failures, SizeIs(4));
    EXPECT_EQ(Bucket(0), "");
}

TEST_F(EventQueue, AnOlderBucketThatCannotBeReadGivesWayToTheNextAtTheStart) {
    CreateFolder(events);
    WriteFile(events / "3", "a\n");
    WriteFile(events / "4", "b\n");
    {
        // Matches by file name alone, so a file named 3 in another folder, such as a backup, fails
        // to read too.
        const Subscription broken = InterceptFileSteps([](FileStep step, const fs::path& path) {
            return step == FileStep::Read && path.filename() == "3" ? FileFault::Error : FileFault::None;
        });
        Start();
    }
    EXPECT_THAT(TakeAll(), ElementsAre("b"));
    recorded.failures.clear();
}

}  // namespace
}  // namespace jigsaw::inline services::collector
