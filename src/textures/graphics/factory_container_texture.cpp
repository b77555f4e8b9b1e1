/*
 * Turns received bytes into textures, at most one a frame, and wraps them in containers. Load only
 * queues a request and hands back its task; the Run loop, started by Initialize, takes requests
 * from the front, decodes them through CreateTexture and completes their tasks. The factory's
 * asynchronous Create picks the size from the quality, waits for such a task and wraps what came.
 */
#include "textures/graphics/factory_container_texture.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/host/application.hpp"
#include "engine/render/texture.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw::inline textures {

// Only the exact text "Low" gives 512; anything else, an empty or unknown quality included, gives
// 2048.
int LongestSideOf(std::string_view quality) {
    constexpr int CardSide = 512;
    constexpr int BoardSide = 2048;
    return quality == KeyTextureQuality::Low ? CardSide : BoardSide;
}

Task<std::shared_ptr<Texture>> ServiceCreateTexture::Load(std::string keyTexture, PictureBytes downloadBuffer,
                                                          int longestSide, CancellationToken token) {
    const ContainerItem& item = _queue.emplace_back(ContainerItem{.KeyTexture = std::move(keyTexture),
                                                                  .DownloadBuffer = std::move(downloadBuffer),
                                                                  .CancellationToken = std::move(token),
                                                                  .longestSide = longestSide});
    return item._tcs.GetTask();
}

Task<> ServiceCreateTexture::Run() {
    while (Application::IsPlaying()) {
        co_await WaitUntil([this] { return !_queue.empty(); });
        if (!Application::IsPlaying()) break;
        // Moved out before the pop destroys its slot, since the token, the bytes and the task
        // source are all needed below.
        const ContainerItem item = std::move(_queue.front());
        _queue.pop_front();
        if (item.CancellationToken.IsCancellationRequested()) {
            item.SetCanceled();
        } else {
            std::shared_ptr<Texture> texture;
            try {
                texture = CreateTexture(item);
            } catch (...) {
                RirEreruv::Exception(
                    fmt::format("Picture {}: {}", item.KeyTexture, MessageOf(std::current_exception())));
            }
            // Reached after an exception too, then with a null texture, so a bad picture ends its
            // own request and the loop goes on to the next.
            item.CompleteLoading(std::move(texture));
        }
        // A cancelled request takes up a frame as well: with three queued and the second
        // cancelled, the third has its turn two frames after the first.
        co_await NextFrame();
    }
}

std::shared_ptr<Texture> ServiceCreateTexture::CreateTexture(const ContainerItem& item) {
    if (!item.DownloadBuffer) throw PictureError("Nothing was received");
    // Measured as it came, not as it is scaled for its use: a wide picture is a card as well as a board.
    const Vector2Int size = ReadPictureSize(*item.DownloadBuffer);
    // The shorter side decides: 2000 by 60 is refused, 64 by 64 passes.
    if (std::min(size.x, size.y) < MinPictureSide)
        throw PictureError(fmt::format("The picture is shorter than {} pixels", MinPictureSide));
    // A 2048 by 128 file asked for at 512 comes out at about 512 by 32 and is still accepted,
    // since the check above saw the size of the file.
    Bitmap bitmap = DecodePicture(*item.DownloadBuffer, item.longestSide);
    auto texture = std::make_shared<Texture>(std::move(bitmap), item.KeyTexture);
    // Nothing reads a downloaded picture back, and the graphics driver keeps a copy of its own.
    texture->ReleasePixelsOnUpload();
    return texture;
}

SharedTexture FactoryContainerTexture::Create(std::string keyTexture, std::string quality,
                                              std::shared_ptr<Texture> texture) {
    return std::make_shared<ContainerTexture>(std::move(keyTexture), std::move(texture), std::move(quality),
                                              _serviceDestroy);
}

Task<SharedTexture> FactoryContainerTexture::Create(std::string keyTexture, std::string quality,
                                                    PictureBytes downloadBuffer, CancellationToken token) {
    // The key and the bytes are copied into the request, because both are used again after the
    // wait, for the container.
    std::shared_ptr<Texture> texture =
        co_await _serviceCreateTexture.Load(keyTexture, downloadBuffer, LongestSideOf(quality), token);
    if (!texture || texture->IsDestroyed()) co_return nullptr;
    co_return std::make_shared<ContainerTexture>(std::move(keyTexture), std::move(texture),
                                                 std::move(quality), _serviceDestroy,
                                                 std::move(downloadBuffer));
}

}  // namespace jigsaw::inline textures
