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
    // The spacing is taken from the gaps and given back at each step, so that the first child starts at the
    // left edge and the last ends at the right one whatever it is.
    const float gaps = static_cast<float>(children.size()) - 1;
    const float gap = gaps > 0 ? (spare - spacing * gaps) / gaps : 0;
    float x = 0;
    for (RectTransform* child : children) {
        SetChildAlongAxis(*child, Axis::Horizontal, x, child->Width());
        x += gap + child->Width() + spacing;
    }
}

}  // namespace jigsaw::inline ui
