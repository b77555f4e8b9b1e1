/*
 * Puts templates on a canvas by writing them as files into the data folder, which the constructor
 * makes an asset root so that `Add` can load them by address, and matches the colours of what is
 * drawn.
 */
#include "support/canvas_test.hpp"

#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/screen.hpp"
#include "engine/scene/templates.hpp"

namespace jigsaw {

CanvasTest::CanvasTest() : canvas(SceneObject::Create("canvas")) {
    Screen::Set(200, 200, 160);
    canvas.AddComponent<Canvas>();
    Assets::AddRoot(dataFolder.Path());
}

SceneObject& CanvasTest::Add(std::string_view yaml) {
    // The first is `written_1`, the next `written_2`, so none overwrites another's file.
    const std::string address = fmt::format("written_{}", ++_templates);
    WriteFile(dataFolder.Path() / (address + ".yaml"), yaml);
    return Instantiate(Templates::Load(address), &canvas);
}

Bitmap DrawingTest::Picture() {
    Frames();
    renderer.Draw();
    return renderer.ReadPixels();
}

testing::Matcher<Color32> IsColor(std::uint32_t rgb, int tolerance) {
    const Color32 expected = Color32::From(Color::FromRgb(rgb));
    const auto channel = [&](const char* name, std::uint8_t Color32::* member) {
        // An int, so that a bound may leave the range of a byte: 1 with a tolerance of 3 takes -2
        // to 4.
        const int value = expected.*member;
        return testing::Field(name, member,
                              testing::AllOf(testing::Ge(value - tolerance), testing::Le(value + tolerance)));
    };
    return testing::AllOf(channel("r", &Color32::r), channel("g", &Color32::g), channel("b", &Color32::b));
}

void engine::PrintTo(Color32 color, std::ostream* out) {
    *out << ToHex(color);
}

}  // namespace jigsaw
