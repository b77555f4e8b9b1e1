/*
 * Serves picture requests from a queue. `Load` enqueues a request and returns its task; `Run`
 * takes requests out and starts `LoadItem` for each, which repeats `Attempt` under the retry
 * policy. An attempt asks the sources in turn, raises an event and, with a picture, completes the
 * task that the caller awaits. Nothing leaves the queue until `Initialize` has started `Run`.
 */
#include "textures/loading/service_load_texture.hpp"

#include <exception>

#include "app/time/provider_time.hpp"
#include "engine/host/application.hpp"
#include "events/bus/event_bus.hpp"
#include "platform/rir_ereruv.hpp"
#include "textures/cache/texture_cache_ram.hpp"
#include "textures/loading/handlers_load_graphics.hpp"

namespace jigsaw::inline textures {

ServiceLoadTexture::ServiceLoadTexture(std::vector<IHandlerLoadGraphics*> handlers,
                                       IServiceTextureUseRam& serviceTextureUseRam, IEventBus& eventBus,
                                       IProviderTime& providerTime)
    : _handlers(std::move(handlers)),
      _serviceTextureUseRam(serviceTextureUseRam),
      _eventBus(eventBus),
      _retryPolicy(RetryPolicy::HandleAsync().WithRetryCount(-1, 1)),
      _providerTime(providerTime) {}

Task<SharedTexture> ServiceLoadTexture::Load(ModelTextureSource source, CancellationToken token) {
    _queue.push_back({.ModelTextureSource = std::move(source), .CancellationToken = std::move(token)});
    // The task stays good after `Run` moves the item out, because copies of an item share one
    // completion.
    return _queue.back()._tcs.GetTask();
}

bool ServiceLoadTexture::IsItemLoaded(const ContainerItem& item, [[maybe_unused]] int tryCount) {
    return item._tcs.GetTask().Status() == TaskStatus::Succeeded;
}

Task<> ServiceLoadTexture::Run() {
    while (true) {
        co_await WaitUntil([this] { return !_queue.empty(); });
        // Looked at after the wait, so a request that arrives once play has stopped stays in the
        // queue.
        if (!Application::IsPlaying()) break;
        ContainerItem item = std::move(_queue.front());
        _queue.pop_front();
        // Not awaited: a request that keeps retrying would otherwise hold up those behind it.
        LoadItem(std::move(item)).Forget();
        co_await NextFrame();
    }
}

Task<> ServiceLoadTexture::LoadItem(ContainerItem item) {
    co_await Succeeds(
        _retryPolicy->ExecuteAsync({this, [this, item] { return Attempt(item); }}, item.CancellationToken));
    // Ends the wait of a caller whose token stopped the retries. After a success it changes
    // nothing, as the task is already complete.
    if (Application::IsPlaying()) item.SetCanceled();
}

Task<bool> ServiceLoadTexture::Attempt(ContainerItem item) {
    const SharedTexture result =
        co_await LoadGraphicsInternal(item.ModelTextureSource, item.CancellationToken);
    // A picture that comes after cancellation raises no event, yet still completes the request
    // below.
    if (!item.CancellationToken.IsCancellationRequested()) RaiseEventTexture(result);
    // False makes the policy try again.
    if (!result) co_return false;

    _serviceTextureUseRam.SetState(result->KeyTexture, {_providerTime.GetTimeNow()});
    item.CompleteLoading(result);
    co_return true;
}

void ServiceLoadTexture::RaiseEventTexture(const SharedTexture& result) {
    if (result) {
        _eventBus.Raise(EventTextureLoadSucceed{});
    } else {
        _eventBus.Raise(EventTextureLoadFailed{});
    }
}

Task<SharedTexture> ServiceLoadTexture::LoadGraphicsInternal(ModelTextureSource source,
                                                             CancellationToken token) {
    for (IHandlerLoadGraphics* handler : _handlers) {
        if (token.IsCancellationRequested()) break;
        if (!source.CanLoadFrom(handler->KeyHandler())) continue;
        try {
            SharedTexture texture = co_await handler->LoadGraphics(source, token);
            // With two sources, a miss in the first leads to the second within the same attempt;
            // only when both fail does the retry delay begin.
            if (IsPresent(texture.get())) co_return texture;
        } catch (...) {
            // A source answers none for what it expects; the queue goes on with the next one all the same.
            RirEreruv::Exception(std::current_exception());
        }
    }
    co_return nullptr;
}

}  // namespace jigsaw::inline textures
