/*
 * Takes queued objects one by one in an endless task that the constructor starts, and passes each
 * to the virtual Destroy, so a subclass changes the release but keeps the pacing.
 */
#include "app/destroy/service_destroy.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline app {

ServiceDestroy::ServiceDestroy() {
    StartQueue().Forget();
}

Task<> ServiceDestroy::StartQueue() {
    while (true) {
        // Waiting a frame even when more is queued keeps three objects from going in one frame.
        co_await NextFrame();
        co_await WaitUntil([this] { return !_queue.empty(); });
        const EngineObject object = std::move(_queue.front());
        // Removed before the release, so an object whose release throws is not met again.
        _queue.pop_front();
        Guarded([&] { Destroy(object); });
    }
}

void ServiceDestroy::Destroy(const EngineObject& object) {
    std::visit(
        [](const auto& reference) {
            if (reference) reference->Destroy();
        },
        object);
}

void ServiceDestroyUnloadAssets::Destroy(const EngineObject& object) {
    // Tested before the kind, so a dead scene handle returns quietly instead of throwing.
    if (!std::visit([](const auto& reference) { return static_cast<bool>(reference); }, object)) return;
    const auto* texture = std::get_if<std::shared_ptr<Texture>>(&object);
    if (!texture) throw std::invalid_argument("A scene object is no asset and cannot be unloaded");
    Assets::Release(*texture);
}

}  // namespace jigsaw::inline app
