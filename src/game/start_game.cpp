#include "game/start_game.hpp"

#include "engine/host/splash_screen.hpp"

namespace jigsaw::inline game {

void StartGame() {
    SplashScreen::Begin();
}

}  // namespace jigsaw::inline game
