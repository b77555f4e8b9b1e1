#pragma once

#include <cstdint>

namespace jigsaw::inline engine {

/// Keeps a part of SDL running. SDL is shut down when the last has gone.
class SdlSubsystem {
public:
    /// `flag` is an SDL_INIT_ constant. Throws std::runtime_error with SDL's reason.
    explicit SdlSubsystem(std::uint32_t flag);
    SdlSubsystem(const SdlSubsystem&) = delete;
    ~SdlSubsystem();

private:
    std::uint32_t _flag;
};

}  // namespace jigsaw::inline engine
