#pragma once

#include <memory>
#include <string>

#include "engine/render/bitmap.hpp"

namespace jigsaw::inline engine {

enum class Mipmaps { Off, On };

/// A picture that graphics can show; always held in a `std::shared_ptr`. It needs no graphics context: the
/// renderer takes a copy when it first draws it. As an asset it is a PNG or JPEG file, such as "art/coin".
class Texture final : public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(Bitmap pixels, std::string name = {}, Mipmaps mipmaps = Mipmaps::On);
    Texture(const Texture&) = delete;
    ~Texture();

    std::string name;

    int Width() const { return _pixels.Width(); }
    int Height() const { return _pixels.Height(); }
    Vector2Int Size() const { return _pixels.Size(); }
    bool HasMipmaps() const { return _mipmaps == Mipmaps::On; }

    const Bitmap& Pixels() const { return _pixels; }
    /// Throws `std::out_of_range` when the block sticks out.
    void SetPixels(const Bitmap& block, Vector2Int corner = {});

    /// Frees the pixels, whoever still holds the texture. It then shows as no texture does.
    void Destroy();
    bool IsDestroyed() const { return _pixels.IsEmpty(); }

    /// For the renderer: the block around all that was set since the last call.
    RectInt TakeChanges();

private:
    Bitmap _pixels;
    Mipmaps _mipmaps;
    RectInt _changes;
};

}  // namespace jigsaw::inline engine
