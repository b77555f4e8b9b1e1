#pragma once

#include <filesystem>
#include <string>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "support/engine_test.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {

/// An engine with the window system, for windows that the test writes itself.
class WindowTest : public EngineTest {
protected:
    WindowTest() {
        Assets::AddRoot(DataFolder() / "assets");
        WindowSystem::Launch();
    }

    /// Makes the text loadable under that address; "windows/<key>" makes it a window.
    static void Write(const std::string& address, const std::string& yaml) {
        const std::filesystem::path file = DataFolder() / "assets" / (address + ".yaml");
        std::filesystem::create_directories(file.parent_path());
        WriteFile(file, yaml);
    }

    /// Shows the window without animation, and runs a frame for its layout.
    template <class T = WindowBase>
    T& Open(const std::string& key) {
        const Handle<WindowBase> window =
            engine.Await(WindowSystem::Show(key, {}, {.data = {.immediately = true}}));
        engine.Frames();
        return dynamic_cast<T&>(*window);
    }

    /// The first `T` with that tag in any open window. Throws when there is none.
    template <class T = WindowComponent>
    static T& Tagged(const std::string& tag) {
        return *Handle(
            WindowSystem::FindComponent<T>([&tag](const T& found) { return found.GetTag() == tag; }));
    }
};

}  // namespace jigsaw
