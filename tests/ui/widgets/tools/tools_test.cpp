/*
 * Checks currency texts directly on their service, and small graphic widgets through screens
 * written in YAML. The widget tests open a screen, act on it by touch, by call or by letting time
 * pass, and then read either the widget's own state or the pixels of a screenshot. Several
 * expected values come from simple arithmetic on the numbers in the YAML, so the two have to be
 * changed together.
 */
#include <cstdlib>

#include "support/component_test.hpp"
#include "ui/components/progressbar_component.hpp"
#include "ui/widgets/tools/component_particles.hpp"
#include "ui/widgets/tools/image_sliced_fill.hpp"
#include "ui/widgets/tools/service_currency_symbol.hpp"
#include "ui/widgets/tools/ui_gradient.hpp"

namespace jigsaw {
namespace {

using WidgetTools = ComponentTest;

// An unknown code such as XYZ comes back unchanged. The lookup is case-sensitive, so `eur` is
// unknown too and does not become a euro sign.
TEST(CurrencySymbols, ComeFromTheTableThenFromTheRegionsAndElseAreTheCode) {
    ServiceCurrencySymbol service;
    const std::pair<const char*, const char*> cases[] = {{"EUR", "€"},   {"JPY", "￥"},  {"GHS", "GH₵"},
                                                         {"XYZ", "XYZ"}, {"eur", "eur"}, {"CAD", "$"}};
    for (const auto& [code, symbol] : cases) EXPECT_EQ(service.GetCurrencySymbolByIso(code), symbol);
}

// One service instance answers for both regions, so the region has to be read at each call and not
// once at construction. The old value is copied into a string because `setenv` may invalidate the
// pointer that `getenv` returned.
TEST(CurrencySymbols, StandWhereTheDevicesRegionPutsThem) {
    const std::string before = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    ServiceCurrencySymbol service;
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(service.GetPriceString(*Decimal::Parse("1234.5"), "USD"), "1.234,50\u00A0$");
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(service.GetPriceString(300, "JPY"), "￥300.00");
    // Rounds once from the full decimal. Going through fewer digits first would turn this amount
    // into 2.005 and then into 2.01.
    EXPECT_EQ(service.GetPriceString(*Decimal::Parse("2.004999999999999999999999999"), "USD"), "$2.00");
    setenv("LC_ALL", before.c_str(), 1);
}

// `tinted` gets the pressed colour times the multiplier: 0.25 * 2 = 0.5, and 0.5 * 2 = 1 for
// alpha. For `exact` the pressed white is divided by the image's own colour, 1 / 0.5 = 2 and 1 /
// 0.25 = 4, so that the product is white again; the channel that is 0 can't be divided by and gets
// 1.
TEST_F(WidgetTools, APressColoursFurtherGraphicsTintedOrExactly) {
    OpenScreen(R"(
- name: play
  size: 300
  ButtonTransitionWrapper:
    configsButtonTransition:
      - {targets: [tinted], block: {pressedColor: [0.25, 0.25, 0.25, 0.5], colorMultiplier: 2}}
      - {targets: [exact], block: {pressedColor: white}, divideColor: true}
  Image:
  children: [{name: tinted, Image: }, {name: exact, Image: {color: [0.5, 0.25, 0, 1]}}])");
    engine.TouchDown(engine.AreaOf("play").Center());
    engine.Seconds(0.2);
    EXPECT_EQ(Get<Image>("tinted").tint, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Get<Image>("exact").tint, Color(2, 4, 1, 1));
}

TEST_F(WidgetTools, AGradientIsDrawnFromItsSecondColourToItsFirst) {
    OpenScreen(R"(
- {name: band, height: 300, Image: , UIGradient: {firstColor: "#FF0000", secondColor: "#0000FF", gradientOrientation: Horizontal}})");
    const Bitmap picture = engine.Screenshot();
    // Maps 0 to the first column and 1 to the last, hence the width minus one, and samples halfway
    // up.
    const auto at = [&](float share) {
        return picture.At(RoundToInt(share * (picture.Width() - 1)), picture.Height() / 2);
    };
    EXPECT_NEAR(at(0).b, 255, 3);
    EXPECT_NEAR(at(0.5f).r, 128, 3);
    EXPECT_NEAR(at(1).r, 255, 3);
}

// The bar spans x from -50 to 50 with borders one unit wide, and its sprite is transparent in the
// centre alone. At -49.5 the left border is hit; -48 is already in the stretched centre and
// misses. Plain stretching would map -48 to the opaque first column. At (0, 1) the top border is
// hit.
TEST_F(WidgetTools, ASlicedImageIsHitOnlyWhereItsStretchedSpriteIsOpaque) {
    OpenScreen(
        "- {name: bar, size: [100, 3], ImageSlicedFill: {border: [1, 1, 1, 1], alphaHitTestMinimumThreshold: "
        "0.5}}");
    Bitmap frame(3, 3, {255, 255, 255, 255});
    frame.At(1, 1).a = 0;
    auto& image = Get<ImageSlicedFill>("bar");
    image.SetSprite(Sprite::Create(std::make_shared<Texture>(std::move(frame), "frame")));

    EXPECT_TRUE(image.IsHitAt({-49.5f, 0}));
    EXPECT_FALSE(image.IsHitAt({-48, 0}));
    EXPECT_TRUE(image.IsHitAt({0, 1}));
    EXPECT_TRUE(image.IsHitAt({49.5f, 0}));
}

// Without a sprite the bar asks for nothing. With one, its size is pixels divided by
// `pixelsPerUnit`: 3 / 0.5 = 6 wide and 4 / 0.5 = 8 high.
TEST_F(WidgetTools, ASlicedBarAsksForTheRoomOfItsWholeSprite) {
    OpenScreen("- {name: bar, ImageSlicedFill: {border: [1, 1, 1, 1], pixelsPerUnit: 0.5}}");
    auto& image = Get<ImageSlicedFill>("bar");
    EXPECT_EQ(image.Measure(Axis::Horizontal).preferred, 0);
    EXPECT_EQ(image.Measure(Axis::Horizontal).min, 0);

    image.SetSprite(Sprite::Create(std::make_shared<Texture>(Bitmap(3, 4, {255, 255, 255, 255}), "frame")));
    EXPECT_EQ(image.Measure(Axis::Horizontal).preferred, 6);
    EXPECT_EQ(image.Measure(Axis::Vertical).preferred, 8);
}

TEST_F(WidgetTools, ASlicedBarIsFilledInItsDirectionAndNeverBeyondItsEnds) {
    OpenScreen(R"(
- name: bar
  size: 300
  ProgressbarComponent: {useImage: false, slicedFilledImage: .}
  ImageSlicedFill: {color: "#FF0000", fillDirection: Up, fillAmount: 0})");
    auto& bar = Get<ProgressbarComponent>("bar");
    bar.SetFillAmount(1.5f);
    EXPECT_EQ(Get<ImageSlicedFill>("bar").fillAmount, 1);
    bar.SetFillAmount(-0.2f);
    EXPECT_EQ(Get<ImageSlicedFill>("bar").fillAmount, 0);

    bar.SetFillAmount(0.5f);
    const Bitmap picture = engine.Screenshot();
    const Rect area = engine.AreaOf("bar");
    // Samples right of the middle, at a share of the bar's height counted from its lower edge.
    const auto at = [&](float share) {
        return picture.At(RoundToInt(area.x + 0.75f * area.width), RoundToInt(area.y + share * area.height));
    };
    EXPECT_EQ(at(0.25f).g, 0) << "the lower half is red";
    EXPECT_GT(at(0.75f).g, 200) << "the upper half shows the screen behind";
}

TEST_F(WidgetTools, ParticlesFlyOnlyWhileFullyShown) {
    OpenScreen(R"(
- name: sparks
  ParticleEmitter: {rate: 100, lifetime: 0.05}
  CanvasGroup:
  ComponentParticles:
    hiddenByDefault: true
    animationParameters: [{type: AlphaAnimationParameters, canvasGroup: ., config: common/animations/fade}])");
    auto& sparks = Get<ComponentParticles>("sparks");
    // The task is kept, so the test can look in while the fade is still running and wait for its
    // end afterwards. Playing starts when the show has completed, but stops as soon as a hide is
    // under way, not at its end.
    const Task<> show = sparks.Show();
    engine.Seconds(0.1);
    EXPECT_FALSE(sparks.particles->IsPlaying());
    engine.Await(show);
    EXPECT_TRUE(sparks.particles->IsPlaying());
    sparks.Hide().Forget();
    engine.Seconds(0.1);
    EXPECT_FALSE(sparks.particles->IsPlaying());
}

}  // namespace
}  // namespace jigsaw
