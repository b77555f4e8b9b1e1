#pragma once

#include "piece_shapes/generation_context.hpp"

namespace jigsaw::inline tools {

/// The frame stage: sinks the relief of the picture's outer frame and rounds its corners, as far as the
/// context's configuration asks for either.
class BorderGeneratorPixel {
public:
    void GenerateBorders(PuzzleGenerationContext& context) const;
};

}  // namespace jigsaw::inline tools
