// Runs a routine again, after a delay in game time, until it succeeds:
//
//     auto policy = RetryPolicy::HandleAsync().WithRetryCount(-1, 1);
//     co_await policy->ExecuteAsync({this, &Loader::TryLoad}, token);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/time_span.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline collections::inline RetryRoutine {

/// Delays, one for each retry, worked out as they are walked. Each walk starts afresh.
class RetryDelays {
public:
    /// The next delay; none at the end.
    using Walk = std::function<std::optional<TimeSpan>()>;

    explicit RetryDelays(std::function<Walk()> begin) : _begin(std::move(begin)) {}
    explicit RetryDelays(std::vector<TimeSpan> delays);

    Walk Begin() const { return _begin(); }

private:
    std::function<Walk()> _begin;
};

/// The delay before a retry, given its number from 1.
using ProviderDelay = std::function<TimeSpan(int retryNumber)>;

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

    /// A negative `retryCount` means no limit. The delays come from `delays` while it lasts, else from
    /// `providerDelay`, else there are none.
    PolicyRetryAsync(int retryCount, std::optional<RetryDelays> delays, ProviderDelay providerDelay,
                     OnRetry onRetry)
        : _retryCount(retryCount),
          _delayEnumerable(std::move(delays)),
          _providerDelay(std::move(providerDelay)),
          _onRetry(std::move(onRetry)) {}

    Task<> ExecuteAsync(Delegate<Task<bool>()> routine, CancellationToken token = {}) const override;

private:
    int _retryCount;
    std::optional<RetryDelays> _delayEnumerable;
    ProviderDelay _providerDelay;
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
class IPolicyRetryRoutine {
public:
    virtual ~IPolicyRetryRoutine() = default;

    /// Raised when a call ends, done or not.
    Event<const T&> OnCompleteContext;

    /// Without a routine, a try is a frame's wait. It looks at neither the play nor a cancellation.
    virtual Task<> Execute(Delegate<Task<>()> routine, T context) = 0;
};

template <class T>
class PolicyRetryRoutine final : public IPolicyRetryRoutine<T>, public Owner {
public:
    /// As `PolicyRetryAsync`, with the call's context.
    PolicyRetryRoutine(Delegate<bool(const T&, int retryNumber)> shouldComplete, int retryCount,
                       std::optional<RetryDelays> delays, ProviderDelay providerDelay = {},
                       Callback<const T&, int, TimeSpan> onRetry = {})
        : _isComplete(std::move(shouldComplete)),
          _retryCount(retryCount),
          _delayEnumerable(std::move(delays)),
          _providerDelay(std::move(providerDelay)),
          _onRetry(std::move(onRetry)) {}

    Task<> Execute(Delegate<Task<>()> routine, T context) override {
        const RetryDelays::Walk walk = _delayEnumerable ? _delayEnumerable->Begin() : RetryDelays::Walk();
        for (int retries = 0;;) {
            co_await (routine ? routine() : NextFrame());
            if (_isComplete(context, retries)) break;
            if (_retryCount >= 0 && retries >= _retryCount) break;
            std::optional<TimeSpan> delay = walk ? walk() : std::optional<TimeSpan>();
            if (walk && !delay) break;
            ++retries;
            if (!walk) delay = _providerDelay ? _providerDelay(retries) : TimeSpan();
            _onRetry(context, retries, *delay);
            if (delay->Ticks() > 0) co_await Delay(static_cast<float>(delay->TotalSeconds()));
        }
        this->OnCompleteContext(context);
    }

private:
    Delegate<bool(const T&, int)> _isComplete;
    int _retryCount;
    std::optional<RetryDelays> _delayEnumerable;
    ProviderDelay _providerDelay;
    Callback<const T&, int, TimeSpan> _onRetry;
};

}  // namespace jigsaw::inline collections::inline RetryRoutine
