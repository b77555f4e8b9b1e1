// Loaded pictures, shared by all who show them. See docs/pictures.md.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/resources/resource_holder.hpp"

namespace jigsaw::inline engine {
class Texture;
struct Sprite;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline app {
class IServiceDestroy;
}

namespace jigsaw::inline textures {

/// What a loader gives: a picture, or the text of a file.
class IContainerLoadResult {
public:
    virtual ~IContainerLoadResult() = default;
};

/// A pointer to one does not keep its pixels: take hold with `AddBlock(this)` before showing it, and let go
/// with `RemoveBlock(this)`. What nobody holds may be dropped at any time, and is then empty for good.
class IContainerGraphics : public IContainerLoadResult {
public:
    /// Raised when an owner has let go.
    Event<> OnBlockChanged;

    bool Blocked() const { return !_blockOwners.empty(); }
    const std::vector<ResourceHolder>& GetOwners() const { return _blockOwners; }
    /// An owner holds it once however often it asks, and null holds nothing.
    void AddBlock(ResourceHolder owner);
    void RemoveBlock(ResourceHolder owner);

    virtual bool IsEmpty() const = 0;
    /// For the caches and loaders alone. Does nothing while it is held.
    virtual void Dispose() = 0;

private:
    /// Ends the hold that the resource registry keeps for that owner, if it loaded the graphic.
    virtual void ReleaseResource(ResourceHolder owner) = 0;

    std::vector<ResourceHolder> _blockOwners;
};

/// The bytes of a picture's file, as received.
using PictureBytes = std::shared_ptr<const std::string>;

class ContainerTexture final : public IContainerGraphics {
public:
    ContainerTexture(std::string keyTexture, std::shared_ptr<engine::Texture> texture, std::string quality,
                     IServiceDestroy& serviceDestroy, PictureBytes downloadBuffer = {});

    const std::string KeyTexture;
    const std::string Quality;
    /// Kept until the file cache has written it. None for an asset.
    PictureBytes DownloadBuffer;

    /// Null once disposed.
    const std::shared_ptr<engine::Texture>& Texture() const { return _texture; }

    bool IsEmpty() const override;
    void Dispose() override;

private:
    friend class ContainerLoadTextureResource;

    void ReleaseResource(ResourceHolder owner) override;

    std::shared_ptr<engine::Texture> _texture;
    IServiceDestroy& _serviceDestroy;
};

using SharedTexture = std::shared_ptr<ContainerTexture>;

class ContainerSprite final : public IContainerGraphics {
public:
    explicit ContainerSprite(std::shared_ptr<engine::Sprite> sprite) : _sprite(std::move(sprite)) {}

    /// Null once disposed.
    const std::shared_ptr<engine::Sprite>& Sprite() const { return _sprite; }

    bool IsEmpty() const override;
    void Dispose() override;

private:
    void ReleaseResource(ResourceHolder owner) override;

    std::shared_ptr<engine::Sprite> _sprite;
};

/// Whether there is a picture to show.
inline bool IsPresent(const IContainerGraphics* graphics) {
    return graphics && !graphics->IsEmpty();
}

}  // namespace jigsaw::inline textures
