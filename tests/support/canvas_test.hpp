#pragma once

#include <ostream>
#include <string_view>

#include "engine/host/gl_window.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {

/// A screen of 200 x 200 with one canvas on it, whose units are pixels.
class CanvasTest : public RuntimeTest {
protected:
    CanvasTest();

    /// Instantiates a template, given as its text, on the canvas.
    SceneObject& Add(std::string_view yaml);

    SceneObject& canvas;

private:
    int _templates = 0;
};

/// The same with a renderer, whose background is black.
class DrawingTest : public CanvasTest {
protected:
    /// Runs a frame and draws it.
    Bitmap Picture();

    GlWindow gl = GlWindow::Offscreen();
    Renderer renderer;
};

/// Matches a `Color32` whose red, green and blue are each that near to those of 0xRRGGBB.
testing::Matcher<Color32> IsColor(std::uint32_t rgb, int tolerance = 3);

inline namespace engine {
void PrintTo(Color32 color, std::ostream* out);
}

}  // namespace jigsaw
