/*
 * Small YAML lists go through PictureList::Parse, and the resulting level JSON, credits and parse
 * errors are compared with fixed expectations. ListOf supplies the one source, Lake, so a case
 * only writes its levels. The cropping case stands apart and needs the generated JPEG to be in
 * GeneratedFolder() before it runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "generated_folder.hpp"
#include "picture_pack/photo.hpp"

namespace jigsaw {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

PictureList ListOf(const std::string& regular) {
    return PictureList::Parse("sources: {Lake: {file: lake.jpg, author: Ann, licence: CC0-1.0}}\nregular: [" +
                              regular + "]");
}

TEST(PicturePack, ChunkPutsTheFirstOfTheListOnTopOfTheFeed) {
    const PictureList list = ListOf(
        "{id: top, source: Lake, crop: [0, 0, 9], tags: [nature]},"
        "{id: next, source: Lake, crop: [1, 0, 9], price: coins}");
    // The chunk reverses the list, so top, next comes out as next, top. Left-out tags become an
    // empty array and a left-out price becomes free.
    EXPECT_EQ(nlohmann::json::parse(list.RegularChunk())["levels"], R"([
        {"id": "next", "tags": [], "puzzle_start_price": "coins", "date_open": "01-04-24"},
        {"id": "top", "tags": ["nature"], "puzzle_start_price": "free", "date_open": "01-04-24"}])"_json);
    EXPECT_THAT(list.Credits(), HasSubstr("\"Lake\" by Ann"));
}

TEST(PicturePack, MistakesInTheListStopTheBuild) {
    const std::pair<std::string, std::string> mistakes[] = {
        {"{id: ../up, source: Lake, crop: [0, 0, 9]}", "an id is made of"},
        {"{id: a, source: Lake, crop: [0, 0, 9]}, {id: a, source: Lake, crop: [1, 1, 9]}", "is taken"},
        {"{id: a, source: Sea, crop: [0, 0, 9]}", "unknown source Sea"},
        {"{id: a, source: Lake, crop: [0, 0, 9], price: Free}", "free or coins"},
        {"", "Unused source Lake"},
    };
    // The last case has no levels, yet ListOf still declares Lake, which makes the unused source
    // the error.
    for (const auto& [regular, message] : mistakes) {
        EXPECT_THAT([&] { ListOf(regular); }, ThrowsMessage<std::invalid_argument>(HasSubstr(message)));
    }
}

TEST(PicturePack, CropsStayInsideTheirPictureAndAreNeverEnlarged) {
    const Photo photo = Photo::Load(GeneratedFolder() / "content/pictures/daily_00_Low.jpg");
    // 412 + 100 = 512 still fits and 413 + 100 does not, which puts the picture's right edge at
    // 512.
    EXPECT_EQ(photo.Cropped({412, 412, 100}, 200).Width(), 100);
    EXPECT_EQ(photo.Cropped({412, 412, 100}, 40).Width(), 40);
    EXPECT_THROW(photo.Cropped({413, 0, 100}, 40), std::runtime_error);
    EXPECT_THROW(photo.Cropped({0, -1, 100}, 40), std::runtime_error);
}

}  // namespace
}  // namespace jigsaw
