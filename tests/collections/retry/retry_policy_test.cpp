/*
 * Checks when a retry policy tries again, waits, gives up or passes on an error, and how jittered
 * delays are spread. The Retries fixture supplies a routine that logs the clock at each call, so
 * the waits can be read back as gaps between logged times. OnRetry callbacks record what the
 * policy itself reports, which the tests compare with that log. The Backoff test needs no clock:
 * it walks generated delays directly and judges them by their medians.
 */
#include "collections/retry/backoff_generator.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

class Retries : public RuntimeTest {
protected:
    /// A routine that notes when it is tried, and succeeds at that try.
    Delegate<Task<bool>()> SucceedingAt(std::size_t attempt) {
        // The try is logged before the comparison, so attempts count from 1. The count is that of
        // the whole log, not of this delegate, so a second routine in the same test carries on
        // from the tries of the first.
        return [this, attempt] {
            tries.push_back(Time::Now());
            return TaskFromResult(tries.size() == attempt);
        };
    }

    std::vector<double> tries;
};

TEST_F(Retries, GiveUpQuietlyAfterTheLastRetry) {
    std::vector<int> retries;
    // Two retries make three tries, because the first try is not a retry. Success at try 9 is out
    // of reach, yet Await returns without an error.
    Await(RetryPolicy::HandleAsync()
              .OnRetry([&](int number, TimeSpan) { retries.push_back(number); })
              .WithRetryCount(2, 0.5f)
              ->ExecuteAsync(SucceedingAt(9)));

    EXPECT_THAT(tries, Pointwise(DoubleNear(0.001), {0.0, 0.5, 1.0}));
    EXPECT_THAT(retries, ElementsAre(1, 2));
}

TEST_F(Retries, UnlimitedEndsOnSuccessOrAfterTheWaitInWhichItWasCancelled) {
    const auto policy = RetryPolicy::HandleAsync().WithRetryCount(-1, 1);
    Await(policy->ExecuteAsync(SucceedingAt(4)));
    EXPECT_EQ(tries.size(), 4u);

    const CancellationSource source;
    // The earlier run ended at 3 s, so the fifth try falls there. Cancelling does not cut the 1 s
    // wait short: the task ends at 4 s, without a sixth try.
    const Task<> cancelled = policy->ExecuteAsync(SucceedingAt(99), source.Token());
    source.Cancel();
    Await(cancelled);
    EXPECT_EQ(tries.size(), 5u);
    EXPECT_NEAR(Time::Now(), 4, 0.001);
}

// The co_return is never reached, but it makes this a coroutine, so the exception goes to the
// promise instead of straight out of the call. The pointer is taken by value to keep the counter
// alive in the coroutine frame.
Task<bool> Throwing(std::shared_ptr<int> tries) {
    ++*tries;
    throw std::runtime_error("broken");
    co_return false;
}

TEST_F(Retries, ARoutineThatThrowsEndsThePolicyWithItsErrorAndIsNotTriedAgain) {
    const auto thrown = std::make_shared<int>(0);
    int retries = 0;
    const Task<> policy = RetryPolicy::HandleAsync()
                              .OnRetry([&](int, TimeSpan) { ++retries; })
                              .WithRetryCount(-1, 1)
                              ->ExecuteAsync([thrown] { return Throwing(thrown); });
    // Further tries at intervals of 1 s would fit in here, so a policy that retried after an error
    // would show in both counters.
    Seconds(3);
    EXPECT_THAT([&] { policy.Result(); }, testing::ThrowsMessage<std::runtime_error>("broken"));
    EXPECT_EQ(*thrown, 1);
    EXPECT_EQ(retries, 0);
}

TEST_F(Retries, RoutinePolicyReportsItsContextAlsoWhenItGivesUp) {
    // With -1 as the count, it is the list that sets the end: two delays allow three tries.
    PolicyRetryRoutine<std::string> policy([](const std::string&, int) { return false; }, -1,
                                           RetryDelays({TimeSpan(), TimeSpan::FromSeconds(1)}));
    std::string ended;
    // Appending instead of assigning makes a second report visible, as "uploaduploa" and so on
    // would not match.
    policy.OnCompleteContext += [&](const std::string& context) { ended += context; };

    Await(policy.Execute([routine = SucceedingAt(9)] { return routine(); }, "upload"));

    EXPECT_EQ(tries.size(), 3u);
    EXPECT_EQ(ended, "upload");
}

TEST_F(Retries, FixedDelaysAreWaitedInTurnAndADelayUnderHalfAMillisecondIsNone) {
    std::vector<std::pair<int, TimeSpan>> retries;
    const auto policy =
        RetryPolicy::HandleAsync()
            .OnRetry([&](int number, TimeSpan delay) { retries.emplace_back(number, delay); })
            .WithDelays(RetryDelays({TimeSpan::FromSeconds(1), TimeSpan(), TimeSpan::FromSeconds(0.5)}));
    Await(policy->ExecuteAsync(SucceedingAt(9)));
    EXPECT_THAT(tries, Pointwise(DoubleNear(0.001), {0.0, 1.0, 1.0, 1.5}));
    EXPECT_THAT(retries, ElementsAre(std::pair(1, TimeSpan::FromSeconds(1)), std::pair(2, TimeSpan()),
                                     std::pair(3, TimeSpan::FromSeconds(0.5))));

    tries.clear();
    const double start = Time::Now();
    // A wait of 0.4 ms counts as none, so all four tries share one clock reading and can be
    // compared exactly.
    Await(RetryPolicy::HandleAsync().WithRetryCount(3, 0.0004f)->ExecuteAsync(SucceedingAt(9)));
    EXPECT_THAT(tries, ElementsAre(start, start, start, start));
}

/// Each walk of the delays, as far as it goes.
std::vector<double> Walked(const RetryDelays& delays) {
    std::vector<double> seconds;
    // Each call of the walk yields the next delay, and an empty optional ends the loop.
    const RetryDelays::Walk walk = delays.Begin();
    while (const std::optional<TimeSpan> delay = walk()) seconds.push_back(delay->TotalSeconds());
    return seconds;
}

TEST(Backoff, MediansAboutDoubleEachWalkDrawsAfreshAndNoneOverflows) {
    const RetryDelays delays = BackoffGenerator::JitteredBackoff(TimeSpan::FromSeconds(1), 6, 7);
    std::vector<std::vector<double>> samples(6);
    for (int run = 0; run < 501; ++run) {
        const std::vector<double> walked = Walked(delays);
        ASSERT_EQ(walked.size(), 6u);
        for (std::size_t retry = 0; retry < walked.size(); ++retry) samples[retry].push_back(walked[retry]);
    }
    for (int i = 0; const double expected : {0.9, 1.1, 2.0, 4.0, 8.0, 16.0}) {
        std::ranges::sort(samples[i]);
        // Index 250 is the middle of 501 sorted samples, hence the true median. The index advances
        // only here, after the sort has used it.
        EXPECT_NEAR(samples[i++][250] / expected, 1, 0.15);
    }
    // Two walks of one object differ because the random sequence runs on, while two objects built
    // from the same seed agree.
    EXPECT_NE(Walked(delays), Walked(delays));
    EXPECT_EQ(Walked(BackoffGenerator::JitteredBackoff(TimeSpan::FromSeconds(1), 6, 3)),
              Walked(BackoffGenerator::JitteredBackoff(TimeSpan::FromSeconds(1), 6, 3)));

    // Doubling 1100 times would pass the largest double, near 2 to the 1024th. A wrapped or NaN
    // delay would fail the check for >= 0.
    const std::vector<double> many =
        Walked(BackoffGenerator::JitteredBackoff(TimeSpan::FromSeconds(1), 1100, 7, true));
    ASSERT_EQ(many.size(), 1100u);
    EXPECT_EQ(many[0], 0);
    EXPECT_TRUE(std::ranges::all_of(many, [](double seconds) { return seconds >= 0; }));
    EXPECT_THAT(Walked(BackoffGenerator::JitteredBackoff(TimeSpan::FromSeconds(1), 0)), testing::IsEmpty());
    // Both arguments are out of range here, and the message shows that the delay is checked before
    // the count.
    EXPECT_THAT([] { BackoffGenerator::JitteredBackoff(TimeSpan(-1), -1); },
                testing::ThrowsMessage<std::out_of_range>(
                    testing::HasSubstr("medianFirstRetryDelay should be >= 0ms")));
    EXPECT_THAT([] { BackoffGenerator::JitteredBackoff(TimeSpan(), -1); },
                testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("retryCount should be >= 0")));
}

}  // namespace
}  // namespace jigsaw
