#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "collections/retry/retry_policy.hpp"
#include "engine/di/lifecycle.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw::inline app {
class IProviderTime;
}

namespace jigsaw::inline events {
class IEventBus;
}

namespace jigsaw::inline textures {

class IHandlerLoadGraphics;
class IServiceTextureUseRam;

struct KeyEventTexture {
    static constexpr std::string_view EventTextureLoadSucceed = "EventTextureLoadSucceed";
    static constexpr std::string_view EventTextureLoadFailed = "EventTextureLoadFailed";
};

// One of these is raised after every attempt that was not cancelled.
struct EventTextureLoadSucceed {
    static constexpr std::string_view Key = KeyEventTexture::EventTextureLoadSucceed;
};
struct EventTextureLoadFailed {
    static constexpr std::string_view Key = KeyEventTexture::EventTextureLoadFailed;
};

/// The queue that every picture request goes through. Views use a loader (container_load_texture.hpp)
/// instead.
class IServiceLoadTexture {
public:
    virtual ~IServiceLoadTexture() = default;

    /// Ends with a picture, which nobody holds yet, or as cancelled: what no source can serve is tried again
    /// later for as long as it is wanted.
    virtual Task<SharedTexture> Load(ModelTextureSource source, CancellationToken token = {}) = 0;
};

/// Starts one request a frame, in the order asked. Those that have started run side by side, and one that no
/// source could serve asks again a second later, for as long as it is wanted.
class ServiceLoadTexture : public Owner, public IServiceLoadTexture, public IInitializable {
public:
    ServiceLoadTexture(std::vector<IHandlerLoadGraphics*> handlers,
                       IServiceTextureUseRam& serviceTextureUseRam, IEventBus& eventBus,
                       IProviderTime& providerTime);

    void Initialize() override { Run().Forget(); }
    Task<SharedTexture> Load(ModelTextureSource source, CancellationToken token) override;

    /// One request, from its `Load` until it ends. Copies share its completion.
    struct ContainerItem {
        TaskSource<SharedTexture> _tcs;
        textures::ModelTextureSource ModelTextureSource;
        engine::CancellationToken CancellationToken;

        // The request completes once: a later completion is ignored.
        void CompleteLoading(SharedTexture containerGraphics) const {
            _tcs.TrySetResult(std::move(containerGraphics));
        }
        /// Whoever awaits it is told that it was cancelled.
        void SetCanceled() const { _tcs.TrySetCanceled(); }
    };

    /// Whether the request has ended with its picture; one cancelled or failed has not. The count of
    /// attempts so far does not matter.
    static bool IsItemLoaded(const ContainerItem& item, int tryCount);

protected:
    /// Asks the sources that the request allows, in turn. The sources log what they fail at; one that throws
    /// nonetheless is logged here and passed over.
    virtual Task<SharedTexture> LoadGraphicsInternal(ModelTextureSource source, CancellationToken token);

    /// Tells the bus whether an attempt ended with a picture.
    void RaiseEventTexture(const SharedTexture& result);

private:
    Task<> Run();
    Task<> LoadItem(ContainerItem item);
    Task<bool> Attempt(ContainerItem item);

    std::deque<ContainerItem> _queue;
    std::vector<IHandlerLoadGraphics*> _handlers;
    IServiceTextureUseRam& _serviceTextureUseRam;
    IEventBus& _eventBus;
    std::unique_ptr<IPolicyRetryAsync> _retryPolicy;
    IProviderTime& _providerTime;
};

}  // namespace jigsaw::inline textures
