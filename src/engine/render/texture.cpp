#include "engine/render/texture.hpp"

#include <utility>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/draw_list.hpp"

namespace jigsaw::inline engine {
namespace {

std::shared_ptr<Texture> LoadTexture(const AssetRequest& request) {
    return std::make_shared<Texture>(DecodePicture(ReadFile(request.path)), request.path.stem().string());
}

}  // namespace

JIGSAW_ASSET_LOADER(Texture, LoadTexture, ".png", ".jpg");

Texture::Texture(Bitmap pixels, std::string name, Mipmaps mipmaps)
    : name(std::move(name)), _pixels(std::move(pixels)), _mipmaps(mipmaps) {}

void Texture::SetPixels(const Bitmap& block, Vector2Int corner) {
    _pixels.Paste(block, corner);
    _changes = Enclosing(_changes, {corner.x, corner.y, block.Width(), block.Height()});
}

RectInt Texture::TakeChanges() {
    return std::exchange(_changes, {});
}

}  // namespace jigsaw::inline engine
