#include "driver/game/game_driver.hpp"

#include "game/start_game.hpp"

namespace jigsaw::inline driver {

GameDriver::GameDriver() : EngineDriver(StartGame) {}

}  // namespace jigsaw::inline driver
