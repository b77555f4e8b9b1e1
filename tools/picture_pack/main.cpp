/*
 * Turns a YAML list of pictures into image files and three text documents under an asset root. The
 * list is parsed and checked before a folder or file is made; then each source is decoded once and
 * two JPEGs are written for each picture cut from it. The index, credits and chunk come last, so
 * an exception from a picture leaves them unwritten. Exceptions end as one line on stderr and exit
 * code 1.
 */
#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/os.h>

#include <fstream>
#include <iterator>

#include "picture_pack/photo.hpp"

using namespace jigsaw;
namespace fs = std::filesystem;

namespace {

constexpr int FullSide = 1600;
constexpr int LowSide = 512;

void WritePictures(const PictureList& list, const PictureSource& source, const fs::path& folder) try {
    const Photo original = Photo::Load(source.file);
    for (const PackPicture& picture : list.PicturesFrom(source)) {
        const Photo full = original.Cropped(picture.crop, FullSide);
        full.SaveJpeg(folder / (picture.id + "_QHD.jpg"));
        // Scaled from the full version, whose whole square is the crop. A crop of 2000 pixels
        // gives files of 1600 and 512; one of 400 gives 400 for both, since nothing is enlarged.
        full.Cropped({0, 0, full.Width()}, LowSide).SaveJpeg(folder / (picture.id + "_Low.jpg"));
    }
} catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", source.title, error.what()));
}

}  // namespace

int main(int argc, char** argv) try {
    CLI::App app("Makes the picture pack: the levels' pictures, the built-in chunk, an index and credits.");
    fs::path root;
    fs::path listFile;
    app.add_option("root", root, "The asset root to write content/ and ChunksRegular/ into")->required();
    app.add_option("list", listFile, "The list of pictures")->required()->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);

    std::ifstream input(listFile);
    const PictureList list = PictureList::Parse({std::istreambuf_iterator<char>(input), {}});

    fs::create_directories(root / "content/pictures");
    fs::create_directories(root / "ChunksRegular");
    for (const PictureSource& source : list.sources) WritePictures(list, source, root / "content/pictures");
    fmt::output_file((root / "content/index.json").string()).print("{}", list.Index());
    fmt::output_file((root / "content/credits.txt").string()).print("{}", list.Credits());
    fmt::output_file((root / "ChunksRegular/levels_chunk_04_24.json").string())
        .print("{}", list.RegularChunk());
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
}
