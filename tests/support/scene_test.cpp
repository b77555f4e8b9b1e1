/*
 * Registers an assets folder inside the data folder, writes templates there as YAML files and
 * instantiates them by address. The box helpers then read an object's layout as on a page, for
 * tests to compare.
 */
#include "support/scene_test.hpp"

#include <filesystem>
#include <fstream>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/templates.hpp"

namespace jigsaw {
namespace {

std::filesystem::path AssetFolder() {
    return DataFolder() / "assets";
}

}  // namespace

SceneTest::SceneTest() {
    Assets::AddRoot(AssetFolder());
}

void SceneTest::WriteTemplate(const std::string& address, const std::string& yaml) {
    const std::filesystem::path path = AssetFolder() / (address + ".yaml");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << yaml;
}

SceneObject& SceneTest::Spawn(const std::string& yaml) {
    // The counter gives each spawn its own address, so no earlier spawned template is overwritten.
    const std::string address = "spawned" + std::to_string(++_spawned);
    WriteTemplate(address, yaml);
    return Instantiate(Templates::Load(address));
}

Rect BoxOf(const SceneObject& object) {
    const auto rounded = [](float value) { return std::round(value * 100) / 100; };
    const Rect parent = object.Parent()->Transform().LocalRect();
    const Rect own = object.Transform().LocalRect().Moved(object.Transform().LocalPosition());
    // y grows upwards here, so it is taken between the top edges: parent 100 and object 80 give
    // 20.
    return {rounded(own.x - parent.x), rounded(parent.YMax() - own.YMax()), rounded(own.width),
            rounded(own.height)};
}

std::vector<Rect> ChildBoxes(const SceneObject& parent) {
    std::vector<Rect> boxes;
    for (const SceneObject* child : parent.Children()) boxes.push_back(BoxOf(*child));
    return boxes;
}

}  // namespace jigsaw
