/*
 * Writes the assets of two windows into a data folder, opens them through the navigation service
 * and checks where the upper window's pointer comes to lie. The fixture starts the game, adds the
 * folder as an asset root and plants the files, so that Show can name the windows by key. The test
 * measures the pointer twice: with Above alone, for its laid-out place, and with Below open
 * beneath it.
 */
#include <gmock/gmock.h>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/game_test.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_base.hpp"

namespace jigsaw {
namespace {

constexpr const char* Below = R"(
WindowWidgets: {preferences: {addInHistory: true, fullCoverage: true, layer: 5}, layouts: [layouts/Below]}
)";

constexpr const char* BelowLayout = R"(
use: common/screen
children:
  - {use: common/image, tag: button_spot, widget: ~, anchor: bottom_left, size: 100, margin: 100}
)";

constexpr const char* Above = R"(
DiContext: {}
WindowWidgets: {preferences: {addInHistory: true, layer: 6}, layouts: [layouts/Above]}
)";

// Only useX is set, so x comes from the element tagged button_spot while y keeps its laid-out
// value. The offset is added on both axes: the test expects spot.x + 5 and laidOut.y + 7.
constexpr const char* AboveLayout = R"(
use: common/screen
children:
  - name: pointer
    size: 10
    Image:
    WindowComponent:
      modules:
        - type: ModuleComponentAlignByComponentTagIdPreviusWindow
          keyWindow: Below
          target: .
          ComponentTagId: button_spot
          Offset: [5, 7]
          useX: true
)";

class AlignToWindow : public GameTest {
protected:
    AlignToWindow() {
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(3);
        const std::filesystem::path root = DataFolder() / "assets";
        Assets::AddRoot(root);
        std::filesystem::create_directories(root / "windows");
        std::filesystem::create_directories(root / "layouts");
        WriteFile(root / "windows/Below.yaml", Below);
        WriteFile(root / "windows/Above.yaml", Above);
        WriteFile(root / "layouts/Below.yaml", BelowLayout);
        WriteFile(root / "layouts/Above.yaml", AboveLayout);
    }

    void Show(const std::string& key) {
        game.Await(game.Resolve<IServiceNavigation>().ShowWindow(
            key, nullptr, std::make_shared<ConfigViewModelWidgetAsset>()));
        game.Seconds(1);
    }

    /// In the space of the screen, which all windows share.
    Vector2 Position(std::string_view window, std::string_view path) {
        // The window must be open and the path must exist, since both results are dereferenced at
        // once.
        const WindowBase* open = game.Resolve<IServiceNavigation>().GetWindowExisting(window);
        return open->Object().Find(path)->Transform().WorldPosition();
    }
};

TEST_F(AlignToWindow, APointerTakesTheChosenAxesOfTheTaggedElementBelow) {
    // Alone, it stays where its layout put it.
    Show("Above");
    const Vector2 laidOut = Position("Above", "pointer");
    // Above is closed here so that it opens anew once Below is there to align to.
    game.Await(game.Resolve<IServiceNavigation>().HideWindowAsync(
        game.Resolve<IServiceNavigation>().GetWindowExisting("Above")));

    Show("Below");
    const Vector2 spot = Position("Below", "image");
    Show("Above");
    EXPECT_NEAR(Position("Above", "pointer").x, spot.x + 5, 0.01);
    EXPECT_NEAR(Position("Above", "pointer").y, laidOut.y + 7, 0.01);
    // Were the two x values equal, the check of x could not tell aligning from merely adding the
    // offset.
    EXPECT_NE(spot.x, laidOut.x);
}

}  // namespace
}  // namespace jigsaw
