#include "engine/render/renderer.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/gl_device.hpp"
#include "engine/render/painter.hpp"
#include "engine/render/raycast.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline engine {

struct Renderer::State {
    Color background;
    GlDevice device;
    Painter painter;
    std::vector<PlacedGraphic> graphics;
    DrawList quads;
    /// What the picture shows. Its textures may be gone: it is only compared with.
    DrawList shown;
};

Renderer::Renderer(Color background) : _state(std::make_unique<State>(background)) {}

Renderer::~Renderer() = default;

bool Renderer::Draw() {
    auto& [background, device, painter, graphics, quads, shown] = *_state;
    CollectGraphics(graphics);
    painter.PaintScene(graphics, quads);

    const GlDevice::Prepared prepared = device.Prepare(quads);
    const QuadChanges changes = CompareQuads(shown, quads);
    RectInt area = Enclosing(prepared.area, changes.area);
    if (const Vector2Int size{Screen::Width(), Screen::Height()}; size != device.Size()) {
        device.Resize(size);
        area = {0, 0, size.x, size.y};
    }
    _stats = {.quads = static_cast<int>(quads.size()), .redrawn = area};
    if (area.IsEmpty()) return false;

    _stats.drawCalls = device.Draw(quads, area, background, std::min(changes.same, prepared.unchanged));
    _stats.kept = static_cast<int>(device.Kept());
    // The next frame paints into the list shown before, cleared, and keeps its room.
    std::swap(shown, quads);
    return true;
}

void Renderer::Present() {
    _state->device.CopyToWindow();
}

Bitmap Renderer::ReadPixels() {
    return _state->device.ReadPixels();
}

}  // namespace jigsaw::inline engine
