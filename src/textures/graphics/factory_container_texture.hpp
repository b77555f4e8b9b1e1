#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/di/lifecycle.hpp"
#include "engine/task/task.hpp"
#include "textures/graphics/container_graphics.hpp"

namespace jigsaw::inline textures {

/// The least that a downloaded picture may measure either way: less shows nothing that a player could
/// make out, on a card or on the board.
inline constexpr int MinPictureSide = 64;

/// The longest side at which a picture of that quality is decoded; a larger file is scaled down as it is
/// read. A card shows a "Low" picture at 512 pixels, and the full one at most fills a QHD screen's height on
/// the board.
int LongestSideOf(std::string_view quality);

class IServiceCreateTexture {
public:
    virtual ~IServiceCreateTexture() = default;

    /// Null when it was cancelled before its turn, and, after a report, for bytes that are no picture or one
    /// shorter than `MinPictureSide` either way. A picture longer than `longestSide` either way is decoded
    /// smaller, to fit. Each fault is logged, at every attempt.
    virtual Task<std::shared_ptr<Texture>> Load(std::string keyTexture, PictureBytes downloadBuffer,
                                                int longestSide, CancellationToken token) = 0;
};

/// Makes one texture a frame, in the order asked, each at its turn: a picture is decoded then, and uploaded
/// when it is first drawn, and a burst of those would stall a frame.
class ServiceCreateTexture final : public Owner, public IServiceCreateTexture, public IInitializable {
public:
    void Initialize() override { Run().Forget(); }

    Task<std::shared_ptr<Texture>> Load(std::string keyTexture, PictureBytes downloadBuffer, int longestSide,
                                        CancellationToken token) override;

private:
    struct ContainerItem {
        TaskSource<std::shared_ptr<Texture>> _tcs;
        std::string KeyTexture;
        PictureBytes DownloadBuffer;
        CancellationToken CancellationToken;
        int longestSide = 0;

        // A completed item ignores any later completion.
        void CompleteLoading(std::shared_ptr<Texture> texture) const {
            _tcs.TrySetResult(std::move(texture));
        }
        /// Ends with no texture, not with an error.
        void SetCanceled() const { CompleteLoading(nullptr); }
    };

    Task<> Run();
    /// Throws `PictureError` for bytes that make no picture to show.
    static std::shared_ptr<Texture> CreateTexture(const ContainerItem& item);

    std::deque<ContainerItem> _queue;
};

class IFactoryContainerTexture {
public:
    virtual ~IFactoryContainerTexture() = default;

    virtual SharedTexture Create(std::string keyTexture, std::string quality,
                                 std::shared_ptr<Texture> texture) = 0;
    /// Null when no texture came of the bytes. The picture is decoded no larger than its quality needs.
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
