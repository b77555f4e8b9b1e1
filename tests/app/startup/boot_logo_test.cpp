#include "engine/core/culture.hpp"
#include "engine/host/preferences.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/image.hpp"
#include "support/canvas_test.hpp"

namespace jigsaw {
namespace {

using BootLogo = CanvasTest;

TEST_F(BootLogo, FollowsTheStoredLanguageThenTheDevicesThenTheDefault) {
    const auto shown = [&](const std::string& other) {
        return Add("name: logo\nImage: {sprite: icons/home}\n"
                   "BootstrapLoadLabelByLocalization:\n"
                   "  {image: logo, languageDefault: xx, containerConfig: {items: {xx: art/icon, '" +
                   other + "': art/coin}}}")
            .GetComponent<Image>()
            ->GetSprite();
    };
    const std::string device = Culture::Device().TwoLetterLanguage();
    EXPECT_EQ(shown("yy"), Assets::Load<Sprite>("art/icon"));
    EXPECT_EQ(shown(device), Assets::Load<Sprite>("art/coin"));

    // The copy as it is written now, and as older versions wrote it.
    for (const char* stored : {R"({"language":"yy"})", R"({"l":"yy"})"}) {
        Preferences::SetString("__d", stored);
        EXPECT_EQ(shown("yy"), Assets::Load<Sprite>("art/coin")) << stored;
        EXPECT_EQ(shown(device), Assets::Load<Sprite>("icons/home")) << stored;
    }

    // A record that names no language, or cannot be read, leaves the choice to the device.
    for (const char* stored : {R"({"language":""})", "{not json"}) {
        Preferences::SetString("__d", stored);
        EXPECT_EQ(shown(device), Assets::Load<Sprite>("art/coin")) << stored;
    }
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre(testing::HasSubstr("cannot be read")));
}

}  // namespace
}  // namespace jigsaw
