/*
 * Exercises buttons, a slider, a text field, a dropdown and a card grid together in one loaded
 * scene, through the touches, keys and window sizes a player would produce. A dialog lies over the
 * grid when the scene loads, so the grid tests close it first, while the others work with the
 * dialog open. Results are read from component state, from the text on screen and from event
 * callbacks that collect values or fail the test when called.
 */
#include <fmt/format.h>

#include <cstdlib>

#include "engine/controls/dropdown.hpp"
#include "engine/controls/input_field.hpp"
#include "engine/controls/slider.hpp"
#include "engine/scene/canvas.hpp"
#include "support/card_grid.hpp"
#include "support/engine_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class Showcase : public EngineTest {
protected:
    template <class T>
    T& Get(std::string_view path) {
        return scene.Find(path)->RequireComponent<T>();
    }

    void CloseDialog() { scene.Find("dialog")->SetActive(false); }

    // Must stay above the grid, since members are initialised in this order and the grid is looked
    // up in the scene.
    SceneObject& scene = engine.LoadScene("showcase");
    CardGrid& grid = Get<CardGrid>("grid");
    std::vector<std::string> heard;
};

TEST_F(Showcase, AButtonAnswersThePressAndClicksOnlyWhenReleasedOnIt) {
    Button& play = Get<Button>("play");
    int clicks = 0;
    play.OnClick += [&] { ++clicks; };
    // A scale other than 1 shows that the press shrinks the button relative to its own scale, and
    // that release restores that scale and not a fixed one.
    play.Transform().SetLocalScale(0.5f);
    const Vector2 middle = engine.AreaOf("play").Center();

    engine.TouchDown(middle);
    engine.Seconds(0.15);
    EXPECT_EQ(play.targetGraphic->tint, play.colors.pressedColor);
    EXPECT_LT(play.Transform().LocalScale().x, 0.5f);
    // Leaving the button before release must cancel the click but still undo the pressed look.
    engine.TouchMove({5, 5});
    engine.TouchUp({5, 5});
    engine.Seconds(0.3);
    EXPECT_EQ(play.targetGraphic->tint, Color::White);
    EXPECT_EQ(play.Transform().LocalScale().x, 0.5f);
    EXPECT_EQ(clicks, 0);

    engine.Tap("play");
    EXPECT_EQ(clicks, 1);
}

TEST_F(Showcase, AButtonIgnoresTapsWhenItOrItsGroupSaysSoAndNeverComesBackPressed) {
    Button& play = Get<Button>("play");
    play.OnClick += [] { ADD_FAILURE() << "clicked"; };
    play.SetInteractable(false);
    engine.Tap("play");
    engine.Seconds(0.15);
    EXPECT_EQ(play.targetGraphic->tint, play.colors.disabledColor);

    play.SetInteractable(true);
    // The button itself is interactable again by now, so it is the group on the dialog that has to
    // stop this tap.
    auto& group = scene.Find("dialog")->AddComponent<CanvasGroup>();
    group.interactable = false;
    engine.Tap("play");

    group.interactable = true;
    engine.TouchDown(engine.AreaOf("play").Center());
    engine.Frames(3);
    // Switching the object off in mid-press has to drop the pressed state at once: no frame runs
    // before the checks, so a fade back to normal would be caught here.
    play.Object().SetActive(false);
    play.Object().SetActive(true);
    EXPECT_EQ(play.targetGraphic->tint, Color::White);
    EXPECT_EQ(play.Transform().LocalScale(), Vector2::One);
}

TEST_F(Showcase, ASliderFollowsThePointerInWholeStepsWithinItsRange) {
    Slider& slider = Get<Slider>("pieces");
    std::vector<float> values;
    slider.OnValueChanged += [&](float value) { values.push_back(value); };
    const Rect track = engine.AreaOf("track");

    // A press on the knob away from its centre must not make it jump. This tap adds nothing to the
    // values, whose first entry comes from the next tap.
    engine.Tap(engine.AreaOf("knob").PointAt({0.95f, 0.5f}));
    // The values 16 at three quarters and 20 at the end fit a range from 4 to 20, where one step
    // is 1/16 of the track. A tap at 0.76 gives 4 + 0.76 * 16 = 16.16, which becomes 16, so the
    // knob settles at 0.75.
    engine.Tap(track.PointAt({0.76f, 0.5f}));
    EXPECT_NEAR(engine.AreaOf("knob").Center().x, track.PointAt({0.75f, 0}).x, 1);
    engine.Drag(track.PointAt({0.75f, 0.5f}), {539, 0}, 0.01);
    // Lowering the maximum below the current 20 pulls the value down to 12 and reports it like a
    // change made by hand.
    slider.SetMaxValue(12);
    EXPECT_THAT(values, ElementsAre(16, 20, 12));
}

TEST_F(Showcase, AFieldEditsWholeCharactersWithSelectionAndClipboard) {
    InputField& field = Get<InputField>("field");
    field.OnEndEdit += [&](std::string text) { heard.push_back(text); };
    engine.Tap("field");
    // The Cyrillic letters take two bytes each in UTF-8, so an edit by bytes would break them.
    // Left and Backspace remove "л", giving "паз!" with the caret before "!". Two selecting Lefts
    // and Cut take "аз" and leave "п!", and pasting at the end gives "п!аз". Delete at the start
    // then leaves "!аз".
    engine.Type("пазл!");
    engine.Press(EditKey::Left);
    engine.Press(EditKey::Backspace);
    engine.Press(EditKey::Left, true);
    engine.Press(EditKey::Left, true);
    engine.Press(EditKey::Cut);
    engine.Press(EditKey::End);
    engine.Press(EditKey::Paste);
    engine.Press(EditKey::Home);
    engine.Press(EditKey::Delete);
    EXPECT_EQ(engine.TextOf("field"), "!аз");

    engine.Tap("title");
    EXPECT_FALSE(Input::IsTextEntryActive());
    engine.Tap("field");
    engine.Type("regretted");
    // Escape throws away the new text and restores the one from before this edit, yet the edit
    // still ends with a report, hence the same text twice.
    engine.Press(EditKey::Escape);
    EXPECT_THAT(heard, ElementsAre("!аз", "!аз"));
}

TEST_F(Showcase, AFieldFiltersWhatIsTypedAndKeepsTheCaretInView) {
    InputField& field = Get<InputField>("field");
    field.OnValueChanged += [&](std::string text) { heard.push_back(text); };
    // Returning a zero character drops the typed one.
    field.onValidateInput = [](std::string, int, char32_t typed) { return typed == U'x' ? U'\0' : typed; };
    field.ActivateInputField();
    engine.Type("x");
    engine.Type("axb\n");
    engine.Type(std::string(100, 'm'));
    // The lone "x" changes nothing and so reports nothing, and each longer input makes one report,
    // not one per character. The second stops after 78 letters because the field is full at 80,
    // two of which are already taken by "ab".
    EXPECT_THAT(heard, ElementsAre("ab", "ab" + std::string(78, 'm')));
    EXPECT_TRUE(engine.IsVisible("caret"));

    // Hiding a parent of the focused field must end text entry too, or the keyboard would stay
    // bound to a field nobody sees.
    CloseDialog();
    EXPECT_FALSE(Input::IsTextEntryActive());
}

TEST_F(Showcase, ADropdownChoosesOverWhatItCoversAndClosesOnAPressElsewhere) {
    Dropdown& dropdown = Get<Dropdown>("cutting");
    Get<Button>("cancel").OnClick += [] { ADD_FAILURE() << "clicked through"; };
    engine.Tap("cutting");
    engine.Tap("choice#2");
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(engine.TextOf("cutting"), "Square");

    engine.Tap("cutting");
    EXPECT_EQ(engine.TextOf("choices"), "Classic Rounded Square");
    // With the list open, a press outside it closes the list and is used up by that, so the button
    // under the finger must not hear it.
    engine.Tap("cancel");
    EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(Showcase, TheGridReachesItsLastCardWithOnlyAScreenfulOfViews) {
    CloseDialog();
    // The card text is one ahead of its index, so the last index, 10,000, is shown as 10001.
    grid.InsertItems(10'000, 1);
    for (int i = 0; i < 3; ++i) engine.Flick({270, 200}, {270, 800});
    ASSERT_TRUE(grid.SmoothScrollTo(10'000, 0.5f));
    engine.Seconds(0.6);

    EXPECT_EQ(grid.NormalizedPosition(), 0);
    EXPECT_THAT(engine.TextOf("grid"), testing::EndsWith("9998 9999 10000 10001"));
    // Views are reused as cards scroll by: thousands of cards pass, but no more than ten views may
    // be created.
    EXPECT_LE(grid.cardsMade, 10);
}

TEST_F(Showcase, AWiderGridGainsColumnsAndKeepsItsPlace) {
    CloseDialog();
    grid.SmoothScrollTo(700, 0, 0, 0.5f);
    engine.Frames();
    EXPECT_EQ(grid.CellsPerGroup(), 2);

    engine.Resize({1280, 800});
    engine.Frames();
    EXPECT_EQ(grid.CellsPerGroup(), 6);
    // Index 700 now lies in the row that starts at 116 * 6 = 696, and that first card reads 697.
    // The narrow grid later starts at the same card, since 696 also begins a row of two.
    EXPECT_THAT(engine.TextOf("grid"), testing::StartsWith("697 698 699 700 701 702 703"));
    const Vector2 size = grid.GetCellViewHolderIfVisible(700)->Root->Size();
    // Six columns have five gaps of 36 between them, so each cell is (3072 - 96 - 180) / 6 = 466
    // wide, and its height follows its width.
    EXPECT_NEAR(size.x, (3072 - 96 - 5 * 36) / 6.0, 0.01);
    EXPECT_NEAR(size.y, size.x, 0.01);

    engine.Resize({540, 960});
    engine.Frames();
    EXPECT_THAT(engine.TextOf("grid"), testing::StartsWith("697 698 699 700 701"));
}

// With JIGSAW_SCREENSHOTS set to a folder, the pictures are left there to be looked at.
TEST_F(Showcase, TheDialogShowsWholeOverTheGridInEitherShapeOfWindow) {
    for (const Vector2Int size : {Vector2Int{540, 960}, Vector2Int{1280, 800}}) {
        engine.Resize(size);
        engine.Frames();
        for (Text* text : scene.GetComponentsInChildren<Text>())
            EXPECT_FALSE(text->Overflows()) << text->GetText();
        // More than one line proves that these texts really wrap, so the overflow check above
        // covers wrapped text as well.
        EXPECT_GT(Get<Text>("latin").LineCount(), 1);
        EXPECT_GT(Get<Text>("cyrillic").LineCount(), 1);

        if (const char* folder = std::getenv("JIGSAW_SCREENSHOTS")) {
            engine.SaveScreenshot(fmt::format("{}/dialog_{}x{}.png", folder, size.x, size.y));
            CloseDialog();
            engine.SaveScreenshot(fmt::format("{}/grid_{}x{}.png", folder, size.x, size.y));
            // The dialog has to be open again before the next window shape is checked.
            scene.Find("dialog")->SetActive(true);
        }
    }
}

}  // namespace
}  // namespace jigsaw
