#include "platform/android_runtime.hpp"
#include "services/build_info/build_info_service.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using BuildInfo = RuntimeTest;

TEST_F(BuildInfo, TheInstallerIsAskedForAsTheSystemsVersionRequires) {
    auto& classes = AndroidStandIn::Current().classes;
    EXPECT_EQ(BuildInfoService::GetInstallingPackageName(), "undefined");

    classes["android.content.pm.PackageManager"].methods["getInstallerPackageName"] = [](auto) {
        return "old";
    };
    classes["android.content.pm.InstallSourceInfo"].methods["getInstallingPackageName"] = [](auto) {
        return "new";
    };
    // Both methods answer, so a wrong branch would show as the other name. Level 29 still uses the
    // package manager; 30 moves to InstallSourceInfo. No restart lies between the passes, so the
    // level is not kept from the first.
    for (const auto [level, installer] : {std::pair(29, "old"), {30, "new"}}) {
        classes["android.os.Build$VERSION"].fields["SDK_INT"] = level;
        EXPECT_EQ(BuildInfoService::GetInstallingPackageName(), installer);
    }

    classes["android.content.pm.PackageInfo"].fields["versionCode"] = 42;
    EXPECT_EQ(BuildInfoService::GetVersionCode(), 42);
    classes["android.content.pm.PackageInfo"].fields.clear();
    // Package information without the field is a failure: -1 and one error, unlike the quiet 0
    // given when the activity or its class is absent.
    EXPECT_EQ(BuildInfoService::GetVersionCode(), -1);
    EXPECT_EQ(log.TakeErrors().size(), 1u);
}

TEST_F(BuildInfo, WithoutAnActivityNothingIsKnownAndNothingLogged) {
    auto& activity =
        AndroidStandIn::Current().classes[std::string(AndroidHostClass)].fields["currentActivity"];
    const auto working = std::exchange(activity, {});
    EXPECT_EQ(BuildInfoService::GetVersionCode(), 0);
    EXPECT_EQ(BuildInfoService::GetInstallingPackageName(), "undefined");

    activity = working;
    EXPECT_EQ(BuildInfoService::GetVersionCode(), 0) << "the bridge keeps what it found for the run";
}

TEST_F(BuildInfo, AClassThatTheSystemLacksIsNoFailureAndIsLookedForAgain) {
    auto& classes = AndroidStandIn::Current().classes;
    classes["android.content.pm.PackageInfo"].fields["versionCode"] = 42;
    classes["android.content.pm.InstallSourceInfo"].methods["getInstallingPackageName"] = [](auto) {
        return "store";
    };
    auto host = classes.extract(std::string(AndroidHostClass));
    auto version = classes.extract("android.os.Build$VERSION");
    EXPECT_EQ(BuildInfoService::GetVersionCode(), 0);
    EXPECT_EQ(BuildInfoService::GetInstallingPackageName(), "undefined");
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());

    // The extracted nodes keep their contents while out of the map, so the level can be set before
    // they return.
    version.mapped().fields["SDK_INT"] = 30;
    classes.insert(std::move(host));
    classes.insert(std::move(version));
    EXPECT_EQ(BuildInfoService::GetVersionCode(), 42);
    EXPECT_EQ(BuildInfoService::GetInstallingPackageName(), "store");
}

}  // namespace
}  // namespace jigsaw
