/*
 * Starts the engine at a chosen window size, installs a group of device or web services and checks
 * what they report. Each test goes through StartOn, then resolves interfaces from the project
 * container or reads the window system's target data. Resizes and reachability changes made
 * afterwards show whether a service follows the running engine.
 */
#include "app/device/installer_device_info.hpp"
#include "app/device/provider_device_dump.hpp"
#include "app/device/provider_device_orientation.hpp"
#include "app/device/provider_mock_device_info.hpp"
#include "app/device/target_data.hpp"
#include "app/support/command_open_link.hpp"
#include "collections/web/provider_internet.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/context.hpp"
#include "platform/reachability.hpp"
#include "platform/stand_in_texts.hpp"
#include "support/engine_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class DeviceInfoTest : public EngineTest {
protected:
    template <class T>
    static T& Get() {
        return ProjectContainer().Resolve<T>();
    }

    // The order matters: the size is in place before the restart, and the container is fetched
    // after it, so the installer binds into the container that is then started.
    void StartOn(Vector2Int screenSize, void (*install)(Container&) = InstallerDeviceInfo::Install) {
        engine.screenSize = screenSize;
        engine.Restart();
        install(ProjectContainer());
        ProjectContainer().Start();
    }
};

TEST_F(DeviceInfoTest, ADpIsThreeInterfaceUnitsInEveryWindow) {
    StartOn({1440, 2560});
    const auto& dpi = Get<IProviderScreenDPI>();
    EXPECT_EQ(Get<IProviderDeviceDump>().GetDump().ToString(),
              "ScreenWidth: 1440,\nScreenHeight: 2560,\nDPI: 640,\nDensity: 4,\nPixelScaling: "
              "0.75,\nDeviceType: Phone,\n"
              "ScreenResolution: [ Width: 1440, Height: 2560, RefreshRate: 60 ]");

    // At density 4 and pixel scaling 0.75, 10 dp are 40 pixels and 30 interface units. The ratio
    // of three must hold at each of these sizes as well.
    for (const Vector2Int size : {Vector2Int{540, 960}, {1280, 800}, {300, 1000}}) {
        engine.Resize(size);
        EXPECT_NEAR(dpi.DpToUi(10), 30, 1e-3);
        EXPECT_NEAR(dpi.UiToDp(Vector2{30, 60}).y, 20, 1e-3);
    }
}

TEST_F(DeviceInfoTest, TheWindowSystemIsToldOfATablet) {
    StartOn({1280, 800});
    EXPECT_EQ(WindowSystemTargetData().deviceType, WindowSystemDeviceType::Tablet);
    EXPECT_EQ(WindowSystemTargetData().platform, RuntimePlatform::Android);
}

TEST_F(DeviceInfoTest, ChangesAreAnnouncedOnceAtTheNextCheck) {
    StartOn({540, 960});
    auto& provider = Get<IProviderDeviceOrientation>();
    EXPECT_EQ(provider.Orientation(), DeviceOrientation::Portrait);
    std::vector<float> widths;
    std::vector<DeviceOrientation> orientations;
    provider.OnResolutionChange += [&](Vector2 size) { widths.push_back(size.x); };
    provider.OnOrientationChange +=
        [&](DeviceOrientation orientation) { orientations.push_back(orientation); };

    // No time passes after this size, so the next resize replaces it before a check runs and 700
    // is missing from widths.
    engine.Resize({700, 960});
    for (const int width : {960, 1200}) {
        engine.Resize({width, 960});
        // Just over a second lets a check see each size. The width differs both times, but the
        // turn to landscape happens once and is told once.
        engine.Seconds(1.1);
    }
    EXPECT_THAT(widths, ElementsAre(960, 1200));
    EXPECT_THAT(orientations, ElementsAre(DeviceOrientation::LandscapeLeft));
}

TEST_F(DeviceInfoTest, TheMockAnswersWithDefaultsAndThenWithWhatWasStored) {
    StartOn({540, 960}, InstallerDeviceInfo::InstallMock);
    EXPECT_EQ(Get<IProviderScreenDPI>().GetDPIScale(), 2.25f);
    EXPECT_EQ(WindowSystemTargetData().platform, RuntimePlatform::DesktopEditor);
    Get<IProviderMockDeviceInfo>().SetConfigMock({480, WindowSystemDeviceType::Tablet, RuntimePlatform::iOS});

    // The engine has been restarted, so the values below come from what the mock stored. 480 DPI
    // is a density of 3, which makes 10 dp 30 pixels.
    StartOn({540, 960}, InstallerDeviceInfo::InstallMock);
    EXPECT_EQ(Get<IProviderScreenDPI>().DpToPixel(10), 30);
    EXPECT_EQ(WindowSystemTargetData().deviceType, WindowSystemDeviceType::Tablet);
    EXPECT_EQ(WindowSystemTargetData().platform, RuntimePlatform::iOS);
}

TEST_F(DeviceInfoTest, ReachabilityStartsFromItsSetting) {
    engine.AddSettings("network: {reachability: NotReachable}");
    StartOn({540, 960}, InstallerInternet::Install);
    EXPECT_FALSE(Get<IProviderInternet>().IsReachable());
    Reachability::Set(NetworkReachability::CarrierData);
    EXPECT_TRUE(Get<IProviderInternet>().IsReachable());
}

TEST_F(DeviceInfoTest, ALinkReachesTheDesktopUnchanged) {
    // A lambda without captures converts to the plain function pointer that StartOn takes.
    StartOn({540, 960}, [](Container& container) {
        InstallerWeb::Install(container);
        container.Bind<StandInTextsOfTemplates>().As<IStandInTexts>();
    });
    Get<ICommandOpenLink>().Invoke("mailto:help@example.org?subject=a%20b");
    EXPECT_THAT(engine.OpenedUrls(), ElementsAre("mailto:help@example.org?subject=a%20b"));
}

}  // namespace
}  // namespace jigsaw
