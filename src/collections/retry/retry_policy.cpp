/*
 * Runs a routine until it returns true, the retries or delays run out, play stops or the token is
 * cancelled. The builder's policies hold only settings; the progress of a call lives in its own
 * coroutine and walk, which is why one policy can serve overlapping calls.
 */
#include "collections/retry/retry_policy.hpp"

#include <limits>

#include "engine/host/application.hpp"

namespace jigsaw::inline collections::inline RetryRoutine {
RetryDelays::RetryDelays(std::vector<TimeSpan> delays)
    : _begin([delays = std::make_shared<const std::vector<TimeSpan>>(std::move(delays))]() -> Walk {
          // The walks share one unchanging list, and each keeps its own position in it.
          return [delays, next = std::size_t(0)]() mutable -> std::optional<TimeSpan> {
              if (next == delays->size()) return std::nullopt;
              return (*delays)[next++];
          };
      }) {}

namespace {

Task<> Retry(Delegate<Task<bool>()> routine, int retryCount, RetryDelays::Walk walk,
             ProviderDelay providerDelay, PolicyRetryAsync::OnRetry onRetry, CancellationToken token) {
    // A routine whose receiver has died tests false.
    for (int retries = 0; routine && Application::IsPlaying() && !token.IsCancellationRequested();) {
        if (co_await routine()) break;
        // Counts retries, not tries: a limit of 2 allows three runs of the routine, and 0 allows
        // one.
        if (retryCount >= 0 && retries >= retryCount) break;
        std::optional<TimeSpan> delay = walk ? walk() : std::optional<TimeSpan>();
        // Running out of delays ends the retries even when the count would allow more.
        if (walk && !delay) break;
        // Raised before the provider and the callback are called, so both see the first retry as
        // 1.
        ++retries;
        if (!walk) delay = providerDelay ? providerDelay(retries) : TimeSpan();
        onRetry(retries, *delay);
        if (delay->Ticks() > 0) co_await Delay(delay->TotalSeconds());
    }
}

}  // namespace

Task<> PolicyRetryAsync::ExecuteAsync(Delegate<Task<bool>()> routine, CancellationToken token) const {
    // The call takes copies, since it may outlive the policy; the walk is its own.
    return Retry(std::move(routine), _retryCount,
                 _delayEnumerable ? _delayEnumerable->Begin() : RetryDelays::Walk(), _providerDelay, _onRetry,
                 std::move(token));
}

BuilderRetryPolicyAsync& BuilderRetryPolicyAsync::OnRetry(PolicyRetryAsync::OnRetry onRetry) {
    // An empty callback leaves the one set earlier in place.
    if (onRetry) _onRetry = std::move(onRetry);
    return *this;
}

std::unique_ptr<IPolicyRetryAsync> BuilderRetryPolicyAsync::WithRetryCount(int retryCount,
                                                                           float delaySeconds) const {
    // To the nearest millisecond.
    const TimeSpan delay = TimeSpan::FromSeconds(delaySeconds);
    // With no delay list, the constant provider answers for every retry, and a negative count
    // retries without limit.
    return std::make_unique<PolicyRetryAsync>(
        retryCount, std::nullopt, [delay](int) { return delay; }, _onRetry);
}

std::unique_ptr<IPolicyRetryAsync> BuilderRetryPolicyAsync::WithDelays(RetryDelays delays) const {
    // Only the delays limit the retries.
    return std::make_unique<PolicyRetryAsync>(std::numeric_limits<int>::max(), std::move(delays),
                                              ProviderDelay(), _onRetry);
}

}  // namespace jigsaw::inline collections::inline RetryRoutine
