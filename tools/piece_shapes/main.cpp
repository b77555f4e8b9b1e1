/*
 * Writes the assets for every entry in Cuttings below the given root. Each cutting gets a folder
 * with its masks, grid picture and description, made from one context that is shaded first and
 * then turned into an image. The two files that list all cuttings come last, in the parent folder
 * that the cuttings' folders have brought into being.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/os.h>

#include "piece_shapes/atlas.hpp"

using namespace jigsaw;
namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& file, const std::string& text) {
    // The text is passed as an argument and not as the format, so braces in it stay as they are.
    fmt::output_file(file.string()).print("{}", text);
}

void WriteCutting(const Cutting& cutting, const fs::path& folder, bool withPieces) {
    PuzzleGenerationContext context(cutting.Puzzle(), cutting.Shading());
    PuzzleGenerator generator;
    generator.Shade(context, cutting.Random());
    const PuzzleImage image = generator.GenerateResult(context);
    const MaskAtlas atlas = PackMasks(image);

    fs::create_directories(folder);
    atlas.texture.Save(folder / "masks.png");
    cutting.DrawGrid().Save(folder / "grid.png");
    WriteText(folder / "atlas.yaml", DescribeAtlas(cutting.Id(), image, atlas));

    if (!withPieces) return;
    for (const PuzzlePiece& piece : image.Pieces) TexturePuzzleGenerator::SavePiece(piece, folder / "pieces");
    TexturePuzzleGenerator::SaveTexturePiecesMap(folder, context);
}

}  // namespace

// The handler covers the whole body: the first failure ends the run with code 1, and files already
// written stay. CLI11_PARSE returns from here by itself on bad arguments or --help, before
// anything is written.
int main(int argc, char** argv) try {
    CLI::App app("Cuts the game's puzzles: mask atlases, their descriptions and the grid pictures.");
    fs::path root;
    bool withPieces = false;
    app.add_option("root", root, "The asset root to write cuttings/ into")->required();
    app.add_flag("--pieces", withPieces, "Also write each mask on its own, and a map of the pieces");
    CLI11_PARSE(app, argc, argv);

    const fs::path folder = root / "cuttings";
    for (const Cutting& cutting : Cuttings) WriteCutting(cutting, folder / cutting.Id(), withPieces);
    WriteText(folder / "catalogue.yaml", DescribeCatalogue(Cuttings));
    WriteText(folder / "grids.yaml", DescribeGrids(Cuttings));
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
