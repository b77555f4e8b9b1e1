/*
 * Paints a texture as one quad, or a flat placeholder when there is none, settling the fit first
 * by shrinking the quad or narrowing the uv, then drawing it as a masked cut-out or as a box.
 */
#include "engine/render/raw_image.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/render/painter.hpp"
#include "engine/scene/rect_transform.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(RawImage);

void RawImage::Describe(Fields<RawImage>& fields) {
    fields.Base<BoxGraphic>();
    fields("texture", &RawImage::texture);
    fields("uvRect", &RawImage::uvRect);
    fields("fit", &RawImage::fit);
    fields("placeholder", &RawImage::placeholder);
    fields("lift", &RawImage::lift);
}

void RawImage::Paint(Painter& painter) {
    Rect rect = Transform().LocalRect();
    if (rect.IsEmpty()) return;
    Mesh& mesh = painter.NewMesh();
    if (!texture || texture->IsDestroyed()) {
        // Leaving here skips the box's outline and shadow too, not just its fill.
        if (placeholder.a <= 0) return;
        const RoundedRect shape = ShapeOf(rect, painter);
        mesh.AddQuad(shape.rect, placeholder * color);
        return PaintBox(painter, shape, mesh, nullptr);
    }

    Rect uv = uvRect;
    // A negative uv size mirrors the picture; its proportions still need positive sides.
    const Rect source = Rect::FromPositionSize({}, Abs(uv.Size()) * texture->Size());
    if (fit == PictureFit::Contain) rect = FitInside(rect, source.Size());
    // Cover keeps the quad and crops the uv: a 100 by 100 source in a 200 by 100 box shows a 100
    // by 50 part.
    if (fit == PictureFit::Cover && !source.IsEmpty())
        uv = UvOfPart(FitInside(source, rect.Size()), source, uv);

    if (material && material->mask && !material->mask->IsDestroyed()) {
        mesh.AddQuad(rect, color, uv);
        ApplyMeshEffects(mesh);
        painter.DrawCutout(mesh, *texture, *material, lift);
    } else {
        const RoundedRect shape = ShapeOf(rect, painter);
        mesh.AddQuad(shape.rect, color, uv);
        PaintBox(painter, shape, mesh, texture.get());
    }
}

}  // namespace jigsaw::inline engine
