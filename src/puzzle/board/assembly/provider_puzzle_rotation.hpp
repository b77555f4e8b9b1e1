#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

class IProviderPuzzleRotation {
public:
    virtual ~IProviderPuzzleRotation() = default;

    /// Whether the player may choose rotation mode yet.
    virtual bool IsRotationAvailable() const = 0;
    /// A quarter turn clockwise: 0, 270, 180, 90. An angle between two of those counts as the lower.
    virtual int GetRotationNextCycled(float rotation) const = 0;
    virtual int GetRandomRotation() const = 0;
};

/// For the project container.
struct InstallerPuzzleRotation : FeatureInstaller<InstallerPuzzleRotation> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
