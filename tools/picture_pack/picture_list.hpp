#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace jigsaw::inline tools {

/// A square of a picture, in pixels from its top-left corner.
struct Crop {
    int left = 0;
    int top = 0;
    int side = 0;
};

struct PictureSource {
    std::string title;
    std::filesystem::path file;
    std::string author;
    std::string licence;
};

struct PackPicture {
    /// Names the picture's files, and a regular level itself.
    std::string id;
    /// The title of its source.
    std::string source;
    Crop crop;
    std::vector<std::string> tags;
    std::string price;
};

/// The hand-kept list of what the pack holds.
struct PictureList {
    std::vector<PictureSource> sources;
    /// In the order of the home feed.
    std::vector<PackPicture> regular;
    std::vector<PackPicture> daily;

    /// Throws for malformed text, an unknown or unused source, and an id that is unsafe or used twice.
    static PictureList Parse(const std::string& yaml);

    std::vector<PackPicture> PicturesFrom(const PictureSource& source) const;

    /// The built-in chunk document of the regular levels.
    std::string RegularChunk() const;
    /// What the pack can serve.
    std::string Index() const;
    std::string Credits() const;
};

}  // namespace jigsaw::inline tools
