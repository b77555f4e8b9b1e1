/*
 * Holds the size, density and safe area of the drawing surface in one state per engine, and raises
 * the change event only when a value really differs.
 */
#include "engine/scene/screen.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/scene/canvas.hpp"

namespace jigsaw::inline engine {
namespace {

struct ScreenState {
    Vector2Int size{540, 960};
    float dpi = 240;
    Rect safeArea{0, 0, 540, 960};
    Event<> changed;
};

ScreenState& State() {
    return EngineLocal<ScreenState>();
}

}  // namespace

void Screen::Set(int width, int height, float dpi) {
    ScreenState& state = State();
    // Sizes are at least 1, so 0 x 600 is stored as 1 x 600. The comparison below uses the raised
    // values, so repeating such a call changes nothing.
    const Vector2Int size{std::max(width, 1), std::max(height, 1)};
    if (size == state.size && dpi == state.dpi) return;
    state.size = size;
    state.dpi = dpi;
    state.safeArea = Rect::FromPositionSize({}, size);
    Canvas::FitAll();
    state.changed();
}

void Screen::SetSafeArea(const Rect& area) {
    // Stores the new area first and compares the old one with it, so listeners already read the
    // new value.
    if (std::exchange(State().safeArea, area) != area) State().changed();
}

int Screen::Width() {
    return State().size.x;
}

int Screen::Height() {
    return State().size.y;
}

Vector2 Screen::Size() {
    return State().size;
}

float Screen::Dpi() {
    return State().dpi;
}

Rect Screen::SafeArea() {
    return State().safeArea;
}

Event<>& Screen::OnChanged() {
    return State().changed;
}

}  // namespace jigsaw::inline engine
