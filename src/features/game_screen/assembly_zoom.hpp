// Makes the board zoom and pan, within the limits that are configured for its piece count.
#pragma once

#include <utility>

#include "ecs/input/zoom.hpp"
#include "engine/di/installer.hpp"
#include "engine/scene/context.hpp"
#include "ui/windows/core/layout_node.hpp"

namespace jigsaw::inline features {

/// On the board's zoom target.
struct MarkerZoomAssembly {};
/// On a button whose press zooms the board all the way in or out.
struct MarkerButtonZoom {};

class IProviderAssemblyZoom {
public:
    virtual ~IProviderAssemblyZoom() = default;

    virtual ConfigInputZoomTarget GetConfigInputZoom() const = 0;
};

/// The board's rectangles and input layer, as the scene sets them.
class ProviderAssemblyZoom final : public IProviderAssemblyZoom {
public:
    explicit ProviderAssemblyZoom(ConfigInputZoomTarget configInputZoomTarget)
        : _configInputZoomTarget(std::move(configInputZoomTarget)) {}

    ConfigInputZoomTarget GetConfigInputZoom() const override { return _configInputZoomTarget; }

private:
    ConfigInputZoomTarget _configInputZoomTarget;
};

/// A `ConfigInputZoomTarget` as the scene writes it: its rectangles are nodes of the game window's layout.
struct ConfigInputZoomTargetLayout {
    static void Describe(Fields<ConfigInputZoomTargetLayout>& fields);

    int layerInput = 0;
    LayoutNode<RectTransform> rectNodeViewport;
    LayoutNode<RectTransform> rectNodeZoom;
    LayoutNode<RectTransform> rectNodeContent;
    LayoutNode<RectTransform> rectNodeContentBorder;

    /// Throws while the window has no layout, or when it lacks a node.
    ConfigInputZoomTarget Find(Container& container) const;
};

class InstallerViewAssemblyZoom final : public Installer {
public:
    static void Describe(Fields<InstallerViewAssemblyZoom>& fields);
    void InstallBindings(Container& container) override;

private:
    ConfigInputZoomTargetLayout _configInputZoomTarget;
};

struct InstallerSystemsAssemblyZoom : FeatureInstaller<InstallerSystemsAssemblyZoom> {
    void InstallBindings(Container& container);
};

/// Reports each finished zoom.
struct InstallerSystemsAssemblyZoomAnalytics : FeatureInstaller<InstallerSystemsAssemblyZoomAnalytics> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
