/*
 * Describes the arc's fields and paints it as a start angle and a sweep in degrees, worked out
 * anew at each paint.
 */
#include "engine/render/arc.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/render/box_graphic.hpp"
#include "engine/render/painter.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(Arc);

void Arc::Describe(Fields<Arc>& fields) {
    fields.Base<Graphic>();
    fields("share", &Arc::share);
    fields("rotation", &Arc::rotation);
    fields("clockwise", &Arc::clockwise);
    fields("thickness", &Arc::thickness);
    fields("roundEnds", &Arc::roundEnds);
}

void Arc::Paint(Painter& painter) {
    if (share <= 0) return;
    const float sweep = Clamp01(share) * 360;
    // The sweep stays positive, so a clockwise arc is given from its far end: share 0.25 at
    // rotation 90 becomes start 0, sweep 90.
    painter.DrawArc(FitInside(Transform().LocalRect(), Vector2::One),
                    {clockwise ? rotation - sweep : rotation, sweep}, thickness, roundEnds, color);
}

}  // namespace jigsaw::inline engine
