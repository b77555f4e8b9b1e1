#pragma once

#include <memory>

#include "engine/render/box_graphic.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/layout.hpp"

namespace jigsaw::inline engine {

enum class ImageMode { Simple, Sliced, Tiled };

/// The way that the shown part grows with `fillAmount`.
enum class ImageFill { Right, Left, Up, Down, Clockwise, CounterClockwise };

/// Shows a sprite, or without one a plain box in its colour. In a layout it asks for the sprite's size.
class Image : public BoxGraphic, public ILayoutElement {
public:
    static void Describe(Fields<Image>& fields);

    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    ImageMode mode = ImageMode::Simple;
    /// Simple: the sprite is fitted into the rectangle. Icons always are.
    bool preserveAspect = false;
    /// Sliced: the margins that do not stretch, in the sprite's pixels: left, bottom, right, top.
    Vector4 border;
    /// Sliced: off, the middle stays open.
    bool fillCenter = true;
    /// The sprite's pixels to a unit, for borders, tiles and the layout.
    float pixelsPerUnit = 1;

    /// The share that is shown, in any mode. A plain rounded bar keeps both of its ends round.
    float fillAmount = 1;
    ImageFill fill = ImageFill::Right;
    /// Where a fill that turns begins: at the top unless set.
    float fillStartAngle = 90;

    void Paint(Painter& painter) override;
    LayoutSize Measure(Axis axis) override;
    /// Whatever else speaks for the object's size counts for more.
    int LayoutPriority() const override { return -1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool FillTurns() const { return fill == ImageFill::Clockwise || fill == ImageFill::CounterClockwise; }
    Rect FilledPart(const Rect& rect, float amount) const;
    std::optional<Wedge> FilledWedge() const;
    void PaintPlain(Painter& painter) const;
    void PaintSprite(Painter& painter) const;

    std::shared_ptr<Sprite> _sprite;
};

}  // namespace jigsaw::inline engine
