#include "support/component_test.hpp"

#include <fmt/format.h>

#include <fstream>

#include "engine/core/strings.hpp"
#include "engine/reflect/assets.hpp"

namespace jigsaw {

ComponentTest::ComponentTest() {
    Assets::AddRoot(engine.dataFolder / "assets");
    WindowSystem::Launch();
}

void ComponentTest::WriteTemplate(const std::string& address, const std::string& yaml) {
    const std::filesystem::path path = engine.dataFolder / "assets" / (address + ".yaml");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << yaml;
}

void ComponentTest::Open(const std::string& children, WindowSystem::OnInitialized onInitialized) {
    const std::string key = fmt::format("Window{}", ++_opened);
    WriteTemplate("windows/" + key, fmt::format(R"(
LayoutWindowType: {{preferences: {{addInHistory: true}}}}
children:
  - use: common/screen
    children:
      {})",
                                                ReplaceAll(children, "\n", "\n      ")));
    engine.Await(WindowSystem::Show(key, [this, onInitialized](WindowBase& opened) {
        window = &opened;
        onInitialized(opened);
    }));
}

SceneObject& ComponentTest::Node(std::string_view name) const {
    if (SceneObject* node = window->Object().Find(name)) return *node;
    throw std::out_of_range(fmt::format("The window has no node '{}'", name));
}

}  // namespace jigsaw
