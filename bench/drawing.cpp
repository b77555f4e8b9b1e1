/*
 * Measures the renderer on two made-up screens, one of many overlapping cutouts and one of cards
 * with badges and labels. Each benchmark fills a `Stage` and hands over to `Run`, which shifts the
 * canvas's last children in every frame, draws, and reads the picture back. What should move must
 * therefore be added last.
 */
#include <benchmark/benchmark.h>

#include "allocations.hpp"
#include "engine/host/gl_window.hpp"
#include "engine/render/image.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/runtime.hpp"
#include "engine/text/text.hpp"

namespace jigsaw {
namespace {

/// A screen of 540 x 960 on which `state.range(0)` objects move in every frame.
class Stage {
public:
    Stage() { _canvas.AddComponent<Canvas>(); }

    // Without a parent the object goes on the canvas itself, where `Run` looks for those to move.
    template <class T>
    T& Add(Vector2 position, Vector2 size, Component* parent = nullptr) {
        SceneObject& object = SceneObject::Create("object", parent ? &parent->Object() : &_canvas);
        object.Transform().SetPlacement({.sizeDelta = size, .anchoredPosition = position});
        return object.AddComponent<T>();
    }

    // `state.range(0)` must not exceed the number of objects directly on the canvas, since `last`
    // takes that many from the end.
    void Run(benchmark::State& state) {
        float step = 1;
        const auto frame = [&] {
            // The sign flips each time, so objects go one unit back and forth and never drift
            // away.
            step = -step;
            for (SceneObject* object : _canvas.Children().last(state.range(0)))
                object->Transform().SetAnchoredPosition(object->Transform().AnchoredPosition() +
                                                        Vector2{0, step});
            // Reading the picture waits until it is drawn.
            if (_renderer.Draw()) _renderer.ReadPixels();
        };
        // Work that only the first frames need stays outside the measured loop.
        _runtime.Step();
        for (int i = 0; i < 3; ++i) frame();

        std::size_t allocations = 0;
        for (auto _ : state) {
            const std::size_t before = AllocationCount();
            frame();
            allocations += AllocationCount() - before;
        }
        // Reported only when nothing moves, as the total of all iterations and not per frame.
        if (state.range(0) == 0) state.counters["allocations"] = static_cast<double>(allocations);
        state.counters["drawCalls"] = _renderer.Stats().drawCalls;
    }

private:
    // Members are made in this order and destroyed in reverse: the runtime takes the clock, and
    // the renderer is gone before the window.
    ManualClock _clock;
    Runtime _runtime{_clock};
    GlWindow _gl = GlWindow::Offscreen();
    Renderer _renderer;
    SceneObject& _canvas = SceneObject::Create("canvas");
};

std::shared_ptr<Texture> PlainTexture(int side) {
    return std::make_shared<Texture>(Bitmap(side, side, {255, 128, 0, 255}));
}

// A grid of 20 x 20 cutouts at steps of 25 and 36 wide, so neighbours overlap by 11. All share one
// picture and one material.
void DrawCutouts(benchmark::State& state) {
    Stage stage;
    stage.Add<Image>({}, {540, 960}).gradient.kind = GradientKind::Radial;
    const auto picture = PlainTexture(1536);
    const auto material = std::make_shared<Material>(Material{.mask = PlainTexture(128)});
    for (int i = 0; i < 400; ++i) {
        const Vector2 cell = Vector2Int{i % 20, i / 20};
        auto& cutout = stage.Add<RawImage>(cell * 25 - Vector2{240, 240}, {36, 36});
        cutout.texture = picture;
        // The last cell begins at 19 / 21, about 0.905, and ends near 0.975, within the picture.
        cutout.uvRect = Rect::FromPositionSize(cell / 21, {0.07f, 0.07f});
        cutout.material = material;
        // Lifts just those that `Run` moves: with 200 moving, `i` from 200 on.
        cutout.lift = i >= 400 - state.range(0) ? 1 : 0;
    }
    stage.Run(state);
}

// Two columns and four rows, 252 apart. Each card has a texture of its own, and its badge and
// label hang beneath it, so moving eight canvas children moves whole cards and leaves the
// background still.
void DrawCards(benchmark::State& state) {
    Stage stage;
    stage.Add<Image>({}, {540, 960});
    for (int i = 0; i < 8; ++i) {
        auto& card =
            stage.Add<RawImage>(Vector2(Vector2Int{i % 2, i / 2}) * 252 - Vector2{126, 378}, {236, 236});
        card.texture = PlainTexture(400);
        card.radius = 24;
        auto& badge = stage.Add<Image>({-70, -88}, {66, 36}, &card);
        badge.round = true;
        auto& label = stage.Add<Text>({}, {66, 36}, &badge);
        label.SetFontSize(18);
        label.SetText("42%");
    }
    stage.Run(state);
}

BENCHMARK(DrawCutouts)
    ->ArgName("moving")
    ->Arg(0)
    ->Arg(1)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(DrawCards)->ArgName("moving")->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace jigsaw
