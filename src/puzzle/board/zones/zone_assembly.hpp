// The board as a zone. It takes whatever no other zone does.
#pragma once

#include "engine/di/installer.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/board/assembly/view_zone_input.hpp"
#include "ui/windows/core/layout_node.hpp"

namespace jigsaw::inline puzzle {

class ViewZoneInputAssembly final : public ViewZoneInput {
public:
    static void Describe(Fields<ViewZoneInputAssembly>& fields);

    Handle<puzzle::ViewAssembly> viewAssembly;
    /// The parent of the pieces on the board, inside the zoom. It has no other children.
    Handle<RectTransform> transformZone;

    IViewAssembly& ViewAssembly() const { return *viewAssembly; }
    RectTransform& TransformZone() const { return *transformZone; }
};

/// Must come after the tray's installer in the scene.
class InstallerViewZoneInputAssembly final : public Installer {
public:
    static void Describe(Fields<InstallerViewZoneInputAssembly>& fields);
    void InstallBindings(Container& container) override;

    /// Within the game window's layout.
    LayoutNode<ViewZoneInputAssembly> viewZoneInputAssembly;
};

struct InstallerSystemsZoneInputAssembly : FeatureInstaller<InstallerSystemsZoneInputAssembly> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
