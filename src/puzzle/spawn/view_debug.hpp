#pragma once

#include "engine/core/color.hpp"
#include "engine/di/installer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/references.hpp"

namespace jigsaw::inline engine {
class Container;
class Image;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline puzzle {

/// The overlay that tints one piece.
class ViewPuzzleDebug final : public Component {
public:
    static void Describe(Fields<ViewPuzzleDebug>& fields);

    Handle<Image> image;
    engine::Color Color;

    void Setup(engine::Color color);
};

/// A testing aid. While the debug panel asks for it, pieces are tinted by the cluster that the shuffle kept
/// them in, on the board and in the tray.
struct InstallerSystemsPuzzleViewDebug : FeatureInstaller<InstallerSystemsPuzzleViewDebug> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
