/*
 * Builds sprites from textures or icon names, and loads them as assets by choosing between the two
 * on the address prefix. A texture sprite keeps a pixel rectangle that is turned into uv shares on
 * request, while an icon sprite carries a glyph and no texture.
 */
#include "engine/render/sprite.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/reflect/assets.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr std::string_view IconFolder = "icons/";
/// The size that an icon asks a layout for, in canvas units.
constexpr float IconSize = 72;

std::shared_ptr<Sprite> LoadSprite(const AssetRequest& request) {
    const std::string_view address = request.address;
    if (!address.starts_with(IconFolder))
        return Sprite::Create(Assets::Share(address, TypeOf<Texture>()).As<Texture>());

    // "icons/home" looks up "home"; an unknown name comes back null and becomes an exception here.
    const std::string_view name = address.substr(IconFolder.size());
    if (auto icon = Sprite::Icon(name)) return icon;
    throw std::invalid_argument(fmt::format("There is no icon named '{}'", name));
}

}  // namespace

JIGSAW_ASSET_LOADER(Sprite, LoadSprite);

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    // A null texture gets an empty rectangle here, and the overload below then throws.
    const Rect whole = Rect::FromPositionSize({}, texture ? texture->Size() : Vector2Int{});
    return Create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot) {
    if (!texture) throw std::invalid_argument("A sprite needs a texture");
    return std::make_shared<Sprite>(Sprite{texture->name, texture, rect, pivot});
}

std::shared_ptr<Sprite> Sprite::Icon(std::string_view name) {
    const std::optional<Glyph> glyph = FindIcon(name);
    if (!glyph) return nullptr;
    return std::make_shared<Sprite>(Sprite{.name{name}, .rect{0, 0, IconSize, IconSize}, .icon = glyph});
}

Rect Sprite::Uv() const {
    // A destroyed texture has a zero side, which must not become a divisor. Otherwise a
    // 32-pixel-wide part of a 128-pixel-wide texture is 0.25 wide.
    if (!texture || texture->IsDestroyed()) return {0, 0, 1, 1};
    return Rect::FromPositionSize(rect.Min() / texture->Size(), rect.Size() / texture->Size());
}

}  // namespace jigsaw::inline engine
