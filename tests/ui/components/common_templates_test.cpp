/*
 * Opens gallery windows in turn and checks that no text in them overflows. One fixed point is then
 * tapped to see whether the window on top lets the tap through to the checkbox below. Show
 * overwrites `window`, so the checkbox is fetched before the dialog opens.
 */
#include <cstdlib>

#include "engine/text/text.hpp"
#include "support/component_test.hpp"
#include "ui/components/checkbox_component.hpp"

namespace jigsaw {
namespace {

class CommonTemplates : public ComponentTest {
protected:
    void Show(const std::string& key) {
        window = engine.Await(WindowSystem::Show(key));
        engine.Frames();
        for (Text* text : window->Object().GetComponentsInChildren<Text>())
            EXPECT_FALSE(text->Overflows()) << text->Object().Path();
        if (const char* folder = std::getenv("JIGSAW_SCREENSHOTS"))
            engine.SaveScreenshot(std::filesystem::path(folder) / (key + ".png"));
    }
};

TEST_F(CommonTemplates, ADialogKeepsTapsFromTheScreenAndASnackbarDoesNot) {
    Show("GalleryScreen");
    const Handle<CheckboxComponent> rotate =
        ExtensionsWindowObject::FindComponent<CheckboxComponent>(*window);
    EXPECT_NE(&rotate->Outermost(), rotate.Get()) << "The widget must lie over the checkbox";
    const Vector2 besideTheCard{engine.AreaOf("rotate").x + 2, engine.AreaOf("rotate").Center().y};

    Show("GalleryDialog");
    engine.Tap(besideTheCard);
    EXPECT_FALSE(rotate->isChecked);
    // Left open, the dialog would go on keeping taps from the screen and spoil the snackbar's
    // half.
    engine.Await(window->Hide());

    Show("GallerySnackbar");
    engine.Tap(besideTheCard);
    EXPECT_TRUE(rotate->isChecked);
}

}  // namespace
}  // namespace jigsaw
