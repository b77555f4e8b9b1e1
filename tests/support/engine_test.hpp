#pragma once

#include "driver/engine_driver.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {

/// A started engine with a screen, input and a temporary data folder, but no game. An error in the log that
/// the test did not take fails it. Members of a derived fixture die before the engine.
class EngineTest : public testing::Test {
protected:
    EngineTest() { engine.Start(); }

    LogCapture log;
    EngineDriver engine;
};

}  // namespace jigsaw
