/*
 * Opens small screens from inline templates and drives the text, image, input, slider and particle
 * components on them through their public calls. The text tests compare the shown string after
 * sequences of sets, since what a set does can depend on the sets before it. The image tests
 * compare the number of allocated resources with a baseline, so a leaked or doubly released load
 * shows as a wrong count. The input and slider tests gather what callbacks report and compare it
 * in order. Loads and counts advance as the engine runs frames or seconds, so the steps in between
 * matter.
 */
#include <limits>

#include "engine/render/image.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/canvas.hpp"
#include "support/component_test.hpp"
#include "ui/components/image_component.hpp"
#include "ui/components/input_field_component.hpp"
#include "ui/components/progress_component.hpp"
#include "ui/components/text_component.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Texts = ComponentTest;

TEST_F(Texts, DurationsTakeTheShortestFormThatHoldsThem) {
    using enum TimeResult;
    // `result` is the longest form asked for and `shortest` the one it may shrink to. 90 s asked
    // as TimeHMS with TimeMS allowed loses its empty hours and gives 01:30, while 3700 s has an
    // hour to show and stays 01:01:40. With TimeHM allowed, the same 3700 s drops its 40 seconds.
    // 25 hours do not fit below a day, so a day piece appears although TimeHMS was asked for.
    const struct {
        double seconds;
        TimeResult result;
        TimeResult shortest;
        const char* shown;
    } cases[] = {
        {90, TimeMS, None, "01:30"},         {90, TimeHMS, TimeMS, "01:30"},
        {3700, TimeHMS, TimeMS, "01:01:40"}, {25 * 3600, TimeHMS, TimeMS, "1d 01:00:00"},
        {90, TimeDHMS, TimeHMS, "00:01:30"}, {90, TimeHMSmi, TimeDHMS, "0d 00:01:30"},
        {3700, TimeHMS, TimeHM, "01:01"},    {5, None, None, "00:00:05"},
    };
    OpenScreen("- common/text");
    auto& text = Get<TextComponent>("text");
    for (const auto& [seconds, result, shortest, shown] : cases) {
        text.SetValue(seconds, SourceValue::Seconds, result, shortest);
        EXPECT_EQ(text.GetText(), shown);
    }
    // Replaces the hours piece alone: 3,700,000 ms are 1 h 1 min 40 s, so TimeHM gives an unpadded
    // hour, the new separator and the minutes in their usual two digits.
    text.SetTimeResultString(TimeValue::Hours, FormatTimeString("h{0}", " ч "));
    text.SetValue(3'700'000, SourceValue::Milliseconds, TimeHM);
    EXPECT_EQ(text.GetText(), "1 ч 01");
}

TEST_F(Texts, OnlyTheShortFormWithMillisecondsTakesTheMillisecondsPiece) {
    using enum TimeResult;
    TimeResultStrings pieces;
    // The other pieces keep their defaults, so the expected patterns also pin the default
    // separators. TimeHMSmi and TimeDHMSmi are accepted, yet their patterns end at the seconds.
    pieces.millisecondsString = R"(\.fff)";
    const struct {
        TimeResult result;
        const char* pattern;
    } cases[] = {
        {None, ""},
        {TimeMS, R"(mm\:ss)"},
        {TimeMSmi, R"(mm\:ss\.fff)"},
        {TimeHM, R"(hh\:mm)"},
        {TimeHMSmi, R"(hh\:mm\:ss)"},
        {TimeDHMSmi, R"(d\d\ hh\:mm\:ss)"},
    };
    for (const auto& [result, pattern] : cases) {
        EXPECT_EQ(TextComponent::GetFormatTimeString(pieces, result), pattern) << static_cast<int>(result);
    }
}

/// Counts the values that its text tells it of.
struct ValuesHeard final : TextComponentModule {
    int values = 0;
    void OnSetValue(double, double, SourceValue, const std::string&) override { ++values; }
};

TEST_F(Texts, TheSameValueIsShownOnceEvenWhenItIsNoNumber) {
    OpenScreen("- common/text");
    auto& text = Get<TextComponent>("text");
    const auto heard = std::make_shared<ValuesHeard>();
    text.AddModule(heard);
    // NaN is not equal to itself, so a plain comparison with the last value would take the second
    // NaN for a new one and notify the modules again.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    text.SetValue(5);
    text.SetValue(5);
    text.SetValue(nan);
    text.SetValue(nan);
    EXPECT_EQ(heard->values, 2);
    // The same number in another time form counts as a new value, the third. The text set next
    // makes the text forget what it showed, so the identical call after it is heard as the fourth.
    text.SetValue(nan, SourceValue::Digits, TimeResult::TimeMS);
    text.SetText("x");
    text.SetValue(nan, SourceValue::Digits, TimeResult::TimeMS);
    EXPECT_EQ(heard->values, 4);
}

TEST_F(Texts, PlainTextsAndValuesAlwaysWriteAfterEachOtherButAJoinRemembersItsParts) {
    OpenScreen("- {use: common/text, ignoreEndOfLine: true}");
    auto& text = Get<TextComponent>("text");
    // The second round repeats the first one's value and text. It fails if either is compared with
    // its own last input instead of with what is shown now.
    for (int round = 0; round < 2; ++round) {
        text.SetValue(250);
        EXPECT_EQ(text.GetText(), "250");
        text.SetText("two\nlines");
        EXPECT_EQ(text.GetText(), "two lines");
    }

    text.SetText(3, "/", 8);
    EXPECT_EQ(text.GetText(), "3/8");
    text.SetText("3/", "8");
    EXPECT_EQ(text.GetText(), "3/8");
    // The value overwrites the joined text, but the join still remembers 3, / and 8. Repeating
    // them is skipped, so 250 stays until a part differs, as 9 does below.
    text.SetValue(250);
    text.SetText(3, "/", 8);
    EXPECT_EQ(text.GetText(), "250") << "the same parts again do nothing";
    text.SetText("3/", "8");
    EXPECT_EQ(text.GetText(), "250") << "each form remembers its own";
    text.SetText(3, "/", 9);
    EXPECT_EQ(text.GetText(), "3/9");

    // Here 250 is written over 3/9, and the repeated join with 9 is still taken for a repetition
    // and does nothing.
    text.DoDeInit();
    text.SetValue(250);
    text.SetText(3, "/", 9);
    EXPECT_EQ(text.GetText(), "250") << "a de-initialisation forgets the text, not the parts";
}

TEST_F(Texts, ACountGoesOnFromWhereItStoodAndYieldsToAText) {
    OpenScreen("- {use: common/text, modules: [TextComponentModuleAnimateValue]}");
    auto& text = Get<TextComponent>("text");
    // The count starts at 0 and is halfway after half a second, at 5. The next target is
    // approached from there: 5 + (25 - 5) / 2 = 15. Starting over from 0 or from 10 would give
    // 12.5 or 17.5.
    text.SetValue(10);
    engine.Seconds(0.5);
    EXPECT_EQ(text.GetText(), "5");
    text.SetValue(25);
    engine.Seconds(0.5);
    EXPECT_EQ(text.GetText(), "15");
    // A count that still ran would write over the text during the next second.
    text.SetText("Free");
    engine.Seconds(1);
    EXPECT_EQ(text.GetText(), "Free");
    // A float cannot hold this number and would round it to 123456792, so the end of the count has
    // to keep a double's precision.
    text.SetValue(123456789);
    engine.Seconds(1.1);
    EXPECT_EQ(text.GetText(), "123456789");
}

// Three pictures that start empty: `first` lets its resources go when its hide ends, `second` has
// no such setting, and `raw` shows a texture where the others show sprites.
class Images : public ComponentTest {
protected:
    Images() {
        OpenScreen(R"(
- {name: first, Image: {}, ImageComponent: {autoUnloadResourcesOnEvent: OnHideEnd}}
- {name: second, Image: {}, ImageComponent: {}}
- {use: common/picture, name: raw}
)");
        // Taken once the screen is open, so that what the window itself allocated is left out of
        // Held().
        _atFirst = WindowSystemResources::Current().GetAllocatedCount();
    }

    int Held() const {
        return static_cast<int>(WindowSystemResources::Current().GetAllocatedCount() - _atFirst);
    }
    // A bare pointer, meant for comparing identity: it does not keep the sprite alive.
    const Sprite* SpriteOf(std::string_view name) const { return Get<Image>(name).GetSprite().get(); }

    const Resource coin = Resource::Catalog("art/coin");
    const Resource icon = Resource::Catalog("art/icon");

private:
    std::size_t _atFirst = 0;
};

TEST_F(Images, TwoShareOneLoadUntilTheSecondLetsGo) {
    Get<ImageComponent>("first").SetImage(coin);
    Get<ImageComponent>("second").SetImage(coin);
    engine.Frames(2);
    ASSERT_NE(SpriteOf("first"), nullptr);
    EXPECT_EQ(SpriteOf("first"), SpriteOf("second"));

    // The end of the hide releases the hold of `first` and empties its image. The shared load
    // stays because `second` still holds it, hence a count of 1 and not 0.
    engine.Await(Get<ImageComponent>("first").Hide());
    EXPECT_EQ(SpriteOf("first"), nullptr);
    EXPECT_EQ(Held(), 1);
    Get<ImageComponent>("second").UnloadCurrentResources();
    EXPECT_EQ(Held(), 0);
}

TEST_F(Images, ALateLoadNeverReplacesOrReleasesWhatWasSetAfterIt) {
    auto& image = Get<ImageComponent>("first");
    image.SetImage(coin);
    image.SetImage(icon);
    // Passing false loads at once, so the sprite can be read before a frame has run. The loads of
    // coin and icon begun above finish during the two frames that follow. They must neither
    // replace this sprite nor release the coin, which the first of them shares with it.
    image.SetImage(coin, false);
    const Sprite* shown = SpriteOf("first");
    engine.Frames(2);
    EXPECT_EQ(SpriteOf("first"), shown);
    EXPECT_EQ(Held(), 1);

    image.RemoveImage();
    // No frame runs before the check: the coin set again right after its removal shows the same
    // sprite straight away and is counted once.
    image.SetImage(coin);
    EXPECT_EQ(SpriteOf("first"), shown);
    EXPECT_EQ(Held(), 1);

    // The component ends while the icon is still loading. When that load arrives, nobody is left
    // to release it later, so it must not stay counted.
    image.SetImage(icon);
    image.DoDeInit();
    engine.Frames(2);
    EXPECT_EQ(Held(), 0);
}

TEST_F(Images, ALoadThatGivesNothingLeavesTheImageEmptyAndLetsTheOldPictureGo) {
    auto& image = Get<ImageComponent>("second");
    image.SetImage(coin);
    engine.Frames(2);
    ASSERT_NE(SpriteOf("second"), nullptr);

    bool completed = false;
    // The completion callback also runs when nothing was found, so a caller that waits for it is
    // not left hanging. The coin shown before is released as well, which brings the count back to
    // 0.
    image.SetImage(Resource::Catalog("art/no_such_picture", Resource::ObjectType::Sprite), true,
                   [&] { completed = true; });
    engine.Frames(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(SpriteOf("second"), nullptr);
    EXPECT_EQ(Held(), 0);
}

TEST_F(Images, APictureOfTheWrongFormIsConvertedLoggedAndReleased) {
    Get<ImageComponent>("raw").SetImage(coin, false);
    const std::shared_ptr<Texture> texture = Get<RawImage>("raw").texture;
    Get<ImageComponent>("first").SetImage(texture);
    // The loose texture is wrapped in a sprite and not copied: both images draw from the same
    // texture object.
    EXPECT_EQ(SpriteOf("first")->texture, texture);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("on raw, expected sprite"), HasSubstr("on first, expected texture")));

    Get<ImageComponent>("raw").UnloadCurrentResources();
    Get<ImageComponent>("first").UnloadCurrentResources();
    EXPECT_EQ(Held(), 0);
}

TEST_F(Images, ModulesLoadThePictureThatATemplateNames) {
    OpenScreen(R"(
- {use: common/picture, name: raw, modules: [{type: ResourceTextureLoadModule, resource: art/coin}]}
- {name: direct, Image: {}, WindowComponent: {modules: [{type: ResourceSpriteLoadDirectModule, resource: art/icon, image: .}]}}
)");
    // No frames are run first: the modules have their pictures in place by the time the screen is
    // open.
    EXPECT_NE(Get<RawImage>("raw").texture, nullptr);
    EXPECT_NE(SpriteOf("direct"), nullptr);
    engine.Await(window->Hide());
    EXPECT_EQ(Held(), 0);
}

TEST_F(Images, DirectModulesShareOneLoadUntilBothLetGoAndLoadAgainWhenInitialisedAgain) {
    OpenScreen(R"(
- {name: a, Image: {}, WindowComponent: {modules: [{type: ResourceSpriteLoadDirectModule, resource: art/icon, image: .}]}}
- {name: b, Image: {}, WindowComponent: {modules: [{type: ResourceSpriteLoadDirectModule, resource: art/icon, image: .}]}}
)");
    ASSERT_NE(SpriteOf("a"), nullptr);
    EXPECT_EQ(SpriteOf("a"), SpriteOf("b"));
    EXPECT_EQ(Held(), 1);
    // Ending `a` gives up one of two holds on the same load, so the count stays at 1 until `b`
    // ends too.
    Get<WindowComponent>("a").DoDeInit();
    EXPECT_EQ(Held(), 1);
    Get<WindowComponent>("b").DoDeInit();
    EXPECT_EQ(Held(), 0);
    // Emptied by hand, so that a sprite found after DoInit proves that the module loaded and set
    // it again.
    Get<Image>("a").SetSprite(nullptr);
    engine.Await(Get<WindowComponent>("a").DoInit());
    EXPECT_NE(SpriteOf("a"), nullptr);
    EXPECT_EQ(Held(), 1);
}

using Inputs = ComponentTest;

TEST_F(Inputs, TypingIsValidatedReportedAndParsed) {
    OpenScreen("- {use: common/input, placeholder: Coins}");
    auto& input = Get<InputFieldComponent>("input");
    std::string ended;
    input.AddCallbackEditEnd(Callback<std::string>([&](std::string text) { ended = text; }));
    // Runs for a typed character before it enters the text: the comma of -1,5 becomes a point,
    // which is what lets the number parse below.
    input.SetCallbackValidateChar(
        [](std::string, int, char32_t typed) { return typed == U',' ? U'.' : typed; });
    std::string changed;
    input.AddCallbackValueChanged(Callback<std::string>([&](std::string) { changed += "replaced "; }));
    // Replaces only the callbacks of its own kind: the validator and the end of editing stay.
    input.SetCallbackValueChanged(Callback<std::string>([&](std::string text) { changed += text + " "; }));

    input.SetFocus();
    engine.Type("-1,5");
    engine.Press(EditKey::Enter);
    // One report for the whole typed string, with the validated text. The callback set first is
    // gone, or "replaced " would stand here too.
    EXPECT_EQ(changed, "-1.5 ");
    EXPECT_EQ(ended, "-1.5");
    double number = 0;
    EXPECT_TRUE(input.TryParseFromText(number));
    EXPECT_EQ(number, -1.5);
    // A failed parse leaves the caller's variable as it was.
    int whole = 7;
    EXPECT_FALSE(input.TryParseFromText(whole));
    EXPECT_EQ(whole, 7);
}

TEST_F(Inputs, NumbersReadAlikeInEveryCultureAndATypedCharacterStaysWithoutValidators) {
    OpenScreen("- {use: common/input}");
    auto& input = Get<InputFieldComponent>("input");
    input.SetFocus();
    engine.Type("a,1");
    EXPECT_EQ(input.GetText(), "a,1");

    struct Case {
        const char* text;
        bool isInt;
        bool isReal;
    };
    // Blanks around the number and a leading plus are accepted, blanks inside it are not. The
    // point is the one decimal sign, so 1,5 fails for all three types. The whole text has to be
    // used up, which refuses 1e. -1.5e3 equals -1500 but is still no int, because the form counts
    // and not the value.
    for (const Case& c :
         {Case{" -1.5e3 ", false, true}, Case{"1,5", false, false}, Case{"1 000", false, false},
          Case{"+4", true, true}, Case{"-", false, false}, Case{" 12 ", true, true}, Case{"1.5", false, true},
          Case{"", false, false}, Case{"1e", false, false}}) {
        input.SetText(c.text);
        int whole = 0;
        double number = 0;
        float single = 0;
        EXPECT_EQ(input.TryParseFromText(whole), c.isInt) << c.text;
        EXPECT_EQ(input.TryParseFromText(number), c.isReal) << c.text;
        EXPECT_EQ(input.TryParseFromText(single), c.isReal) << c.text;
    }
}

TEST_F(Inputs, WithoutAFieldTheOperationsDoNothingAndAtDeInitialisationTheValidatorLetsGo) {
    // `bare` has the component but no InputField beside it. Setters are then dropped without an
    // error, and getters answer with an empty text, false or null.
    OpenScreen("- {name: bare, InputFieldComponent: {}}\n- {use: common/input}");
    auto& bare = Get<InputFieldComponent>("bare");
    bare.SetText("lost");
    bare.SetFocus();
    bare.SetInteractable(true);
    EXPECT_EQ(bare.GetText(), "");
    EXPECT_FALSE(bare.IsFocused());
    EXPECT_FALSE(bare.IsInteractable());
    EXPECT_EQ(bare.GetSource<InputField>(), nullptr);

    auto& input = Get<InputFieldComponent>("input");
    InputField* field = input.GetSource<InputField>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->onValidateInput);
    // The field outlives the component's de-initialisation, so a handler left on it would still be
    // called for a component that has ended.
    input.DoDeInit();
    EXPECT_FALSE(field->onValidateInput);
}

TEST_F(Inputs, ASliderReportsDragsAndLoudSetsOnly) {
    OpenScreen("- common/slider");
    auto& progress = Get<ProgressComponent>("slider");
    progress.SetMaxValue(10);
    progress.SetWholeNumbers(true);
    std::vector<float> heard;
    progress.AddCallback(Callback<float>([&](float value) { heard.push_back(value); }));

    // The second argument makes the set silent. Setting 2 again changes nothing and is not
    // reported, the normalized 1 becomes the maximum of 10, and a tap on the middle of the slider
    // gives 5.
    progress.SetValue(2, true);
    progress.SetValue(2);
    progress.SetNormalizedValue(1);
    engine.Tap("slider");
    EXPECT_THAT(heard, ElementsAre(10, 5));
}

TEST_F(Inputs, ASliderTellsBothKindsOfCallbackInTurnButNotOfANestedSilentSet) {
    OpenScreen("- common/slider");
    auto& progress = Get<ProgressComponent>("slider");
    progress.SetMaxValue(10);
    std::vector<std::string> heard;
    progress.AddCallback(Callback<ProgressComponent&, float>([&](ProgressComponent& from, float value) {
        heard.push_back(fmt::format("{} {}", &from == &progress ? "self" : "other", value));
    }));
    progress.AddCallback(Callback<float>([&](float value) {
        heard.push_back(fmt::format("{}", value));
        // A silent set from inside a callback. The callback with the instance runs afterwards and
        // is still told 4, the value being reported, and no 6 appears in what was heard. The
        // slider does stand at 6 by then, so SetValue(6) below is no change.
        if (value == 4) progress.SetValue(6, true);
    }));
    progress.SetValue(4);
    progress.SetValue(6);
    progress.SetValue(7);
    EXPECT_THAT(heard, ElementsAre("4", "self 4", "7", "self 7"));

    // Replaces the callbacks of both kinds: 8 is heard once, and without a "self 8".
    progress.SetCallback(
        Callback<float>([&](float value) { heard.push_back(fmt::format("only {}", value)); }));
    progress.SetValue(8);
    progress.DoDeInit();
    EXPECT_TRUE(progress.callback.IsEmpty());
    EXPECT_TRUE(progress.callbackWithInstance.IsEmpty());
    EXPECT_THAT(heard, ElementsAre("4", "self 4", "7", "self 7", "only 8"));
}

using Particles = ComponentTest;

TEST_F(Particles, AreOrderedAboveTheirWindowAndInTheLayerTheirOrderNames) {
    // Layers are listed from back to front: whatever is in Effects is drawn above Default,
    // whatever the orders within the two.
    Write("config/sorting_layers", "{type: SortingLayers, layers: [Default, Effects]}");
    OpenScreen(R"(
- {name: burst, WindowComponent: {}, ParticleEmitter: {}, WindowParticleOrder: {windowObject: ., sortingOrder: 5}}
- name: sparks
  WindowComponent: {}
  ParticleEmitter: {}
  WindowParticleOrder: {windowObject: ., sortingOrder: -2, sortingLayerName: Effects}
- {name: bare, WindowComponent: {}, WindowParticleOrder: {windowObject: ., sortingOrder: 1}})");
    // An order counts from the canvas order of the window, so burst lies 5 above it and sparks 2
    // below. An order without a layer name leaves the layer name empty. `bare` has no emitter and
    // must not keep the screen from opening.
    const auto& burst = Get<ParticleEmitter>("burst");
    const auto& sparks = Get<ParticleEmitter>("sparks");
    EXPECT_EQ(burst.SortingOrder(), window->GetCanvasOrder() + 5);
    EXPECT_EQ(burst.SortingLayerName(), "");
    EXPECT_EQ(sparks.SortingOrder(), window->GetCanvasOrder() - 2);
    EXPECT_EQ(sparks.SortingLayerName(), "Effects");

    std::vector<Canvas*> drawn;
    Canvas::InDrawOrder(drawn);
    // sparks has the lowest order of all, yet it is drawn last because the layer is compared
    // before the order.
    EXPECT_EQ(drawn.back(), &Get<Canvas>("sparks"));
}

}  // namespace
}  // namespace jigsaw
