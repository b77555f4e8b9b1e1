/*
 * Keeps a list of who holds a loaded texture or sprite, and lets go of the picture only when
 * nobody does. Owners join through AddBlock and leave through RemoveBlock, which also ends the
 * registry's hold. Dispose then empties the container, which itself lives on and answers IsEmpty
 * with true.
 */
#include "textures/graphics/container_graphics.hpp"

#include <algorithm>

#include "app/destroy/service_destroy.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/window_system_resources.hpp"

namespace jigsaw::inline textures {
namespace {

template <class T>
void DeleteResource(ResourceHolder owner, std::shared_ptr<T> object) {
    auto* resources = FindEngineLocal<WindowSystemResources>();
    if (resources && object) resources->Delete(owner, object);
}

}  // namespace

void IContainerGraphics::AddBlock(ResourceHolder owner) {
    if (owner == nullptr || std::ranges::find(_blockOwners, owner) != _blockOwners.end()) return;
    _blockOwners.push_back(owner);
}

void IContainerGraphics::RemoveBlock(ResourceHolder owner) {
    const auto held = std::ranges::find(_blockOwners, owner);
    // An owner that is not in the list ends here: its hold in the registry stays and no event is
    // raised, so whoever loaded the graphic must have called AddBlock too.
    if (held == _blockOwners.end()) return;
    ReleaseResource(owner);
    _blockOwners.erase(held);
    // Raised after the erase, so a listener that asks Blocked() no longer counts this owner.
    OnBlockChanged();
}

ContainerTexture::ContainerTexture(std::string keyTexture, std::shared_ptr<engine::Texture> texture,
                                   std::string quality, IServiceDestroy& serviceDestroy,
                                   PictureBytes downloadBuffer)
    : KeyTexture(std::move(keyTexture)),
      Quality(std::move(quality)),
      DownloadBuffer(std::move(downloadBuffer)),
      _texture(std::move(texture)),
      _serviceDestroy(serviceDestroy) {}

bool ContainerTexture::IsEmpty() const {
    return !_texture || _texture->IsDestroyed();
}

void ContainerTexture::Dispose() {
    if (Blocked() || !_texture) return;
    // The member is null before the service gets the texture, so a second Dispose queues nothing.
    _serviceDestroy.QueueDestroy(std::exchange(_texture, nullptr));
}

void ContainerTexture::ReleaseResource(ResourceHolder owner) {
    DeleteResource(owner, _texture);
}

bool ContainerSprite::IsEmpty() const {
    return !_sprite || _sprite->IsDestroyed();
}

void ContainerSprite::Dispose() {
    if (!Blocked()) _sprite = nullptr;
}

void ContainerSprite::ReleaseResource(ResourceHolder owner) {
    DeleteResource(owner, _sprite);
}

}  // namespace jigsaw::inline textures
