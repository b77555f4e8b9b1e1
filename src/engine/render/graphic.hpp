#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline engine {

struct Material;
class MeshEffect;
class Painter;

/// A component that is seen and can be hit; one to an object, somewhere below a `Canvas`.
/// Its public fields are read afresh for every frame, so just assign to them; whether it is hit at all is set
/// through `SetRaycastTarget`, which its object counts.
class Graphic : public Component {
public:
    static void Describe(Fields<Graphic>& fields);

    Color color = Color::White;
    /// Multiplied into `color`; a button shows its state here. Channels may exceed 1.
    Color tint = Color::White;
    /// How it is shaded; without one it is drawn as it is. A `RawImage` is also cut out by its mask.
    std::shared_ptr<Material> material;
    /// Neither drawn nor hit, though it keeps its place in the layout.
    bool culled = false;
    /// Of its drawing, apart from `color`: what hides a graphic for a while without touching its look.
    float alpha = 1;
    /// How far beyond its rectangle it is still hit.
    float raycastPadding = 0;

    bool RaycastTarget() const { return IsHitTarget(); }
    void SetRaycastTarget(bool target) { SetHitTarget(target); }

    /// Says what to draw, in the object's own space. It must leave the scene as it is.
    virtual void Paint(Painter& painter) = 0;
    virtual bool IsHitAt(Vector2 localPoint) const;

protected:
    Graphic() : Component(ComponentRole::Graphic) { SetHitTarget(true); }

    /// Hands the mesh to the enabled `MeshEffect`s of the object, in their order.
    void ApplyMeshEffects(Mesh& mesh) const;
};

/// Rewrites the vertices of the `Image` or `RawImage` on its object, each time that they are made.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(std::span<Vertex> vertices) = 0;

protected:
    MeshEffect() : Component(ComponentRole::MeshEffect) {}
};

/// Hides, and keeps pointers from, whatever sticks out of its rectangle below it. A turned mask clips to the
/// upright box around it. A canvas that overrides sorting escapes the masks above it.
class RectMask final : public Component {
public:
    RectMask() : Component(ComponentRole::Clip) {}
    static void Describe(Fields<RectMask>& fields);

    /// Room left on either side and above and below, for the shadows of what lies at the edge.
    Vector2 margin;
};

}  // namespace jigsaw::inline engine
