// Runs a routine again, after a delay in game time, until it succeeds:
//
//     auto policy = RetryPolicy::HandleAsync().WithRetryCount(-1, 1);
//     co_await policy->ExecuteAsync({this, &Loader::TryLoad}, token);
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/event.hpp"
#include "engine/core/time_span.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline collections {

/// The delay before a retry, numbered from 1; none when there are to be no more.
using RetryDelays = std::function<std::optional<TimeSpan>(int retryNumber)>;

/// A negative `retryCount` means no limit.
RetryDelays RetryEvery(int retryCount, TimeSpan delay);
RetryDelays RetryAfter(std::vector<TimeSpan> delays);

class IPolicyRetryAsync {
public:
    virtual ~IPolicyRetryAsync() = default;

    /// Ends quietly on success, on giving up, on quit, and on a cancellation, which is seen only before a
    /// try. It fails when the routine does. Calls may overlap, and may outlive the policy.
    virtual Task<> ExecuteAsync(Delegate<Task<bool>()> routine, CancellationToken token = {}) const = 0;
};

class PolicyRetryAsync final : public IPolicyRetryAsync {
public:
    /// Told the retry's number, and the delay that is about to be waited.
    using OnRetry = Callback<int, TimeSpan>;

    PolicyRetryAsync(RetryDelays delays, OnRetry onRetry)
        : _delays(std::move(delays)), _onRetry(std::move(onRetry)) {}

    Task<> ExecuteAsync(Delegate<Task<bool>()> routine, CancellationToken token = {}) const override;

private:
    RetryDelays _delays;
    OnRetry _onRetry;
};

class BuilderRetryPolicyAsync {
public:
    BuilderRetryPolicyAsync& OnRetry(PolicyRetryAsync::OnRetry onRetry);

    std::unique_ptr<IPolicyRetryAsync> WithRetryCount(int retryCount, float delaySeconds) const;
    std::unique_ptr<IPolicyRetryAsync> WithDelays(RetryDelays delays) const;

private:
    PolicyRetryAsync::OnRetry _onRetry;
};

struct RetryPolicy {
    static BuilderRetryPolicyAsync HandleAsync() { return {}; }
};

/// The same rules for a routine that reports nothing: a test of the call's context tells when it is done.
template <class T>
class PolicyRetryRoutine : public Owner {
public:
    PolicyRetryRoutine(Delegate<bool(const T&, int retryNumber)> shouldComplete, RetryDelays delays,
                       Callback<const T&, int, TimeSpan> onRetry = {})
        : _isComplete(std::move(shouldComplete)), _delays(std::move(delays)), _onRetry(std::move(onRetry)) {}

    /// Raised when a call ends, done or not.
    Event<const T&> OnCompleteContext;

    /// Without a routine, a try is a frame's wait.
    Task<> Execute(Delegate<Task<>()> routine, T context) {
        for (int retries = 0;;) {
            co_await (routine ? routine() : NextFrame());
            if (_isComplete(context, retries)) break;
            const std::optional<TimeSpan> delay = _delays(++retries);
            if (!delay) break;
            _onRetry(context, retries, *delay);
            if (delay->Ticks() > 0) co_await Delay(delay->TotalSeconds());
        }
        OnCompleteContext(context);
    }

private:
    Delegate<bool(const T&, int)> _isComplete;
    RetryDelays _delays;
    Callback<const T&, int, TimeSpan> _onRetry;
};

}  // namespace jigsaw::inline collections
