/*
 * Holds what graphics share: their reflected fields, the hit test on a padded rectangle, and the
 * pass that lets mesh effects rewrite vertices in place.
 */
#include "engine/render/graphic.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {

JIGSAW_TYPE(RectMask);

void Graphic::Describe(Fields<Graphic>& fields) {
    fields("color", &Graphic::color);
    fields("material", &Graphic::material);
    fields("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
    fields("raycastPadding", &Graphic::raycastPadding);
}

bool Graphic::IsHitAt(Vector2 localPoint) const {
    return Transform().LocalRect().Expanded({raycastPadding, raycastPadding}).Contains(localPoint);
}

void Graphic::ApplyMeshEffects(Mesh& mesh) const {
    // Most graphics have no effect at all, and those that have one have few components before it.
    const SceneObject& object = Object();
    // A graphic without effects leaves here without a walk through its components; otherwise the
    // walk starts at the first effect.
    const Component* first = object.WithRole(ComponentRole::MeshEffect);
    if (!first) return;
    const std::span<Component* const> components = object.Components();
    for (auto each = std::ranges::find(components, first); each != components.end(); ++each) {
        Component* component = *each;
        // The role stands in for a type check before the downcast, as MeshEffect's constructor
        // sets it. Each effect sees the vertices as the one before left them.
        if (component->Role() == ComponentRole::MeshEffect && component->Enabled())
            static_cast<MeshEffect*>(component)->ModifyMesh(mesh.vertices);
    }
}

void RectMask::Describe(Fields<RectMask>& fields) {
    fields("margin", &RectMask::margin);
}

}  // namespace jigsaw::inline engine
