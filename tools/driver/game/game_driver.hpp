#pragma once

#include "driver/engine_driver.hpp"

namespace jigsaw::inline driver {

/// Drives the real game. What needs to know its windows or its puzzle belongs here.
class GameDriver final : public EngineDriver {
public:
    GameDriver();
};

}  // namespace jigsaw::inline driver
