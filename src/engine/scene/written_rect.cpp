/*
 * Turns the short forms of a YAML node into an object's placement. Settings are read with
 * fallbacks, then the two axes are worked out separately: one with a length is pinned to a point
 * of the region, and one without is stretched across it, less the margins. Reading a length or a
 * share of growth may add layout components to the object before its placement is set.
 */
#include "engine/scene/written_rect.hpp"

#include <fmt/format.h>

#include <array>
#include <optional>

#include "engine/reflect/fields.hpp"
#include "engine/scene/fitters.hpp"
#include "engine/scene/padding.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr std::array<std::pair<std::string_view, Vector2>, 9> NamedPoints{{
    {"top_left", {0, 1}},
    {"top", {0.5f, 1}},
    {"top_right", {1, 1}},
    {"left", {0, 0.5f}},
    {"center", {0.5f, 0.5f}},
    {"right", {1, 0.5f}},
    {"bottom_left", {0, 0}},
    {"bottom", {0.5f, 0}},
    {"bottom_right", {1, 0}},
}};

template <class T>
T Read(const YamlNode& settings, std::string_view key, T fallback) {
    if (const YamlNode* node = settings.Find(key)) YamlReader().Read(*node, fallback);
    return fallback;
}

// A scalar must be one of the names above, or the read fails; any other form goes to the reader,
// and a missing key gives the fallback.
Vector2 ReadPoint(const YamlNode& settings, std::string_view key, Vector2 fallback) {
    const YamlNode* node = settings.Find(key);
    if (!node || !node->IsScalar()) return Read(settings, key, fallback);
    for (const auto& [name, point] : NamedPoints) {
        if (name == node->text) return point;
    }
    node->Fail(
        fmt::format("'{}' is not center, a side such as top, or a corner such as top_left", node->text));
}

Vector2 ReadScale(const YamlNode& settings) {
    const YamlNode* node = settings.Find("scale");
    // One number scales both axes alike: 2 becomes (2, 2).
    if (node && node->IsScalar()) return Vector2::One * Read(settings, "scale", 1.f);
    return Read(settings, "scale", Vector2::One);
}

Rect ReadRegion(const YamlNode& settings) {
    const auto region = Read(settings, "region", Vector4{0, 0, 1, 1});
    return Rect::FromMinMax({region.x, region.y}, {region.z, region.w});
}

/// None when the rectangle fills its parent on that axis.
std::optional<float> ReadLength(const YamlNode& settings, Axis axis, SceneObject& object) {
    const YamlNode* node = settings.Find(axis == Axis::Horizontal ? "width" : "height");
    if (!node || node->Text() == "fill") return std::nullopt;
    if (node->text != "fit") return YamlReader().Read<float>(*node);
    // The 0 returned below still counts as a length, so the caller pins this axis rather than
    // stretching it, and leaves its size to the fitter.
    object.GetOrAddComponent<ContentSizeFitter>().SetFit(axis, FitMode::PreferredSize);
    return 0;
}

void Grow(SceneObject& object, Axis axis, float share) {
    auto& element = object.GetOrAddComponent<LayoutElement>();
    axis == Axis::Horizontal ? element.SetFlexibleWidth(share) : element.SetFlexibleHeight(share);
}

}  // namespace

void ApplyWrittenRect(const YamlNode& settings, SceneObject& object) {
    const Vector2 anchor = ReadPoint(settings, "anchor", {0.5f, 0.5f});
    const Rect region = ReadRegion(settings);
    const auto margin = Read(settings, "margin", Padding{});
    const Vector2 low{margin.left, margin.bottom};
    const Vector2 high{margin.right, margin.top};
    const float grow = Read(settings, "grow", 0.f);

    Placement placement{.anchorMin = region.Min(),
                        .anchorMax = region.Max(),
                        .pivot = ReadPoint(settings, "pivot", anchor),
                        .anchoredPosition = Read(settings, "position", Vector2::Zero),
                        .scale = ReadScale(settings),
                        .rotation = Read(settings, "rotation", 0.f),
                        .tilt = Read(settings, "tilt", Vector2::Zero)};
    Vector2 ownSize;
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const int i = static_cast<int>(axis);
        if (const std::optional<float> length = ReadLength(settings, axis, object)) {
            placement.anchorMin[i] = placement.anchorMax[i] = region.PointAt(anchor)[i];
            placement.sizeDelta[i] = ownSize[i] = *length;
            // The margin's share runs from the low one at anchor 0 to minus the high one at anchor
            // 1, and the second term makes up for a pivot away from the anchor. With anchor 1,
            // pivot 0.5, a right margin of 10 and a width of 100, the offset is -10 - 50 = -60.
            placement.anchoredPosition[i] +=
                LerpUnclamped(low[i], -high[i], anchor[i]) + (placement.pivot[i] - anchor[i]) * *length;
        } else {
            // With margins of 10 and 30 and pivot 0.5, the size is -40 and the offset 10 - 20 =
            // -10, which leaves exactly those gaps.
            placement.sizeDelta[i] = -low[i] - high[i];
            placement.anchoredPosition[i] += low[i] + placement.sizeDelta[i] * placement.pivot[i];
            if (grow > 0) Grow(object, axis, grow);
        }
    }
    object.Transform().SetPlacement(placement);
    object.Transform().SetOwnSize(ownSize);
}

}  // namespace jigsaw::inline engine
