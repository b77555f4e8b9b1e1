// What the player sees, hears and feels of a join. The world's systems ask for sounds and pulses by request.
#pragma once

#include <string>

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

struct InstallerSystemsAudio {
    static void Install(Container& container);
};

struct InstallerSystemsAssemblyHaptic {
    static void Install(Container& container);
};

struct InstallerSystemsAnimateConnection {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline puzzle
