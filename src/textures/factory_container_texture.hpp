#pragma once

#include <deque>

#include "engine/di/lifecycle.hpp"
#include "engine/task/task.hpp"
#include "textures/container_graphics.hpp"

namespace jigsaw::inline textures {

class IServiceCreateTexture {
public:
    virtual ~IServiceCreateTexture() = default;

    /// Null when it was cancelled before its turn, and, after a report, for bytes that are no picture.
    virtual Task<std::shared_ptr<Texture>> Load(std::string keyTexture, PictureBytes downloadBuffer,
                                                CancellationToken token) = 0;
};

/// Decodes on the workers, and hands out one texture a frame in the order asked: each is uploaded when it is
/// first drawn, and a burst of those would stall a frame.
class ServiceCreateTexture final : public Owner, public IServiceCreateTexture, public IInitializable {
public:
    void Initialize() override { Run().Forget(); }

    Task<std::shared_ptr<Texture>> Load(std::string keyTexture, PictureBytes downloadBuffer,
                                        CancellationToken token) override;

private:
    struct ContainerItem {
        Task<std::shared_ptr<Texture>> decoding;
        CancellationToken token;
        TaskSource<std::shared_ptr<Texture>> completion;
    };

    Task<> Run();

    std::deque<ContainerItem> _queue;
};

class IFactoryContainerTexture {
public:
    virtual ~IFactoryContainerTexture() = default;

    virtual SharedTexture Create(std::string keyTexture, std::string quality,
                                 std::shared_ptr<Texture> texture) = 0;
    /// Null when no texture came of the bytes.
    virtual Task<SharedTexture> Create(std::string keyTexture, std::string quality,
                                       PictureBytes downloadBuffer, CancellationToken token) = 0;
};

class FactoryContainerTexture final : public Owner, public IFactoryContainerTexture {
public:
    FactoryContainerTexture(IServiceCreateTexture& serviceCreateTexture, IServiceDestroy& serviceDestroy)
        : _serviceCreateTexture(serviceCreateTexture), _serviceDestroy(serviceDestroy) {}

    SharedTexture Create(std::string keyTexture, std::string quality,
                         std::shared_ptr<Texture> texture) override;
    Task<SharedTexture> Create(std::string keyTexture, std::string quality, PictureBytes downloadBuffer,
                               CancellationToken token) override;

private:
    IServiceCreateTexture& _serviceCreateTexture;
    IServiceDestroy& _serviceDestroy;
};

}  // namespace jigsaw::inline textures
