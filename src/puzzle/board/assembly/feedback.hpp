// What the player sees, hears and feels of a join. The world's systems ask for sounds and pulses by request.
#pragma once

#include <string>

#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

struct RequestPlayAudio {
    std::string KeyAudio;
};

struct RequestAnimateBlink {
    EcsEntity Entity;
};

/// However many a frame has, the device pulses once.
struct RequestHaptic {};

struct InstallerSystemsAudio : FeatureInstaller<InstallerSystemsAudio> {
    void InstallBindings(Container& container);
};

struct InstallerSystemsAssemblyHaptic : FeatureInstaller<InstallerSystemsAssemblyHaptic> {
    void InstallBindings(Container& container);
};

struct InstallerSystemsAnimateConnection : FeatureInstaller<InstallerSystemsAnimateConnection> {
    void InstallBindings(Container& container);
};

/// The shadow of each piece: raised in the hand, lowered on the board, gone once the piece is fixed.
struct InstallerSystemsLiftPuzzle : FeatureInstaller<InstallerSystemsLiftPuzzle> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
