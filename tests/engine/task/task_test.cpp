/*
 * Checks how tasks start, wait, fail and end, with frames and time moved on by the fixture. Small
 * coroutines leave traces that can be compared: Note() adds a letter when its wait is over, Fail()
 * throws after one, and Loader counts how often its task is unwound. The order of the letters, the
 * task states just before and after a frame, and the errors in the log then tell what happened
 * when. Owners and the runtime itself are also ended in the middle of a wait.
 */
#include "engine/task/task.hpp"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/engine_local.hpp"
#include "engine/task/wait.hpp"
#include "engine/task/workers.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using Tasks = RuntimeTest;

Task<> Note(Task<> after, std::string* notes, char note) {
    co_await after;
    *notes += note;
}

// The argument decides when the failure comes. With an already finished task it would come inside
// the call.
Task<int> Fail(Task<> after) {
    co_await after;
    throw std::runtime_error("broken");
}

// Its task cannot finish by itself here: it waits for a second value, and nothing but its own
// guard adds one. It therefore ends by being unwound.
struct Loader : Owner {
    Task<int> Load(Task<> after, int* unwound) {
        const Finally count([unwound] { ++*unwound; });
        // This guard writes to a member, so it is tied to the owner. When the Loader dies, its
        // vector is destroyed before the Owner base, and a push from there would hit a dead
        // vector. The guard above touches no member and needs no owner.
        const Finally touch(this, [this] { values.push_back(0); });
        co_await after;
        co_await WaitUntil([this] { return values.size() > 1; });
        co_return values.front();
    }

    std::vector<int> values{5};
};

TEST_F(Tasks, FinishInsideTheCallAndResumeWaitersInOrder) {
    std::string notes;
    // An empty Task counts as finished, so Note() runs to its end within the call.
    EXPECT_TRUE(Note({}, &notes, 'a').IsCompleted());

    const TaskSource<int> source;
    Note(source.GetTask(), &notes, 'b').Forget();
    Note(source.GetTask(), &notes, 'c').Forget();
    // Resumes both waiters, in the order they began to wait; the second result is refused and
    // changes nothing.
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));

    EXPECT_EQ(notes, "abc");
    EXPECT_EQ(source.GetTask().Result(), 1);
}

TEST_F(Tasks, OwnerDyingMidWaitUnwindsTheTaskAndCancelsItsWaiters) {
    // With 0 frames the task is still in its first await, with 3 it has reached WaitUntil.
    for (const int framesLived : {0, 3}) {
        auto loader = std::make_unique<Loader>();
        int unwound = 0;
        const Task<bool> waiter = WasCanceled(loader->Load(NextFrame(), &unwound));
        Frames(framesLived);

        loader.reset();
        EXPECT_EQ(unwound, 1);
        // The task is unwound inside the destructor, but whoever waits for it hears of the
        // cancellation later, when frames run again.
        EXPECT_TRUE(waiter.IsPending());
        EXPECT_TRUE(Await(waiter));
    }
}

TEST_F(Tasks, TaskThatDestroysItsOwnerStopsAtTheNextAwait) {
    struct Dialog : Owner {
        Task<> Close(std::unique_ptr<Dialog>* holder) {
            holder->reset();
            // The awaited task is already finished, so nothing would suspend here. The coroutine
            // must stop all the same, because the next line uses a member of the destroyed dialog.
            co_await Task<>();
            texts.emplace_back("closed");
        }
        std::vector<std::string> texts;
    };
    auto dialog = std::make_unique<Dialog>();
    EXPECT_EQ(dialog->Close(&dialog).Status(), TaskStatus::Canceled);
}

TEST_F(Tasks, UnwatchedFailureIsLoggedOnceAndCancellationNever) {
    CancellationSource source;
    Fail(NextFrame()).Forget();
    Fail(Delay(5, source.Token())).Forget();
    source.Cancel();
    // This failure reaches the caller and so is not logged. Waiting for it also runs the frame in
    // which the first, unwatched one fails.
    EXPECT_THROW(Await(Fail(NextFrame())), std::runtime_error);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
}

TEST_F(Tasks, WaitsFollowTheirOwnKindOfTime) {
    std::string notes;
    Time::SetScale(0.5f);
    Note(Delay(0.3f), &notes, 's').Forget();
    Note(DelayUnscaled(0.3f), &notes, 'u').Forget();
    Note(EndOfFrame(), &notes, 'e').Forget();
    Note(NextFrame(), &notes, 'n').Forget();
    // A frame lasts 1/60 second, so 0.3 seconds take 18 frames: after 17 the unscaled wait is
    // still open. At half speed the scaled one takes 36.
    Frames(17);
    EXPECT_EQ(notes, "ne");
    Frames();
    EXPECT_EQ(notes, "neu");

    runtime->SetPaused(true);
    Note(DelayRealtime(1), &notes, 'r').Forget();
    // Real time passes during the pause, game time does not. The scaled wait has 18 frames behind
    // it, and 17 more make 35, one short of its end.
    Seconds(2);
    runtime->SetPaused(false);
    Frames(17);
    EXPECT_EQ(notes, "neur");
    Frames();
    EXPECT_EQ(notes, "neurs");
}

TEST_F(Tasks, EndOfFrameWaitsEndInOrderAndOneBegunThereWaitsForTheNextFrame) {
    std::string notes;
    const auto twice = [](std::string* notes) -> Task<> {
        co_await EndOfFrame();
        *notes += 'a';
        // Begun within the end of a frame, this wait must not be over in that same frame, or "A"
        // would come before "b".
        co_await EndOfFrame();
        *notes += 'A';
    };
    twice(&notes).Forget();
    Note(EndOfFrame(), &notes, 'b').Forget();
    Frames();
    EXPECT_EQ(notes, "ab");
    Frames();
    EXPECT_EQ(notes, "abA");
}

TEST_F(Tasks, WhenAllAndWhenAny) {
    EXPECT_TRUE(WhenAll({}).IsCompleted());
    // Results keep the order of the tasks, whichever finishes first.
    EXPECT_THAT(Await(WhenAll(std::vector{TaskFromResult(1), RunOnWorker([] { return 2; })})),
                ElementsAre(1, 2));
    // One failure ends the whole without waiting out the long delay.
    EXPECT_THROW(Await(WhenAll({Delay(1000), Fail(NextFrame())})), std::runtime_error);

    const Task<> loser = Delay(1);
    // Index 1 is the task that ends first. The failure a frame later has no one waiting for it any
    // more and goes to the log.
    EXPECT_EQ(Await(WhenAny({loser, NextFrame(), Fail(DelayFrames(2))})), 1u);
    // The loser is not cancelled by losing, and its second gives the failing task time to fail.
    Await(loser);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
}

TEST_F(Tasks, LinkedTokenOutlivesItsSources) {
    const CancellationSource root;
    // Both linked sources are temporaries, gone at the end of this statement. The cancellation
    // must still travel from the root through both links.
    const Task<> wait = WithCancellation(
        Delay(1000),
        CancellationSource::Linked({CancellationSource::Linked({root.Token()}).Token()}).Token());
    root.CancelAfter(1);
    Seconds(0.9);
    EXPECT_TRUE(wait.IsPending());
    EXPECT_TRUE(Await(WasCanceled(wait)));
}

TEST_F(Tasks, HeldBackJobsRunInOrderWhenDrained) {
    WorkQueue queue;
    std::string order;
    WorkQueue::HoldBackAll(true);
    // A question mark in the order would mean that the job took itself to be on the main thread.
    queue.Run([&] { order += IsMainThread() ? '?' : 'a'; }).Forget();
    // Adds its letter and throws in one expression; the exception is kept in the task until it is
    // awaited.
    const Task<> failing = queue.Run([&] { throw std::out_of_range(order += 'b'); });
    Frames(3);
    EXPECT_EQ(order, "");

    queue.Drain();
    EXPECT_EQ(order, "ab");
    EXPECT_THROW(Await(failing), std::out_of_range);
}

TEST_F(Tasks, ASlowJobGivenInAFrameIsDoneWhenTheFrameReturnsAndItsTaskEndsInTheNext) {
    std::atomic<bool> written = false;
    // The flag is a parameter because the lambda is a temporary: a capture would die with it,
    // while a parameter lives on in the coroutine.
    const Task<> saving = [](std::atomic<bool>* written) -> Task<> {
        co_await NextFrame();
        co_await RunOnWorker([written] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            *written = true;
        });
    }(&written);

    // The frame does not return before the job is done, despite its sleep, but the code after the
    // co_await runs in the next one.
    Frames();
    EXPECT_TRUE(written);
    EXPECT_TRUE(saving.IsPending());
    Frames();
    EXPECT_TRUE(saving.IsCompleted());
}

TEST_F(Tasks, ShutdownUnwindsTasksAndLeavesNothingToTheNextRun) {
    int unwound = 0;
    EngineLocal<Loader>().Load(TaskSource<>().GetTask(), &unwound).Forget();
    std::size_t valuesAtShutdown = 0;
    // Runs after the task was unwound but while the Loader still exists: its guard has added 0 to
    // the initial 5, which makes two values.
    OnShutdown([&] { valuesAtShutdown = EngineLocal<Loader>().values.size(); }).Detach();

    // Ends the running runtime and starts a new one in its place.
    runtime.emplace(clock);

    EXPECT_EQ(unwound, 1);
    EXPECT_EQ(valuesAtShutdown, 2u);
    EXPECT_EQ(FindEngineLocal<Loader>(), nullptr);
}

TEST_F(Tasks, FailingPhaseCallbackDoesNotStopTheFrame) {
    bool reached = false;
    // Registered first, so that the second callback is reached just if the exception is held back.
    const Subscription failing = OnFramePhase(FramePhase::Update, [] { throw std::runtime_error("broken"); });
    const Subscription next = OnFramePhase(FramePhase::Update, [&] { reached = true; });
    Frames();
    EXPECT_TRUE(reached);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken"));
}

}  // namespace
}  // namespace jigsaw
