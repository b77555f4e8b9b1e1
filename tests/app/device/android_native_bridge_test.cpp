#include "app/device/android_native_bridge.hpp"

#include "engine/core/errors.hpp"
#include "engine/core/files.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using HostActivity = AndroidNativeBridge::HostActivity;
using AndroidBridgeTest = RuntimeTest;

TEST_F(AndroidBridgeTest, TheStandInAnswersWhatTheGameAsks) {
    using AndroidVersion = AndroidNativeBridge::AndroidVersion;
    EXPECT_EQ(AndroidVersion::GetSDK(), std::to_string(AndroidVersion::GetSDKInt().value()));

    const AndroidNativeBridgeObject& context = HostActivity::GetApplicationContext();
    EXPECT_EQ(context.CallObject("getFilesDir").Call<std::string>("getCanonicalPath"), DataFolder());

    const AndroidNativeBridgeObject packages = context.CallObject("getPackageManager");
    EXPECT_GE(packages.CallObject("getPackageInfo", {"game", 0}).Get<int>("versionCode"), 10000);
    EXPECT_EQ(packages.Call<std::string>("getInstallerPackageName", {"game"}), "");

    const auto service =
        AndroidNativeBridgeClass("android.content.Context").GetStatic<std::string>("AUDIO_SERVICE");
    const AndroidNativeBridgeObject audio = context.CallObject("getSystemService", {service});
    audio.Call("setStreamVolume", {3, 7, 0});
    EXPECT_EQ(audio.Call<int>("getStreamVolume", {3}), 7);
}

TEST_F(AndroidBridgeTest, MistakesThrow) {
    const AndroidNativeBridgeObject& context = HostActivity::GetApplicationContext();
    EXPECT_THROW(AndroidNativeBridgeClass("no.Such"), AndroidError);
    EXPECT_THROW(context.Call("noSuch"), AndroidError);
    EXPECT_THROW(context.Get<int>("AUDIO_SERVICE"), AndroidError);
    // An unsupported service name ends in NullError, unlike a missing class, method or field,
    // which is an AndroidError.
    EXPECT_THROW(context.CallObject("getSystemService", {"camera"}).Call("open"), NullError);
}

TEST_F(AndroidBridgeTest, AFailureIsAskedAgainAndAnAnswerIsKeptForTheRunEvenANullOne) {
    auto& host = AndroidStandIn::Current().classes.at(std::string(AndroidHostClass)).fields;
    // Taking the fields out makes the lookup itself fail. That failure is not kept, so the next
    // call asks again and meets the null activity.
    const auto working = std::exchange(host, {});
    EXPECT_THROW(HostActivity::GetApplicationContext(), AndroidError);

    host["currentActivity"] = {};
    EXPECT_THROW(HostActivity::GetApplicationContext(), NullError) << "no activity to ask";

    host = working;
    // The null found above is kept, so restoring the fields changes nothing.
    EXPECT_FALSE(HostActivity::GetCurrentActivity()) << "the activity is not asked for again";
    EXPECT_THROW(HostActivity::GetApplicationContext(), NullError);
}

TEST_F(AndroidBridgeTest, AFoundObjectIsKeptOnceItsSourceHasGone) {
    auto& host = AndroidStandIn::Current().classes.at(std::string(AndroidHostClass)).fields;
    EXPECT_TRUE(HostActivity::GetApplicationContext());
    host["currentActivity"] = {};
    EXPECT_TRUE(HostActivity::GetApplicationContext());
}

}  // namespace
}  // namespace jigsaw
