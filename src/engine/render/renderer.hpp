#pragma once

#include <memory>

#include "engine/core/color.hpp"
#include "engine/render/bitmap.hpp"

namespace jigsaw::inline engine {

/// Of the last `Draw`.
struct RenderStats {
    /// That the scene came to, drawn or not.
    int quads = 0;
    int drawCalls = 0;
    /// The quads at the bottom that stayed as they were, copied from a picture of them rather than drawn.
    int kept = 0;
    /// The part of the screen that was drawn again.
    RectInt redrawn;
};

/// Draws the scene into a picture of its own, as large as `Screen`. One OpenGL ES 3 context must be current
/// from before it is made until after it is destroyed.
class Renderer {
public:
    /// `background` shows where nothing is drawn.
    explicit Renderer(Color background = Color::Black);
    ~Renderer();

    /// Brings the picture up to date, drawing only the part that changed. False when nothing did.
    bool Draw();
    /// Copies the picture to the window's back buffer.
    void Present();
    /// The picture, as of the last `Draw`.
    Bitmap ReadPixels();

    const RenderStats& Stats() const { return _stats; }

private:
    struct State;

    std::unique_ptr<State> _state;
    RenderStats _stats;
};

}  // namespace jigsaw::inline engine
