#pragma once

#include <ostream>
#include <string>

#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {

/// A fixture whose tests write their templates inline.
class SceneTest : public RuntimeTest {
protected:
    SceneTest();

    /// Makes the text loadable under that address.
    void WriteTemplate(const std::string& address, const std::string& yaml);

    /// An instance of the text, as a root.
    SceneObject& Spawn(const std::string& yaml);

private:
    int _spawned = 0;
};

/// Where an object lies in its parent, as one reads a page: x and y are those of its top left corner, from
/// the parent's. Rounded to hundredths.
Rect BoxOf(const SceneObject& object);
std::vector<Rect> ChildBoxes(const SceneObject& parent);

MATCHER_P2(IsAt, x, y, "") {
    *result_listener << "which is at " << arg.x << ", " << arg.y;
    return Distance(arg, Vector2{static_cast<float>(x), static_cast<float>(y)}) < 0.001f;
}

inline namespace engine {
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "{" << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << "}";
}
}  // namespace engine

}  // namespace jigsaw
