/*
 * Names the settings of lists and grids for the reflection layer, and makes them usable before an
 * adapter starts. Each derived struct builds on `ScrollAdapterParams`: its `Describe` takes in the
 * base fields before adding its own, and its `Prepare` checks its template before the base fills
 * in the rectangles.
 */
#include "engine/controls/scroll_adapter_params.hpp"

#include <stdexcept>

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {

void ScrollAdapterParams::Describe(Fields<ScrollAdapterParams>& fields) {
    fields("viewport", &ScrollAdapterParams::Viewport);
    fields("content", &ScrollAdapterParams::Content);
    fields("orientation", &ScrollAdapterParams::Orientation);
    fields("contentPadding", &ScrollAdapterParams::ContentPadding);
    fields("contentSpacing", &ScrollAdapterParams::ContentSpacing);
    fields("defaultItemSize", &ScrollAdapterParams::DefaultItemSize);
    fields("itemTransversalSize", &ScrollAdapterParams::ItemTransversalSize);
    fields("dragEnabled", &ScrollAdapterParams::DragEnabled);
    fields("scrollEnabled", &ScrollAdapterParams::ScrollEnabled);
    fields("inertia", &ScrollAdapterParams::Inertia);
    fields("elastic", &ScrollAdapterParams::Elastic);
}

// Fills only handles that are empty, so a viewport or content that was given is kept.
void ScrollAdapterParams::Prepare(SceneObject& scrollView) {
    if (!Viewport) Viewport = &scrollView.Transform();
    // Needs the viewport settled by the line above, since the new object becomes its child.
    if (!Content) Content = &SceneObject::Create("content", &Viewport->Object()).Transform();
    // Applies to a given content too, replacing whatever placement it had.
    Content->SetPlacement(Placement::Fill());
}

void ScrollAdapterParamsWithTemplate::Describe(Fields<ScrollAdapterParamsWithTemplate>& fields) {
    fields.Base<ScrollAdapterParams>();
    fields("itemTemplate", &ScrollAdapterParamsWithTemplate::ItemTemplate);
}

void ScrollAdapterParamsWithTemplate::Prepare(SceneObject& scrollView) {
    // Checked first, so that a throw leaves the handles as they were and no content object behind.
    if (!ItemTemplate) throw std::logic_error("The list " + scrollView.Path() + " has no item template");
    ScrollAdapterParams::Prepare(scrollView);
}

void GridConfig::Describe(Fields<GridConfig>& fields) {
    fields("cellTemplate", &GridConfig::CellTemplate);
    fields("maxCellsPerGroup", &GridConfig::MaxCellsPerGroup);
    fields("spacingInGroup", &GridConfig::SpacingInGroup);
    fields("groupPadding", &GridConfig::GroupPadding);
    fields("alignmentInGroup", &GridConfig::AlignmentInGroup);
    fields("expandCells", &GridConfig::ExpandCells);
    fields("keepCellAspect", &GridConfig::KeepCellAspect);
}

void GridAdapterParams::Describe(Fields<GridAdapterParams>& fields) {
    fields.Base<ScrollAdapterParams>();
    // One field holds the whole `GridConfig`, whose members `GridConfig::Describe` lists.
    fields("grid", &GridAdapterParams::Grid);
}

void GridAdapterParams::Prepare(SceneObject& scrollView) {
    // Only the template is required; a `MaxCellsPerGroup` of 0 passes, as it has a meaning of its
    // own.
    if (!Grid.CellTemplate) throw std::logic_error("The grid " + scrollView.Path() + " has no cell template");
    ScrollAdapterParams::Prepare(scrollView);
}

}  // namespace jigsaw::inline engine
