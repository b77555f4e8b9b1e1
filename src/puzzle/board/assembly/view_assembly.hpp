// The board: its rectangles in the scene, its entity, and positions on it. Those are in picture units, from
// (0, 0) at the board's lower left corner to (1, 1) at its upper right.
#pragma once

#include <memory>

#include "engine/core/math.hpp"
#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"
#include "engine/scene/context.hpp"
#include "ui/windows/core/layout_node.hpp"

namespace jigsaw::inline puzzle {

class IStrategyAlignedPosition;

class IViewAssembly {
public:
    virtual ~IViewAssembly() = default;

    /// The piece's cell, in the board's own units.
    virtual Vector2 GetSizeViewPuzzle(EcsEntity entityPuzzle) const = 0;
    /// The same as it is drawn at the current zoom.
    virtual Vector2 GetSizeViewPuzzleScaled(EcsEntity entityPuzzle) const = 0;
};

class ViewAssembly final : public Component, public IViewAssembly {
public:
    static void Describe(Fields<ViewAssembly>& fields);

    /// The board itself. Its pivot must be its centre.
    Handle<RectTransform> rectLayout;
    /// The one whose scale is the zoom.
    Handle<RectTransform> rectLayoutScale;
    Handle<RectTransform> rectLayoutViewport;
    Handle<RectTransform> rectLayoutFieldLayout;

    Vector2 GetSizeViewPuzzle(EcsEntity entityPuzzle) const override;
    Vector2 GetSizeViewPuzzleScaled(EcsEntity entityPuzzle) const override;
};

class InstallerViewAssembly final : public Installer {
public:
    static void Describe(Fields<InstallerViewAssembly>& fields);
    void InstallBindings(Container& container) override;

    /// Within the game window's layout.
    LayoutNode<ViewAssembly> viewAssembly;
};

/// On the board entity, which is a transformable over the board's rectangle.
struct MarkerAssembly {
    EcsEntity Viewport;
    EcsEntity FieldLayout;
    /// As configured when the level started.
    bool ActiveAlignOnGrid = false;
};

struct ComponentStrategyAlignedPosition {
    std::shared_ptr<const IStrategyAlignedPosition> StrategyAlignedPosition;
};

/// The world's board entity. Logs its absence and gives none.
EcsEntity FindAssembly(EcsWorld& world);

/// Between board positions, in picture units with (0.5, 0.5) at the board's pivot, and world positions, on
/// any entity with a rectangle.
struct ExtensionsAssembly {
    static Vector2 PositionWorldFromRelative(EcsEntity viewZoneAlign, Vector2 positionRelative);
    static Vector2 PositionRelativeFromWorld(EcsEntity viewZoneAlign, Vector2 positionWorld);
};

struct InstallerSystemsViewAssembly : FeatureInstaller<InstallerSystemsViewAssembly> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
