#pragma once

#include <string>

#include "engine/scene/scene_object.hpp"
#include "support/engine_test.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {

/// A running window system with real input, for tests that write a window's content inline.
class ComponentTest : public EngineTest {
protected:
    ComponentTest();

    void WriteTemplate(const std::string& address, const std::string& yaml);

    /// Shows a screen with these children, written as a YAML list, and waits until it is shown.
    void Open(const std::string& children, WindowSystem::OnInitialized onInitialized = {});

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
