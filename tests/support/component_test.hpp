#pragma once

#include <string>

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

}  // namespace jigsaw
