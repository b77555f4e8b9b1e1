#include "ui/windows/layout_groups/layout_group_distribute_spacing.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(LayoutGroupDistributeSpacing);

void LayoutGroupDistributeSpacing::Describe(Fields<LayoutGroupDistributeSpacing>& fields) {
    fields.Base<LayoutGroup>();
    fields("spacing", &LayoutGroupDistributeSpacing::spacing);
}

void LayoutGroupDistributeSpacing::AskForCurrentSize(Axis axis) {
    const float size = Along(Transform().Size(), axis);
    SetLayoutInput(axis, {size, size, size});
}

void LayoutGroupDistributeSpacing::SetLayoutHorizontal() {
    const std::vector<RectTransform*> children = LayoutChildren();
    float spare = Transform().Width();
    for (RectTransform* child : children) {
        RebuildLayoutNow(*child);
        spare -= child->Width();
    }
    const float gap = children.size() > 1 ? spare / static_cast<float>(children.size() - 1) : 0;
    float x = 0;
    for (RectTransform* child : children) {
        SetChildAlongAxis(*child, Axis::Horizontal, x, child->Width());
        x += child->Width() + gap;
    }
}

}  // namespace jigsaw::inline ui
