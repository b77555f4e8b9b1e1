#pragma once

#include "engine/core/handle.hpp"
#include "engine/scene/padding.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/templates.hpp"

namespace jigsaw::inline engine {

enum class ScrollOrientation { Vertical, Horizontal };

/// The settings of a recycling list. After changing one, have the adapter rebuild its layout.
struct ScrollAdapterParams {
    virtual ~ScrollAdapterParams() = default;
    static void Describe(Fields<ScrollAdapterParams>& fields);

    /// The adapter's own rectangle when none is given.
    Handle<RectTransform> Viewport;
    /// The parent of the item views, made when none is given. It covers the viewport and stays there while
    /// the items move through it, so coordinates stay small however long the list is.
    Handle<RectTransform> Content;

    ScrollOrientation Orientation = ScrollOrientation::Vertical;
    /// Negative padding across the axis centres items that have an `ItemTransversalSize`.
    Padding ContentPadding;
    float ContentSpacing = 0;
    float DefaultItemSize = 100;
    /// The size of items across the axis; 0 stretches them between the padding.
    float ItemTransversalSize = 0;

    bool DragEnabled = true;
    /// Whether the wheel scrolls.
    bool ScrollEnabled = true;
    bool Inertia = true;
    bool Elastic = true;

    bool IsHorizontal() const { return Orientation == ScrollOrientation::Horizontal; }
    Axis ScrollAxis() const { return IsHorizontal() ? Axis::Horizontal : Axis::Vertical; }
    Axis CrossAxis() const { return IsHorizontal() ? Axis::Vertical : Axis::Horizontal; }

    /// Called by the adapter's `Init`. Completes the settings, and throws when they are unusable.
    virtual void Prepare(SceneObject& scrollView);
};

/// For a list whose items are all copies of one template.
struct ScrollAdapterParamsWithTemplate : ScrollAdapterParams {
    static void Describe(Fields<ScrollAdapterParamsWithTemplate>& fields);

    Template<> ItemTemplate;

    void Prepare(SceneObject& scrollView) override;
};

/// How the cells of a grid lie in a group, which is a row of a vertical grid. Widths are across the scroll
/// axis.
struct GridConfig {
    static void Describe(Fields<GridConfig>& fields);

    /// Its size is that of a cell, before any expansion.
    Template<> CellTemplate;
    /// 0 takes as many as fit, so that a wider window gains columns.
    int MaxCellsPerGroup = 0;
    float SpacingInGroup = 0;
    Padding GroupPadding;
    /// Where cells lie that do not fill their group: 0 at its start, 1 at its end.
    float AlignmentInGroup = 0;
    /// Cells share the whole width of the group.
    bool ExpandCells = true;
    /// An expanded cell keeps the template's proportions.
    bool KeepCellAspect = true;
};

struct GridAdapterParams : ScrollAdapterParams {
    static void Describe(Fields<GridAdapterParams>& fields);

    GridConfig Grid;

    void Prepare(SceneObject& scrollView) override;
};

}  // namespace jigsaw::inline engine
