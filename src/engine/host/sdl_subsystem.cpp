/*
 * Starts one SDL subsystem for an object's lifetime, and quits SDL after a failed start or a stop
 * if nothing else runs.
 */
#include "engine/host/sdl_subsystem.hpp"

#include <SDL.h>

#include <stdexcept>

namespace jigsaw::inline engine {
namespace {

void QuitIfUnused() {
    if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace

SdlSubsystem::SdlSubsystem(std::uint32_t flag) : _flag(flag) {
    if (SDL_InitSubSystem(flag) == 0) return;
    // Copied before the shutdown, which may clear SDL's own text.
    const std::runtime_error error(SDL_GetError());
    QuitIfUnused();
    throw error;
}

SdlSubsystem::~SdlSubsystem() {
    SDL_QuitSubSystem(_flag);
    QuitIfUnused();
}

}  // namespace jigsaw::inline engine
