#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Tests need neither a display nor a sound card, and behave alike with and without them.
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/1);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
    setenv("JIGSAW_EXTRA_ASSETS", "test_assets", /*overwrite=*/1);
    // Nor do they depend on the language of the desktop or on its proxy.
    setenv("LC_ALL", "C.UTF-8", /*overwrite=*/1);
    setenv("no_proxy", "*", /*overwrite=*/1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
