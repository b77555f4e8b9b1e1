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

    Preferences::SetString("__d", R"({"l":"yy"})");
    EXPECT_EQ(shown("yy"), Assets::Load<Sprite>("art/coin"));
    EXPECT_EQ(shown(device), Assets::Load<Sprite>("icons/home"));
}

}  // namespace
}  // namespace jigsaw
