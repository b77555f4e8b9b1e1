#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/glyph.hpp"
#include "engine/render/texture.hpp"

namespace jigsaw::inline engine {

/// A small white picture on a page of the atlas.
struct Stamp {
    /// Null for one without pixels, such as a space.
    Texture* page = nullptr;
    Rect uv;
    /// Where it goes: for a glyph in pixels from its origin, for a silhouette in shares of the masked quad.
    Rect rect;
};

/// Makes glyphs, icons and the shadows of cut-outs when they are first needed, and packs them into shared
/// textures so that they draw together. A stamp is good until the next `BeginFrame`.
/// An `EngineLocal`, since it knows glyphs by fonts that end with the runtime.
class StampAtlas {
public:
    /// Larger glyphs are to be stretched from this size.
    static constexpr float MaxGlyphSize = 384;
    /// A glyph comes in so many positions within a pixel.
    static constexpr int Phases = 4;

    /// Starts over when resizing and scaling have filled more pages than a screen can need.
    void BeginFrame();

    const Stamp& OfGlyph(Glyph glyph, float pixelSize, int phase);
    /// The blurred coverage of a part of a mask, as it was when first asked for.
    const Stamp& OfSilhouette(Texture& mask, const Rect& uv);

private:
    struct Key {
        const void* source;
        Vector4 variant;

        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    Stamp Pack(const Bitmap& pixels, const Rect& rect);

    std::unordered_map<Key, Stamp, KeyHash> _stamps;
    std::unordered_map<const void*, std::weak_ptr<Texture>> _masks;
    std::vector<std::shared_ptr<Texture>> _pages;
    /// On the last page, which fills shelf by shelf.
    Vector2Int _cursor;
    int _shelfHeight = 0;
};

}  // namespace jigsaw::inline engine
