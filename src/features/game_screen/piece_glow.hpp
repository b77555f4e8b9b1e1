// Glow hints: once only a few pieces are left, every loose single piece at rest on the board glows and
// pulses, so that the player finds them.
#pragma once

#include <vector>

#include "engine/core/handle.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline ui {
class Animation;
class AnimationScaleInOutLoop;
}  // namespace jigsaw::inline ui

namespace jigsaw::inline features {

/// The threshold for one puzzle size.
struct ConfigPuzzlePieceGlow {
    int countPieces = 0;
    int countPuzzlesToGlow = 0;

    bool operator==(const ConfigPuzzlePieceGlow&) const = default;
    static void Describe(Fields<ConfigPuzzlePieceGlow>& fields);
};

struct ContainerConfigPuzzlePieceGlow {
    bool enabled = false;
    std::vector<ConfigPuzzlePieceGlow> list;

    static void Describe(Fields<ContainerConfigPuzzlePieceGlow>& fields);
};

/// A glow lent to one piece. Its animations are drawn in the piece's layers below and above its image.
class ViewEffectGlowPiece final : public Component {
public:
    static void Describe(Fields<ViewEffectGlowPiece>& fields);

    Handle<RectTransform> rectNode;
    std::vector<Handle<Animation>> animations;
    /// One of `animations`.
    Handle<AnimationScaleInOutLoop> animationScale;

    void BeginAnimation();
    /// Also brings every animation back under `rectNode`.
    void EndAnimation();
    void SetParents(RectTransform& parentBottom, RectTransform& parentTop);
    void SetViewRectNode(RectTransform& rect);
};

/// On a piece while it glows. The view is the pool's, lent to it.
struct ComponentPuzzleGlowEffect {
    Handle<ViewEffectGlowPiece> viewEffect;
};

/// The glow-state entity has it, with `ComponentGlowEffectActive` once the glow is on.
struct MarkerGlowEffect {};
struct ComponentGlowEffectActive {};

/// The glow's systems. The scene binds the remote tuning that they read, and the pool of glow views.
struct InstallerSystemsPieceGlow : FeatureInstaller<InstallerSystemsPieceGlow> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
