#pragma once

namespace jigsaw::inline game {

/// Starts the game in a fresh `Host`, before its first frame. The window and the test driver both come
/// through here. What it makes belongs to the runtime, and ends with it.
void StartGame();

}  // namespace jigsaw::inline game
