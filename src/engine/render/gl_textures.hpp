#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/texture.hpp"

namespace jigsaw::inline engine {

/// The graphics driver's copies of the textures that have been drawn. A texture destroyed on the main thread
/// takes its copy with it; one destroyed elsewhere leaves it to the next `Sweep`.
class GlTextures final : public TextureCopies {
public:
    GlTextures();
    GlTextures(const GlTextures&) = delete;
    ~GlTextures();

    /// Frees the copies of textures that are gone or destroyed. Call it before a frame's other calls.
    void Sweep();
    /// Brings the copy up to date. True when that changed it.
    bool Upload(Texture& texture);
    /// Binds an uploaded texture.
    void Bind(const Texture& texture, int unit) const;

    void LetGo(const Texture& texture) override;

private:
    struct Copy {
        std::weak_ptr<Texture> original;
        unsigned name = 0;
    };

    /// Ends the driver's last frame, which holds what it drew with until then.
    void EndDriverFrame();

    std::unordered_map<const Texture*, Copy> _copies;
    /// Handed to each texture uploaded, to tell of its end; it expires with this.
    std::shared_ptr<TextureCopies> _listener;
    /// A pixel of its own, cleared to end the driver's last frame.
    unsigned _spareFramebuffer = 0;
    unsigned _sparePixel = 0;
};

}  // namespace jigsaw::inline engine
