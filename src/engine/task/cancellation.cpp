/*
 * Builds cancellation on lifetimes: a source begins one, its token shares it, and cancelling ends
 * it, which runs what was registered.
 */
#include "engine/task/cancellation.hpp"

#include "engine/core/errors.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline engine {

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
}

Subscription CancellationToken::Register(std::function<void()> callback) const {
    // The subscription holds the token, so a linked source goes on listening for as long as it does.
    Subscription registration = _lifetime.OnEnded(std::move(callback));
    return Subscription([undo = registration.Release(), token = *this] {
        if (undo) undo();
    });
}

CancellationSource::CancellationSource() : _token(Lifetime::Begin()) {}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
    CancellationSource source;
    source._token._links = std::make_shared<std::vector<Subscription>>();
    for (const CancellationToken& token : tokens) {
        // Captures the lifetime alone. With the whole source, the callback would hold the links,
        // which hold its own subscription, and neither would be freed.
        source._token._links->push_back(token.Register([linked = source._token._lifetime] { linked.End(); }));
    }
    return source;
}

void CancellationSource::Cancel() const {
    _token._lifetime.End();
}

void CancellationSource::CancelAfter(double seconds) const {
    DelayUnscaled(seconds, _token).OnFinished([source = *this] { source.Cancel(); });
}

CancellationToken CancellationSource::Renew() {
    const CancellationSource earlier = std::exchange(*this, {});
    CancellationToken token = _token;
    // Comes last, since callbacks run inside it: they already find the fresh token in this source,
    // and one that renews again does not change the token returned here.
    earlier.Cancel();
    return token;
}

}  // namespace jigsaw::inline engine
