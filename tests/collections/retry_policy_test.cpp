/*
 * Checks the tries and waits of retry policies against a logged clock, and the jittered delays by
 * asking for them by retry number. The fixture's routine records the time of each call, and its
 * log decides when the routine succeeds.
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
        // Logging comes before comparing, so attempt 1 is the first call. Calls through an earlier
        // delegate count too, as they share the log.
        return [this, attempt] {
            tries.push_back(Time::Now());
            return TaskFromResult(tries.size() == attempt);
        };
    }

    std::vector<double> tries;
};

TEST_F(Retries, GiveUpQuietlyAfterTheLastRetry) {
    std::vector<int> retries;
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
    // The log already holds four tries, the last at 3 s. One more is made, and the cancelled task
    // still sits out its 1 s wait, ending at 4 s.
    const Task<> cancelled = policy->ExecuteAsync(SucceedingAt(99), source.Token());
    source.Cancel();
    Await(cancelled);
    EXPECT_EQ(tries.size(), 5u);
    EXPECT_NEAR(Time::Now(), 4, 0.001);
}

TEST_F(Retries, RoutinePolicyReportsItsContextAlsoWhenItGivesUp) {
    // Two delays permit two retries, the first of them immediate, which gives the three tries
    // expected below.
    PolicyRetryRoutine<std::string> policy([](const std::string&, int) { return false; },
                                           RetryAfter({TimeSpan(), TimeSpan::FromSeconds(1)}));
    std::string ended;
    policy.OnCompleteContext += [&](const std::string& context) { ended += context; };

    Await(policy.Execute([routine = SucceedingAt(9)] { return routine(); }, "upload"));

    EXPECT_EQ(tries.size(), 3u);
    EXPECT_EQ(ended, "upload");
}

TEST(Backoff, MediansAboutDoubleAndNeverOverflow) {
    const RetryDelays delays = BackoffGenerator::JitteredBackoff(TimeSpan::FromSeconds(1), 6, 7);
    std::vector<std::vector<double>> samples(6);
    for (int run = 0; run < 501; ++run) {
        // Retries are numbered from 1 and the sample lists from 0. Past the sixth, the delays
        // return an empty value.
        for (int retry = 1; retry <= 6; ++retry) samples[retry - 1].push_back(delays(retry)->TotalSeconds());
    }
    for (int i = 0; const double expected : {0.9, 1.1, 2.0, 4.0, 8.0, 16.0}) {
        // Sorting puts the median of the 501 draws at index 250.
        std::ranges::sort(samples[i]);
        EXPECT_NEAR(samples[i++][250] / expected, 1, 0.15);
    }
    EXPECT_FALSE(delays(7));

    // Unchecked doubling over 1100 retries would exceed the range of a double; an overflow into
    // negative ticks would fail the loop below.
    const RetryDelays many = BackoffGenerator::JitteredBackoff(TimeSpan::FromSeconds(1), 1100, 7, true);
    EXPECT_EQ(many(1), TimeSpan());
    for (int retry = 2; retry <= 1100; ++retry) ASSERT_GE(many(retry)->Ticks(), 0);
    EXPECT_THROW(BackoffGenerator::JitteredBackoff(TimeSpan(-1), 1), std::out_of_range);
}

}  // namespace
}  // namespace jigsaw
