#include "collections/retry/retry_policy.hpp"

#include "engine/host/application.hpp"

namespace jigsaw::inline collections {
namespace {

Task<> Retry(Delegate<Task<bool>()> routine, RetryDelays delays, PolicyRetryAsync::OnRetry onRetry,
             CancellationToken token) {
    // A routine whose receiver has died tests false.
    for (int retries = 0; routine && Application::IsPlaying() && !token.IsCancellationRequested();) {
        if (co_await routine()) break;
        const std::optional<TimeSpan> delay = delays(++retries);
        if (!delay) break;
        onRetry(retries, *delay);
        if (delay->Ticks() > 0) co_await Delay(delay->TotalSeconds());
    }
}

}  // namespace

RetryDelays RetryEvery(int retryCount, TimeSpan delay) {
    return [=](int retryNumber) -> std::optional<TimeSpan> {
        if (retryCount >= 0 && retryNumber > retryCount) return std::nullopt;
        return delay;
    };
}

RetryDelays RetryAfter(std::vector<TimeSpan> delays) {
    return [delays = std::move(delays)](int retryNumber) -> std::optional<TimeSpan> {
        if (retryNumber > std::ssize(delays)) return std::nullopt;
        return delays[retryNumber - 1];
    };
}

Task<> PolicyRetryAsync::ExecuteAsync(Delegate<Task<bool>()> routine, CancellationToken token) const {
    return Retry(std::move(routine), _delays, _onRetry, std::move(token));
}

BuilderRetryPolicyAsync& BuilderRetryPolicyAsync::OnRetry(PolicyRetryAsync::OnRetry onRetry) {
    if (onRetry) _onRetry = std::move(onRetry);
    return *this;
}

std::unique_ptr<IPolicyRetryAsync> BuilderRetryPolicyAsync::WithRetryCount(int retryCount,
                                                                           float delaySeconds) const {
    return WithDelays(RetryEvery(retryCount, TimeSpan::FromSeconds(delaySeconds)));
}

std::unique_ptr<IPolicyRetryAsync> BuilderRetryPolicyAsync::WithDelays(RetryDelays delays) const {
    return std::make_unique<PolicyRetryAsync>(std::move(delays), _onRetry);
}

}  // namespace jigsaw::inline collections
