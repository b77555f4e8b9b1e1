#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "sounds/clips.hpp"

using namespace jigsaw;

int main(int argc, char** argv) try {
    CLI::App app("Synthesises the game's sound effects and music.");
    std::filesystem::path root;
    app.add_option("root", root, "The asset root to write sounds/ into")->required();
    CLI11_PARSE(app, argc, argv);

    std::filesystem::create_directories(root / "sounds");
    for (const auto make : {MakeEffects, MakeMusic}) {
        for (const Clip& clip : make()) clip.track.SaveWav(root / "sounds" / (clip.key + ".wav"));
    }
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
