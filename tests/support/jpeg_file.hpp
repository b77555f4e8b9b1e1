#pragma once

#include <string>

#include "engine/render/bitmap.hpp"

namespace jigsaw {

/// The bitmap as a JPEG of nine tenths' quality, in colour or in grey, which takes the red.
std::string EncodeJpeg(const Bitmap& bitmap, bool grey = false);

}  // namespace jigsaw
