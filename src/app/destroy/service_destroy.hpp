#pragma once

#include <deque>
#include <memory>
#include <variant>

#include "engine/core/handle.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline engine {
class Component;
class SceneObject;
class Texture;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline app {

using EngineObject = std::variant<std::shared_ptr<Texture>, Handle<SceneObject>, Handle<Component>>;

/// Spreads the release of many objects over frames. An empty or dead object is passed over.
class IServiceDestroy {
public:
    virtual ~IServiceDestroy() = default;

    /// One queued object is handled in each frame, oldest first.
    virtual void QueueDestroy(EngineObject object) = 0;
    /// At once, past the queue.
    virtual void Destroy(const EngineObject& object) = 0;
};

class ServiceDestroy : public Owner, public IServiceDestroy {
public:
    ServiceDestroy();

    void QueueDestroy(EngineObject object) final { _queue.push_back(std::move(object)); }
    void Destroy(const EngineObject& object) override;

private:
    Task<> StartQueue();

    std::deque<EngineObject> _queue;
};

/// For pictures that were loaded as assets: gives them back to the asset cache, where others may share them.
class ServiceDestroyUnloadAssets final : public ServiceDestroy {
public:
    void Destroy(const EngineObject& object) override;
};

}  // namespace jigsaw::inline app
