#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "sounds/clips.hpp"

using namespace jigsaw;

/// About 110 kbit/s for the two channels: the mixer's low-pass and the small speakers of a phone hide the
/// rest.
constexpr float MusicQuality = 0.3f;

int main(int argc, char** argv) try {
    CLI::App app("Synthesises the game's sound effects and music.");
    std::filesystem::path root;
    app.add_option("root", root, "The asset root to write sounds/ into")->required();
    CLI11_PARSE(app, argc, argv);

    std::filesystem::create_directories(root / "sounds");
    // Effects must start at once, and are small; the music is minutes long, and would take 26 MB as samples.
    for (const Clip& clip : MakeEffects()) clip.track.SaveWav(root / "sounds" / (clip.key + ".wav"));
    for (const Clip& clip : MakeMusic())
        clip.track.SaveOgg(root / "sounds" / (clip.key + ".ogg"), MusicQuality);
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
