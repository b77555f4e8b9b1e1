/*
 * Looks up a node in the layout that a window has spawned, and throws errors that name the
 * layout's place in the scene and what it lacks.
 */
#include "ui/windows/core/layout_node.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "app/support/rect_layout.hpp"
#include "engine/core/type_name.hpp"

namespace jigsaw::inline ui {

// Asking too early throws `std::logic_error`, and a path that leads nowhere throws
// `std::invalid_argument`. The second derives from the first, so a caller that tells them apart
// must catch it first.
SceneObject& FindLayoutObject(const ILayoutInstance& window, const std::string& path) {
    WindowLayout* layout = window.WindowLayoutInstance();
    if (!layout)
        throw std::logic_error(fmt::format("{} is asked of a window whose layout has not loaded", path));
    SceneObject* object = path == "." ? &layout->Object() : layout->Object().Find(path);
    if (!object)
        throw std::invalid_argument(
            fmt::format("{} has no {}", ExtensionsRectLayout::GetScenePath(layout->Object()), path));
    return *object;
}

void ThrowLayoutNodeWithout(const SceneObject& object, const std::type_info& type) {
    throw std::invalid_argument(
        fmt::format("{} has no {}", ExtensionsRectLayout::GetScenePath(object), TypeName(type)));
}

}  // namespace jigsaw::inline ui
