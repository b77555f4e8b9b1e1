#pragma once

#include <functional>

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline game {

/// Starts the game in a fresh `Host`, before its first frame. The window and the test driver both come
/// through here. What it makes belongs to the runtime, and ends with it. `installMore` binds into the
/// project's container after the game's own installers, `installFirst` before them, so that what it binds
/// stands first wherever a list of bindings is read in order.
void StartGame(const std::function<void(Container&)>& installMore = {},
               const std::function<void(Container&)>& installFirst = {});

/// Throws, with one line for the player, when the data folder holds saves and the password of the settings
/// opens none of them; then nothing may read or write a save. `StartGame` begins with it, and the window
/// asks before it opens, so that a start that cannot be has shown nothing and left nothing of itself.
void RequireSavesOpenUnderTheSettings();

}  // namespace jigsaw::inline game
