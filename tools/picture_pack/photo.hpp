#pragma once

#include <filesystem>
#include <memory>

#include "picture_pack/picture_list.hpp"

struct SDL_Surface;

namespace jigsaw::inline tools {

/// An opaque picture in memory. Every failure is thrown as std::runtime_error.
class Photo {
public:
    static Photo Load(const std::filesystem::path& file);

    /// The crop, scaled down where it is larger than `maxSide`, and never up.
    Photo Cropped(Crop crop, int maxSide) const;
    int Width() const;
    void SaveJpeg(const std::filesystem::path& file) const;

private:
    explicit Photo(SDL_Surface* surface);

    std::shared_ptr<SDL_Surface> _surface;
};

}  // namespace jigsaw::inline tools
