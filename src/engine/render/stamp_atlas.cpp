/*
 * Caches small pictures by source and variant, making each on its first request and packing it
 * into a shared page. Glyphs are rasterised, while mask silhouettes are sampled into a coarse grid
 * and blurred. Stamps point at pages that the atlas owns, so pages are dropped only at the start
 * of a frame, together with the stamps on them.
 */
#include "engine/render/stamp_atlas.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace jigsaw::inline engine {
namespace {

constexpr int PageSize = 1024;
constexpr std::size_t MaxPages = 4;

constexpr int SilhouetteCore = 28;
constexpr int SilhouetteMargin = 4;
constexpr int SilhouetteSize = SilhouetteCore + 2 * SilhouetteMargin;
using Grid = std::array<std::array<float, SilhouetteSize>, SilhouetteSize>;

// Takes 2 by 2 samples for each core cell, each adding up to a quarter, so four full samples make
// 1. The 56 sample columns land in cells 4 to 31, leaving the margin empty for the blur.
Grid SampleCoverage(const Texture& mask, const Rect& uv) {
    constexpr int Samples = 2;
    Grid grid{};
    for (int y = 0; y < SilhouetteCore * Samples; ++y) {
        for (int x = 0; x < SilhouetteCore * Samples; ++x) {
            const Vector2 share = Vector2{x + 0.5f, y + 0.5f} / (SilhouetteCore * Samples);
            const Vector2Int texel = FloorToInt(uv.PointAt(share) * mask.Size());
            // RedAt is unchecked, so a uv that reaches past the mask counts as no coverage there.
            if (!RectInt{0, 0, mask.Width(), mask.Height()}.Contains(texel)) continue;
            grid[y / Samples + SilhouetteMargin][x / Samples + SilhouetteMargin] +=
                mask.RedAt(texel.x, texel.y) / (255.f * Samples * Samples);
        }
    }
    return grid;
}

/// Blurs along the rows and turns them into columns: two calls blur both ways.
Grid BlurAcross(const Grid& grid) {
    constexpr std::array<float, 7> Weights{0.03f, 0.11f, 0.22f, 0.28f, 0.22f, 0.11f, 0.03f};
    constexpr int Reach = Weights.size() / 2;
    Grid blurred{};
    for (int y = 0; y < SilhouetteSize; ++y) {
        // Only core columns are read, as the margin columns of the input are empty in both passes.
        // With a reach of 3, writes stay within 1 to 34 of the 36 cells. The weights add up to 1,
        // so total coverage is kept.
        for (int x = SilhouetteMargin; x < SilhouetteMargin + SilhouetteCore; ++x) {
            for (int i = -Reach; i <= Reach; ++i) blurred[x + i][y] += grid[y][x] * Weights[i + Reach];
        }
    }
    return blurred;
}

Bitmap Silhouette(const Texture& mask, const Rect& uv) {
    const Grid grid = BlurAcross(BlurAcross(SampleCoverage(mask, uv)));
    Bitmap pixels(SilhouetteSize, SilhouetteSize);
    for (int y = 0; y < SilhouetteSize; ++y) {
        for (int x = 0; x < SilhouetteSize; ++x)
            pixels.At(x, y) = Color32::From(Color::White.WithAlpha(grid[y][x]));
    }
    return pixels;
}

}  // namespace

std::size_t StampAtlas::KeyHash::operator()(const Key& key) const {
    std::size_t hash = std::bit_cast<std::uintptr_t>(key.source);
    // Adding zero turns -0 into +0: the two compare equal, so they must hash alike.
    for (int i = 0; i < 4; ++i) hash = hash * 1'000'003 + std::bit_cast<std::uint32_t>(key.variant[i] + 0.f);
    return hash;
}

void StampAtlas::BeginFrame() {
    // A fifth page may still be filled during a frame; the reset waits until here because stamps
    // already handed out point into the pages.
    if (_pages.size() > MaxPages) *this = {};

    // Another texture may come to lie where a dead mask did.
    std::erase_if(_masks, [this](const auto& mask) {
        if (!mask.second.expired()) return false;
        std::erase_if(_stamps, [&](const auto& stamp) { return stamp.first.source == mask.first; });
        return true;
    });
}

const Stamp& StampAtlas::OfGlyph(Glyph glyph, float pixelSize, int phase) {
    const float shift = static_cast<float>(phase) / Phases;
    const auto [entry, isNew] =
        _stamps.try_emplace({glyph.face, {static_cast<float>(glyph.index), pixelSize, shift}});
    // A glyph without pixels is stored as well, so it is not rasterised again.
    if (isNew) {
        const GlyphImage image = RasterizeGlyph(glyph, pixelSize, shift);
        entry->second = Pack(image.pixels, Rect::FromPositionSize(image.offset, image.pixels.Size()));
    }
    return entry->second;
}

const Stamp& StampAtlas::OfSilhouette(Texture& mask, const Rect& uv) {
    const auto [entry, isNew] = _stamps.try_emplace({&mask, {uv.x, uv.y, uv.width, uv.height}});
    if (isNew) {
        // The margin is 4/28 of the quad, so the core covers the masked quad exactly and the blur
        // spills outside it.
        constexpr float Margin = static_cast<float>(SilhouetteMargin) / SilhouetteCore;
        entry->second = Pack(Silhouette(mask, uv), Rect{0, 0, 1, 1}.Expanded({Margin, Margin}));
        _masks[&mask] = mask.weak_from_this();
    }
    return entry->second;
}

Stamp StampAtlas::Pack(const Bitmap& pixels, const Rect& rect) {
    constexpr int Gap = 1;
    // The spare row and column keep neighbouring stamps from touching; the uv below leaves them
    // out.
    const Vector2Int room = pixels.Size() + Vector2Int{Gap, Gap};
    if (pixels.IsEmpty() || std::max(room.x, room.y) > PageSize) return {};

    // At x 1000, a stamp needing 31 columns would end at 1031, so it starts a new shelf. This
    // comes before the page check because the move down may overrun the page.
    if (_cursor.x + room.x > PageSize) {
        _cursor = {0, _cursor.y + _shelfHeight};
        _shelfHeight = 0;
    }
    if (_pages.empty() || _cursor.y + room.y > PageSize) {
        _pages.push_back(std::make_shared<Texture>(Bitmap(PageSize, PageSize), "stamps", Mipmaps::Off));
        _cursor = {};
        _shelfHeight = 0;
    }
    Texture& page = *_pages.back();
    page.SetPixels(pixels, _cursor);
    const Rect uv = Rect::FromPositionSize(Vector2(_cursor) / PageSize, Vector2(pixels.Size()) / PageSize);
    _cursor.x += room.x;
    _shelfHeight = std::max(_shelfHeight, room.y);
    return {&page, uv, rect};
}

}  // namespace jigsaw::inline engine
