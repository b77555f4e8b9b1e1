#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/core/strings.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/window_test.hpp"

namespace jigsaw {

/// For tests that write only a window's content.
class ComponentTest : public WindowTest {
protected:
    /// Shows a screen with these children, written as a YAML list, and waits until it is shown.
    void OpenScreen(const std::string& children, WindowSystem::OnInitialized onInitialized = {});

    /// On the node of that name in the window opened last, shown or not.
    template <class T>
    T& Get(std::string_view name) const {
        return Node(name).RequireComponent<T>();
    }
    SceneObject& Node(std::string_view name) const;

    Handle<WindowBase> window;

private:
    int _opened = 0;
};

// Inline, since the sources of this folder are also linked into the tests of the layers below the windows.
inline void ComponentTest::OpenScreen(const std::string& children,
                                      WindowSystem::OnInitialized onInitialized) {
    const std::string key = fmt::format("Window{}", ++_opened);
    Write("layouts/" + key, "use: common/screen\nchildren:\n  " + ReplaceAll(children, "\n", "\n  "));
    Write("windows/" + key,
          "LayoutWindowType: {preferences: {addInHistory: true}, layouts: [layouts/" + key + "]}");
    engine.Await(WindowSystem::Show(key, [this, onInitialized](WindowBase& opened) {
        window = &opened;
        onInitialized(opened);
    }));
}

inline SceneObject& ComponentTest::Node(std::string_view name) const {
    if (SceneObject* node = window->Object().Find(name)) return *node;
    throw std::out_of_range(fmt::format("The window has no node '{}'", name));
}

}  // namespace jigsaw
