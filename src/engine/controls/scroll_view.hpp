#pragma once

#include <optional>

#include "engine/controls/scroller.hpp"
#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

namespace jigsaw::inline engine {

/// Scrolls a content rectangle that exists whole, a child of the viewport. It starts at the top left, and
/// goes on from wherever others put the content. For long lists there is `ScrollAdapter`.
class ScrollView final : public Scroller {
public:
    static void Describe(Fields<ScrollView>& fields);

    /// The viewport's first child when none is given.
    Handle<RectTransform> content;
    /// Its own rectangle when none is given.
    Handle<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    bool elastic = true;

    /// With the normalised position, in each frame in which the content moved or changed size.
    Event<Vector2> OnValueChanged;

    RectTransform& Viewport() const override { return viewport ? *viewport : Transform(); }
    bool ScrollsAlong(Axis axis) const override { return axis == Axis::Horizontal ? horizontal : vertical; }

    /// (0, 0) shows the bottom left of the content and (1, 1) its top right.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);

private:
    void OnValidate() override { FindContent(); }
    void OnAwake() override { FindContent(); }
    void OnStart() override;
    void OnLateUpdate() override;
    void OnPulled() override { PlaceContent(); }

    void FindContent();
    /// Takes in new sizes, and any move of the content that was not made here.
    void ReadContent();
    void PlaceContent();
    /// The position at which the content lies now.
    float PositionOfContent(Axis axis) const;

    std::optional<Vector2> _placedAt;
    /// The content's anchored position and size, when last reported.
    std::optional<Rect> _reported;
};

}  // namespace jigsaw::inline engine
