#pragma once

#include <memory>
#include <unordered_map>

#include "engine/render/texture.hpp"

namespace jigsaw::inline engine {

/// The graphics driver's copies of the textures that have been drawn.
class GlTextures {
public:
    GlTextures() = default;
    GlTextures(const GlTextures&) = delete;
    ~GlTextures();

    /// Frees the copies of textures that are gone or destroyed, and tells whether there were any. Call it
    /// before a frame's other calls.
    bool Sweep();
    /// Brings the copy up to date. True when that changed it.
    bool Upload(Texture& texture);
    /// Binds an uploaded texture.
    void Bind(const Texture& texture, int unit) const;

private:
    struct Copy {
        std::weak_ptr<Texture> original;
        unsigned name = 0;
    };

    std::unordered_map<const Texture*, Copy> _copies;
};

}  // namespace jigsaw::inline engine
