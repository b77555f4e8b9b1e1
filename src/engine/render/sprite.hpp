#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/glyph.hpp"
#include "engine/render/texture.hpp"

namespace jigsaw::inline engine {

/// What an `Image` shows: a part of a texture, or an icon, which is white and sharp at any size.
/// As an asset it is a picture file ("art/coin") or "icons/" and the name of a Material icon.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    /// In the texture's pixels.
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    std::optional<Glyph> icon;

    /// The whole of the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f});
    /// Null when no icon has that name.
    static std::shared_ptr<Sprite> Icon(std::string_view name);

    /// True when there is nothing to show any more.
    bool IsDestroyed() const { return !icon && (!texture || texture->IsDestroyed()); }
    /// `rect` as shares of the texture.
    Rect Uv() const;
};

}  // namespace jigsaw::inline engine
