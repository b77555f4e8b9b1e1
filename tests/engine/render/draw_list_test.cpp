#include "engine/render/draw_list.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace jigsaw {
namespace {

/// A quad of its own colour over one column of pixels, whose place and height its name gives.
DrawQuad QuadOf(char name) {
    const int x = name - 'a';
    const int height = 1 + (name - 'a') % 3;
    DrawQuad quad;
    quad.bounds = {x, 0, 1, height};
    quad.corners[0].color = {static_cast<std::uint8_t>(name), 0, 0, 255};
    return quad;
}

DrawList ListOf(const std::string& names) {
    DrawList list;
    for (const char name : names) list.push_back(QuadOf(name));
    return list;
}

TEST(CompareQuads, BoundsWhatDiffersAndCountsWhatStaysAtTheBottom) {
    struct Case {
        const char* before;
        const char* after;
        RectInt area;
        std::size_t same;
    };
    const Case cases[] = {
        {"abc", "abc", {}, 3},
        {"", "", {}, 0},
        // One in the middle changes, or moves above the one after it.
        {"abcd", "abgd", {2, 0, 5, 3}, 2},
        {"abcd", "acbd", {1, 0, 2, 3}, 1},
        // One comes on top, or one at the bottom goes.
        {"ab", "abc", {2, 0, 1, 3}, 2},
        {"abc", "bc", {0, 0, 1, 1}, 0},
        {"abc", "ac", {1, 0, 1, 2}, 1},
        // What lies alike at both ends is not drawn again, but all that lies between is.
        {"aba", "aa", {1, 0, 1, 2}, 1},
        {"abcda", "aeda", {1, 0, 4, 3}, 1},
    };
    for (const auto& [before, after, area, same] : cases) {
        const QuadChanges changes = CompareQuads(ListOf(before), ListOf(after));
        EXPECT_EQ(changes.area, area) << before << " to " << after;
        EXPECT_EQ(changes.same, same) << before << " to " << after;
    }
}

}  // namespace
}  // namespace jigsaw
