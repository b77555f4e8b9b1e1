/*
 * Reads the YAML list of pictures and renders the texts that ship with them. Parse fills the
 * sources and both picture lists, then runs Check, so a list that it returns has unique ids and a
 * known source for each picture. Sources and pictures are tied by title alone, and PicturesFrom
 * follows that tie for the check, the credits and the writing of the pictures.
 */
#include "picture_pack/picture_list.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

namespace jigsaw::inline tools {
namespace {

/// A player's cached copy of the chunk hides an edited list until this is raised.
constexpr int ChunkVersion = 1;
/// The first day of the month that the built-in chunk stands for.
constexpr const char* DateOpen = "01-04-24";

// The crop has to be a sequence of exactly three integers, or the conversion throws. The id comes
// from the caller because daily pictures are numbered, not named. Tags and price may be left out,
// which gives no tags and the price "free".
PackPicture ReadPicture(const YAML::Node& node, std::string id) {
    const auto [left, top, side] = node["crop"].as<std::array<int, 3>>();
    return {std::move(id),
            node["source"].as<std::string>(),
            {left, top, side},
            node["tags"] ? node["tags"].as<std::vector<std::string>>() : std::vector<std::string>{},
            node["price"].as<std::string>("free")};
}

void Check(const PictureList& list) {
    // One set serves both lists because their files share a folder: a regular picture called
    // daily_00 would collide with the first daily one.
    std::set<std::string> ids;
    for (const auto* pictures : {&list.regular, &list.daily}) {
        for (const PackPicture& picture : *pictures) {
            const auto require = [&](bool holds, std::string_view fault) {
                if (!holds) throw std::invalid_argument(fmt::format("Picture \"{}\": {}", picture.id, fault));
            };
            // The id becomes part of file names as it stands, so path separators and dots are kept
            // out.
            require(!picture.id.empty() && picture.id.find_first_not_of(
                                               "abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos,
                    "an id is made of small letters, digits and underscores");
            require(ids.insert(picture.id).second, "the id is taken");
            // Exactly one source must carry the title. Two with the same title fail as well, since
            // PicturesFrom could not tell them apart.
            require(std::ranges::count(list.sources, picture.source, &PictureSource::title) == 1,
                    "unknown source " + picture.source);
            require(picture.price == "free" || picture.price == "coins", "the price is free or coins");
        }
    }
    for (const PictureSource& source : list.sources) {
        if (list.PicturesFrom(source).empty()) throw std::invalid_argument("Unused source " + source.title);
    }
}

}  // namespace

PictureList PictureList::Parse(const std::string& yaml) {
    const YAML::Node root = YAML::Load(yaml);
    PictureList list;
    for (const auto& entry : root["sources"]) {
        const auto text = [&](const char* key) { return entry.second[key].as<std::string>(); };
        list.sources.push_back(
            {entry.first.as<std::string>(), text("file"), text("author"), text("licence")});
    }
    for (const YAML::Node& node : root["regular"]) {
        list.regular.push_back(ReadPicture(node, node["id"].as<std::string>()));
    }
    for (const YAML::Node& node : root["daily"]) {
        // The number is the count of daily pictures read so far, starting with daily_00, so an
        // entry inserted in the middle shifts the ids of those after it.
        list.daily.push_back(ReadPicture(node, fmt::format("daily_{:02}", list.daily.size())));
    }
    // Has to wait until both lists are full, because it compares ids across them and looks for
    // sources that no picture uses.
    Check(list);
    return list;
}

std::vector<PackPicture> PictureList::PicturesFrom(const PictureSource& source) const {
    std::vector<PackPicture> found;
    for (const auto* pictures : {&regular, &daily}) {
        std::ranges::copy_if(*pictures, std::back_inserter(found),
                             [&](const PackPicture& picture) { return picture.source == source.title; });
    }
    return found;
}

std::string PictureList::RegularChunk() const {
    // Among levels of one date, the feed shows the last of the chunk first.
    nlohmann::ordered_json chunk{{"version", ChunkVersion}};
    // Regular levels a, b, c are written as c, b, a, so that a leads the feed.
    for (auto level = regular.rbegin(); level != regular.rend(); ++level) {
        chunk["levels"].push_back({{"id", level->id},
                                   {"tags", level->tags},
                                   {"puzzle_start_price", level->price},
                                   {"date_open", DateOpen}});
    }
    return chunk.dump(2) + "\n";
}

std::string PictureList::Index() const {
    nlohmann::ordered_json index;
    for (const PackPicture& picture : regular) index["regular"].push_back(picture.id);
    for (const PackPicture& picture : daily) index["daily"].push_back(picture.id);
    return index.dump(2) + "\n";
}

std::string PictureList::Credits() const {
    std::string text =
        "The pictures in this folder are cropped and scaled from the works below. Each stays under the\n"
        "licence of its original. The originals are packaged by Debian, with their licence terms.\n";
    for (const PictureSource& source : sources) {
        std::vector<std::string> ids;
        for (const PackPicture& picture : PicturesFrom(source)) ids.push_back(picture.id);
        text += fmt::format(
            "\n\"{0}\" by {1}\n  Licence:  {2} <https://spdx.org/licenses/{2}.html>\n  Original: {3}\n  "
            "Pictures: {4}\n",
            source.title, source.author, source.licence, source.file.string(), fmt::join(ids, ", "));
    }
    return text;
}

}  // namespace jigsaw::inline tools
