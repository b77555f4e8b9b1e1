/*
 * Fetches files from the built-in content pack through ordinary requests and checks its pictures,
 * its refusals and its simulated faults. The pack reads the date through a callback, so a test can
 * move time by changing one field.
 */
#include "platform/content_pack.hpp"

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

class PicturePack : public RuntimeTest {
protected:
    HttpResponse Get(const std::string& path) { return Await(SendHttp({.url = "content://" + path})); }

    // Declared before the pack, whose callback reads it, so it is ready first and outlives the
    // pack.
    DateTime now{2024, 6, 15};
    ContentPack pack{[this] { return now; }};
};

TEST_F(PicturePack, ADayKeepsItsPictureAndItsNeighboursHaveOthers) {
    const std::string picture = Get("pictures/2024_06_30_Low.jpg").body;
    // A JPEG file starts with these two bytes.
    ASSERT_TRUE(picture.starts_with("\xFF\xD8"));
    // The picture follows from the date in its name and not from today's date.
    now = now.AddYears(5);
    EXPECT_TRUE(Get("pictures/2024_06_30_Low.jpg").body == picture);
    // The neighbouring days, another size of the same day and a date before 1970 all have to give
    // a picture of their own.
    for (const std::string other : {"2024_06_29_Low", "2024_07_01_Low", "2024_06_30_QHD", "1969_12_31_Low"}) {
        const HttpResponse response = Get("pictures/" + other + ".jpg");
        EXPECT_TRUE(response.Succeeded() && response.body != picture) << other;
    }
}

TEST_F(PicturePack, ServesNothingButItsOwnFiles) {
    EXPECT_EQ(Get("pictures/marigold_QHD.jpg").code, 200);
    // Refused are an unknown size, a path with "..", an empty name and the 30th of February, among
    // others.
    for (const char* path :
         {"pictures/marigold_Huge.jpg", "pictures/../pictures/marigold_QHD.jpg", "pictures/.jpg",
          "pictures/2024_02_30_Low.jpg", "chunks/daily/03_24.json", "index.json"}) {
        EXPECT_EQ(Get(path).code, 404) << path;
    }
}

TEST_F(PicturePack, CanBeMadeToFailAndToStall) {
    pack.behaviour = ContentPack::Behaviour::Fail;
    EXPECT_EQ(Get("chunks/daily/06_24.json").status, WebRequestStatus::ConnectionError);

    pack.behaviour = ContentPack::Behaviour::Stall;
    const Task<HttpResponse> stalled = SendHttp({.url = "content://chunks/daily/06_24.json"});
    Seconds(3);
    EXPECT_FALSE(stalled.IsCompleted());
    // The request that is already waiting completes once serving resumes, without being sent
    // again.
    pack.behaviour = ContentPack::Behaviour::Serve;
    EXPECT_EQ(Await(stalled).code, 200);
}

}  // namespace
}  // namespace jigsaw
