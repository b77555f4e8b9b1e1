/*
 * Writes a window, its layout and its view model as YAML into an asset folder, opens three windows
 * on them, and checks what they show and how they close. Names tie the files together: the window
 * lists card_layout, the view model is loaded as card, and the layout's tags are the keys of that
 * configuration.
 */
#include <gmock/gmock.h>

#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "support/game_test.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw {
namespace {

constexpr const char* Window =
    "WindowWidgets: {preferences: {addInHistory: true, fullCoverage: true, layer: 5}, layouts: "
    "[card_layout]}";

// No entry in the configuration names button_unused, and on_tablets hangs on a condition, so both
// are expected hidden at the end. The added module lets the device's Back key work button_back as
// a tap does.
constexpr const char* Layout = R"(
use: common/screen
children:
  - use: common/button_icon
    tag: button_back
    anchor: top_left
    ButtonComponent: {modules+: [!ModuleComponentDeviceBack button_back]}
  - {use: common/button_icon, tag: button_unused, anchor: top_right}
  - {use: common/text, tag: label_coins, typeLabelView: ViewInt, height: 120}
  - {use: common/text, tag: label_misspelt, height: 120, anchor: bottom}
  - {name: on_tablets, Image: , size: 9, ComponentViewWidget: {activationByComponent: true, keyActivation: is_tablet}}
)";

constexpr const char* Config = R"(
type: ConfigViewModelWidgetAsset
configLabels: {label_coins: ProviderLabelCoins, label_misspelt: ProviderLabelCions}
configActions: {button_back: CommandNavigateBack}
configActiveView: {is_tablet: ConditionDeviceTypeTablet}
)";

using ScreenFromAssets = GameTest;

TEST_F(ScreenFromAssets, ShowsItsProvidersDespiteAMisspeltOneAndGoesBackByButtonOrKey) {
    game.Start();
    game.WaitProjectInitialized();
    game.Seconds(3);
    const std::filesystem::path root = DataFolder() / "assets";
    std::filesystem::create_directories(root / "windows");
    Assets::AddRoot(root);
    WriteFile(root / "card.yaml", Config);
    WriteFile(root / "card_layout.yaml", Layout);

    std::vector<Handle<WindowWidgets>> windows;
    for (const std::string key : {"First", "Second", "Third"}) {
        WriteFile(root / "windows" / (key + ".yaml"), Window);
        windows.push_back(game.Await(game.Resolve<IServiceNavigation>().ShowWindow(
            key, nullptr, Assets::Load<ConfigViewModelWidgetAsset>("card"))));
        // The errors are taken for each window, so every opening must log the same two again: the
        // misspelt type, then the label that wanted it.
        EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("Type ProviderLabelCions doesn't exist",
                                                           "Invalid provider in label_misspelt"));
    }
    EXPECT_EQ(game.TextOf("Third/label_coins"), "100");

    game.Tap("Third/button_back");
    game.Seconds(1);
    // A handle turns false once its window is gone. Second then still shows its value.
    EXPECT_FALSE(windows[2]);
    EXPECT_EQ(game.TextOf("Second/label_coins"), "100");

    // Back closes one window as the tap did, which leaves First.
    game.Back();
    game.Seconds(1);
    EXPECT_FALSE(windows[1]);
    EXPECT_TRUE(game.IsVisible("First/button_back"));
    EXPECT_FALSE(game.IsVisible("First/button_unused"));
    EXPECT_FALSE(game.IsVisible("First/on_tablets"));
}

}  // namespace
}  // namespace jigsaw
