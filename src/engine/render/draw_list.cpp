/*
 * Works out which pixels quads touch, hide or change, so that a frame can redraw less.
 * `CompareQuads` gathers the bounds of differing quads with `Enclosing`, and `Covers` tells
 * whether what lies beneath a quad can be skipped. Textures are compared by pointer, so new
 * contents in the same texture do not show up here.
 */
#include "engine/render/draw_list.hpp"

#include <algorithm>

namespace jigsaw::inline engine {

bool DrawQuad::Covers(const RectInt& area) const {
    const bool plain = state.shading == 0 || (state.shading == Shading::Radial && parameters.extra.w >= 1);
    const auto isOpaque = [](const DrawCorner& corner) { return corner.color.a == 255; };
    // `bounds` lies within the clip, so a quad whose clip is smaller than `area` fails here too.
    if (!plain || Overlap(bounds, area) != area || !std::ranges::all_of(corners, isOpaque)) return false;

    const Vector2 min = corners[0].position;
    const Vector2 max = corners[2].position;
    const bool upright =
        corners[1].position == Vector2{min.x, max.y} && corners[3].position == Vector2{max.x, min.y};
    // Reaching the centres of the outermost pixels is enough to fill them, so shrinking by less
    // than half a pixel leaves a margin.
    const Rect pixelCenters = Rect(area).Expanded({-0.4f, -0.4f});
    const Rect rect = Rect::FromMinMax(min, max);
    return upright && rect.Contains(pixelCenters.Min()) && rect.Contains(pixelCenters.Max());
}

QuadChanges CompareQuads(std::span<const DrawQuad> before, std::span<const DrawQuad> after) {
    // What stays the same at the bottom is passed by first, and counted, so that no caller walks it again.
    const auto same = static_cast<std::size_t>(std::ranges::mismatch(before, after).in1 - before.begin());
    before = before.subspan(same);
    after = after.subspan(same);
    while (!before.empty() && !after.empty() && before.back() == after.back()) {
        before = before.first(before.size() - 1);
        after = after.first(after.size() - 1);
    }
    RectInt area;
    for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
        if (i < before.size() && i < after.size() && before[i] == after[i]) continue;
        // Both places count: the old one must be cleared and the new one painted.
        if (i < before.size()) area = Enclosing(area, before[i].bounds);
        if (i < after.size()) area = Enclosing(area, after[i].bounds);
    }
    return {area, same};
}

RectInt Overlap(const RectInt& a, const RectInt& b) {
    const int x = std::max(a.x, b.x);
    const int y = std::max(a.y, b.y);
    const RectInt overlap{x, y, std::min(a.XMax(), b.XMax()) - x, std::min(a.YMax(), b.YMax()) - y};
    return overlap.IsEmpty() ? RectInt{} : overlap;
}

RectInt Enclosing(const RectInt& a, const RectInt& b) {
    // An empty box at (0, 0) would otherwise stretch the result to the origin.
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.XMax(), b.XMax()) - x, std::max(a.YMax(), b.YMax()) - y};
}

}  // namespace jigsaw::inline engine
