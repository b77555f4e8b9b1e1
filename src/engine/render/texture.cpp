#include "engine/render/texture.hpp"

#include <stdexcept>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/task/runtime.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline engine {
namespace {

/// Handing a large block back to the system costs milliseconds of a frame, mostly in the kernel.
constexpr std::size_t LargestFreedInFrame = 256 * 1024;

/// Lets a worker free a large picture.
template <class Pixels>
void Free(Pixels pixels) {
    if (pixels.Pixels().size_bytes() <= LargestFreedInFrame || !IsMainThread() || !Runtime::Exists()) return;
    // The job itself is destroyed on the main thread, so it must be empty by then.
    SharedWorkers().Run([held = std::make_shared<Pixels>(std::move(pixels))] { *held = {}; }).Forget();
}

std::shared_ptr<Texture> LoadTexture(const AssetRequest& request) {
    return std::make_shared<Texture>(DecodePicture(ReadFile(request.path)), request.path.stem().string());
}

}  // namespace

JIGSAW_ASSET_LOADER(Texture, LoadTexture, ".png", ".jpg");

Texture::Texture(Bitmap pixels, std::string name, Mipmaps mipmaps)
    : name(std::move(name)), _pixels(std::move(pixels)), _size(_pixels.Size()), _mipmaps(mipmaps) {}

Texture::Texture(BitmapRedGreen pixels, std::string name, Mipmaps mipmaps)
    : name(std::move(name)),
      _redGreen(std::move(pixels)),
      _size(_redGreen.Size()),
      _mipmaps(mipmaps),
      _isRedGreen(true) {}

Texture::~Texture() {
    LetCopiesGo();
    Free(std::move(_pixels));
    Free(std::move(_redGreen));
}

void Texture::Destroy() {
    LetCopiesGo();
    Free(std::exchange(_pixels, {}));
    Free(std::exchange(_redGreen, {}));
    _size = {};
}

void Texture::OnUploaded(std::weak_ptr<TextureCopies> copies) {
    _copies = std::move(copies);
    if (!_releaseOnUpload || _released) return;
    _released = true;
    Free(std::exchange(_pixels, {}));
    Free(std::exchange(_redGreen, {}));
}

void Texture::SetPixels(const Bitmap& block, Vector2Int corner) {
    if (IsRedGreen()) throw std::logic_error("A texture of red and green is set whole");
    if (_released) throw std::logic_error("The pixels of " + name + " were let go once drawn");
    _pixels.Paste(block, corner);
    _changes = Enclosing(_changes, {corner.x, corner.y, block.Width(), block.Height()});
}

void Texture::LetCopiesGo() {
    // Graphics calls are made on the main thread only; a copy left behind goes at the renderer's next draw.
    if (!IsMainThread()) return;
    if (const auto copies = std::exchange(_copies, {}).lock()) copies->LetGo(*this);
}

RectInt Texture::TakeChanges() {
    return std::exchange(_changes, {});
}

}  // namespace jigsaw::inline engine
