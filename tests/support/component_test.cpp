/*
 * Writes a window's asset around the given children, shows it and finds nodes in it by name.
 */
#include "support/component_test.hpp"

#include <fmt/format.h>

#include "engine/core/strings.hpp"

namespace jigsaw {

void ComponentTest::OpenScreen(const std::string& children, WindowSystem::OnInitialized onInitialized) {
    const std::string key = fmt::format("Window{}", ++_opened);
    // The children sit six spaces deep, so each of their line breaks gets six spaces too, or the
    // later items would leave the list.
    Write("windows/" + key, fmt::format(R"(
LayoutWindowType: {{preferences: {{addInHistory: true}}}}
children:
  - use: common/screen
    children:
      {})",
                                        ReplaceAll(children, "\n", "\n      ")));
    engine.Await(WindowSystem::Show(key, [this, onInitialized](WindowBase& opened) {
        // Set before the callback, so that `Get` and `Node` already work in it.
        window = &opened;
        onInitialized(opened);
    }));
}

SceneObject& ComponentTest::Node(std::string_view name) const {
    if (SceneObject* node = window->Object().Find(name)) return *node;
    throw std::out_of_range(fmt::format("The window has no node '{}'", name));
}

}  // namespace jigsaw
