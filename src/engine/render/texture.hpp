#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/bitmap.hpp"

namespace jigsaw::inline engine {

enum class Mipmaps { Off, On };

class Texture;

/// Holds copies of textures elsewhere, such as in the graphics driver.
class TextureCopies {
public:
    /// The texture is being destroyed, on the main thread: its copy can go now.
    virtual void LetGo(const Texture& texture) = 0;

protected:
    ~TextureCopies() = default;
};

/// A picture that graphics can show; always held in a `std::shared_ptr`. It needs no graphics context: the
/// renderer takes a copy when it first draws it. As an asset it is a PNG or JPEG file, such as "art/coin".
class Texture final : public std::enable_shared_from_this<Texture> {
public:
    explicit Texture(Bitmap pixels, std::string name = {}, Mipmaps mipmaps = Mipmaps::On);
    /// One of red and green only; `Pixels` then has none, and `SetPixels` throws `std::logic_error`.
    explicit Texture(BitmapRedGreen pixels, std::string name = {}, Mipmaps mipmaps = Mipmaps::On);
    Texture(const Texture&) = delete;
    ~Texture();

    std::string name;

    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    Vector2Int Size() const { return _size; }
    bool HasMipmaps() const { return _mipmaps == Mipmaps::On; }
    bool IsRedGreen() const { return _isRedGreen; }

    const Bitmap& Pixels() const { return _pixels; }
    const BitmapRedGreen& RedGreenPixels() const { return _redGreen; }
    /// Unchecked, and of either kind.
    std::uint8_t RedAt(int x, int y) const {
        return IsRedGreen() ? _redGreen.At(x, y).r : _pixels.At(x, y).r;
    }
    /// Throws `std::out_of_range` when the block sticks out, and `std::logic_error` once the pixels are
    /// released.
    void SetPixels(const Bitmap& block, Vector2Int corner = {});

    /// Lets the pixels go once a renderer has its copy, for a picture that nothing reads back, such as one
    /// that was downloaded: it shows as before, but `Pixels` is empty from then on, and another renderer
    /// could not show it.
    void ReleasePixelsOnUpload() { _releaseOnUpload = true; }
    /// Whether its pixels are only in a renderer's copy now.
    bool IsReleased() const { return _released; }
    /// For the renderer, once its copy is whole. `copies` hears when the texture is destroyed on the main
    /// thread, so that its copy goes then rather than when the renderer next draws, which may be much later
    /// (a minimised window draws nothing).
    void OnUploaded(std::weak_ptr<TextureCopies> copies = {});

    /// Frees the pixels, whoever still holds the texture. It then shows as no texture does.
    void Destroy();
    bool IsDestroyed() const { return _size.x == 0 || _size.y == 0; }

    /// For the renderer: the block around all that was set since the last call.
    RectInt TakeChanges();

private:
    void LetCopiesGo();

    Bitmap _pixels;
    BitmapRedGreen _redGreen;
    Vector2Int _size;
    Mipmaps _mipmaps;
    RectInt _changes;
    std::weak_ptr<TextureCopies> _copies;
    bool _isRedGreen = false;
    bool _releaseOnUpload = false;
    bool _released = false;
};

}  // namespace jigsaw::inline engine
