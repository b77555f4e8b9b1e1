#pragma once

#include "driver/game/game_driver.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {

/// The real game on a temporary data folder. It waits for `game.Start()`, so that a test can first choose its
/// settings, date and size. An error in the log that the test did not take fails it.
class GameTest : public testing::Test {
protected:
    LogCapture log;
    GameDriver game;
};

}  // namespace jigsaw
