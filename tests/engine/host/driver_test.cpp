/*
 * Feeds command scripts to the driver and checks what they print, what they click and how they
 * fail. Run wraps its text in a new Script, so line numbers start again at 1, while the engine and
 * its scene carry over from one call to the next. The constructor has the scene's buttons write to
 * clicked, which shows where a tap landed. The last test builds an EngineDriver of its own,
 * because it looks at the data folder before the engine starts.
 */
#include <sstream>

#include "driver/script.hpp"
#include "engine/controls/button.hpp"
#include "engine/core/files.hpp"
#include "engine/host/inspectable.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

struct Tagged final : Component, IInspectable {
    // The empty id leaves no trace in the tree, which prints button_play|play: the id, then the
    // name of the object.
    std::vector<std::string> InspectedIds() const override { return {"button_play", ""}; }
    std::string InspectedText() const override { return "ready"; }
};

class DriverTest : public EngineTest {
protected:
    DriverTest() {
        scene.Find("play")->AddComponent<Tagged>();
        // Search::All also finds the button in the dialog, which is still switched off here and
        // has to report its clicks later.
        for (Button* button : scene.GetComponentsInChildren<Button>(Search::All)) {
            // An entry in clicked is the parent's name and the button's place among its siblings,
            // counted from 0, so the second row of list writes list1.
            const SceneObject& object = button->Object();
            button->OnClick +=
                [&] { clicked.push_back(object.Parent()->Name() + std::to_string(object.SiblingIndex())); };
        }
    }

    std::string Run(const std::string& commands) {
        std::istringstream input(commands);
        std::ostringstream output;
        Script(engine, output).Run(input);
        return output.str();
    }

    std::vector<std::string> clicked;
    SceneObject& scene = engine.LoadScene("driver");
};

TEST_F(DriverTest, TheTreeLeavesOutWhatIsMaskedFadedOrOff) {
    EXPECT_EQ(Run("tree"),
              "driver [0,0 540x960]\n"
              "  row [0,0 200x100]\n"
              "    label \"One\" [0,0 200x100]\n"
              "  row [0,100 200x50]\n"
              "    label \"Two\" [0,100 200x50]\n"
              "  button_play|play \"ready\" [440,860 100x100]\n");
    EXPECT_EQ(engine.TextOf("list"), "One Two");
}

TEST_F(DriverTest, ATapIsARealTouchSoWhatIsCoveredIsNotHit) {
    Run("# Each way to name a place.\n\ntap button_play\ntap list/row#1\ntap 10 10");
    EXPECT_THAT(std::exchange(clicked, {}), ElementsAre("driver2", "list1", "list0"));

    scene.Find("dialog")->SetActive(true);
    Run("tap button_play\ntap play");
    // Two taps, but one click, and that one in the dialog: the button below it, which gave driver2
    // before, hears neither.
    EXPECT_THAT(clicked, ElementsAre("dialog0"));
}

TEST_F(DriverTest, WhereGivesThePixelThatATapOfTheIdTouches) {
    const std::string places = Run("where button_play\nwhere list/row#1");
    // The middle of the rectangle that the tree prints: button_play is 100x100 at 440,860, which
    // gives 490 910, and the second row is 200x50 at 0,100, which gives 100 125.
    EXPECT_EQ(places, "490 910\n100 125\n");
    std::istringstream lines(places);
    for (std::string place; std::getline(lines, place);) Run("tap " + place);
    EXPECT_THAT(clicked, ElementsAre("driver2", "list1"));
}

TEST_F(DriverTest, AScreenshotShowsTheScreenAfterAResizeAndAfterARestart) {
    const std::filesystem::path file = DataFolder() / "a shot.png";
    for (int run = 0; run < 2; ++run) {
        // Both shots go to the same file, so the picture decoded below is the one taken after the
        // resize. The quotes keep the space in the file name.
        Run("screenshot \"" + file.string() + "\"\nresize 400x300\nscreenshot \"" + file.string() + "\"");
        const Bitmap picture = DecodePicture(ReadFile(file));
        ASSERT_EQ(picture.Size(), (Vector2Int{400, 300}));
        EXPECT_EQ(picture.At(350, 50), (Color32{255, 0, 0, 255}));
        engine.Restart();
        engine.LoadScene("driver");
    }
}

TEST_F(DriverTest, APinchIsTwoFingersThatLandAndLeaveTogether) {
    std::vector<float> distances;
    // Called in the Update phase of the frames that the pinch runs, so a frame with one finger or
    // none fails the test. That is how landing and leaving together is checked.
    const Subscription watching = OnFramePhase(FramePhase::Update, [&] {
        ASSERT_EQ(Input::TouchCount(), 2);
        distances.push_back(Distance(Input::Touches()[0].position, Input::Touches()[1].position));
    });
    Run("pinch 270 480 100 300");
    EXPECT_EQ(distances.front(), 100);
    EXPECT_EQ(distances.back(), 300);
    EXPECT_TRUE(std::ranges::is_sorted(distances));
}

TEST_F(DriverTest, AHeldFingerIsLiftedWhereItWasLastMoved) {
    Run("press 490 910\nframes 10\nrelease");
    EXPECT_THAT(std::exchange(clicked, {}), ElementsAre("driver2"));
    // Sliding off the button before the release gives no click, and neither does sliding onto it
    // after a press elsewhere.
    Run("press 490 910\nmove 100 50\nrelease\npress 100 50\nmove 490 910\nrelease");
    EXPECT_THAT(clicked, IsEmpty());
}

TEST_F(DriverTest, AFailingCommandSaysWhichAndWhyAndEndsTheScript) {
    for (const auto& [command, why] : std::initializer_list<std::pair<std::string, const char*>>{
             {"jump", "no such command"},
             {"tap", "write tap ID or tap X Y"},
             {"frames -1", "'-1' is not a count"},
             {"drag 0 0 far 0", "'far' is not a number"},
             {"tap row#2", "'row#2' is not visible"},
             {"wait dialog", "waited 60 s in vain for 'dialog'"},
         }) {
        EXPECT_THAT([&] { Run("frames 1\n" + command + "\ntap play"); },
                    ThrowsMessage<DriverError>(HasSubstr("line 2: " + command + ": " + why)));
    }
    EXPECT_TRUE(clicked.empty());
}

// A kill would leave behind whatever the driver made for itself; so it keeps no empty folder for a run on
// someone else's.
TEST(DriverFolders, ARunOnAFolderOfItsOwnLeavesNoTemporaryOneAndARunWithoutOneGetsItBack) {
    LogCapture log;
    const TemporaryFolder mine;
    EngineDriver engine;
    const std::filesystem::path temporary = engine.dataFolder;
    ASSERT_TRUE(std::filesystem::is_directory(temporary));

    engine.dataFolder = mine.Path();
    engine.Start();
    // The driver made this folder before the start and was then given another, so Start removes
    // it.
    EXPECT_FALSE(std::filesystem::exists(temporary));
    engine.Quit();

    engine.dataFolder = temporary;
    // The folder is gone by now, so Start has to make it again.
    engine.Start();
    EXPECT_TRUE(std::filesystem::is_directory(temporary));
    EXPECT_EQ(DataFolder(), temporary);
}

}  // namespace
}  // namespace jigsaw
