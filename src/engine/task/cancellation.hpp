#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/owner.hpp"

namespace jigsaw::inline engine {

/// Tells an operation that its result is no longer wanted. The default one is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    /// Cancelled when that lifetime ends: `CancellationToken(window.GetLifetime())`.
    explicit CancellationToken(Lifetime lifetime) : _lifetime(std::move(lifetime)) {}

    bool IsCancellationRequested() const { return _lifetime.HasEnded(); }
    void ThrowIfCancellationRequested() const;

    /// Calls back inside `Cancel`; at once if that has happened.
    Subscription Register(std::function<void()> callback) const;

private:
    friend class CancellationSource;

    Lifetime _lifetime;
    std::shared_ptr<std::vector<Subscription>> _links;  // Keep a linked source listening while it matters.
};

/// Cancels its tokens. Copies are the same source, and destroying it cancels nothing.
class CancellationSource {
public:
    CancellationSource();

    /// A source that is also cancelled by any of these.
    static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);

    const CancellationToken& Token() const { return _token; }
    bool IsCancellationRequested() const { return _token.IsCancellationRequested(); }

    void Cancel() const;

    /// Cancels after that much unscaled time.
    void CancelAfter(double seconds) const;

    /// Cancels the tokens handed out so far, and answers a fresh one: `Load(_loading.Renew())`.
    CancellationToken Renew();

private:
    CancellationToken _token;
};

}  // namespace jigsaw::inline engine
