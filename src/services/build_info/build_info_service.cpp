#include "services/build_info/build_info_service.hpp"

#include <optional>

#include "app/device/android_native_bridge.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/host/application.hpp"

namespace jigsaw::inline services {
namespace {

constexpr int FirstApiLevelWithInstallSource = 30;

/// The package record, kept once asked for, also when the answer was null.
struct PackageRecords {
    std::optional<AndroidNativeBridgeObject> packageInfo;
};

std::string Package() {
    return std::string(Application::Identifier());
}

/// Null without a package manager, and then asked for again next time.
AndroidNativeBridgeObject PackageInfo() {
    std::optional<AndroidNativeBridgeObject>& packageInfo = EngineLocal<PackageRecords>().packageInfo;
    if (packageInfo) return *packageInfo;
    const AndroidNativeBridgeObject& manager = AndroidNativeBridge::PackageManager::GetPackageManager();
    if (!manager) return AndroidNativeBridgeObject(nullptr);
    packageInfo.emplace(manager.CallObject("getPackageInfo", {Package(), 0}));
    return *packageInfo;
}

}  // namespace

int BuildInfoService::GetVersionCode() {
    int code = -1;
    Guarded([&] { code = GetVersionCodeInternal(); });
    return code;
}

int BuildInfoService::GetVersionCodeInternal() {
    const AndroidNativeBridgeObject packageInfo = PackageInfo();
    return packageInfo ? packageInfo.Get<int>("versionCode") : 0;
}

std::string BuildInfoService::GetVersionName() {
    std::string name = std::string(Application::Version());
    Guarded([&] {
        const AndroidNativeBridgeObject packageInfo = PackageInfo();
        if (packageInfo) name = packageInfo.Get<std::string>("versionName");
    });
    return name;
}

std::string BuildInfoService::GetInstallingPackageName() {
    std::string name = Undefined;
    Guarded([&] { name = GetInstallingPackageNameInternal(); });
    return name;
}

std::string BuildInfoService::GetInstallingPackageNameInternal() {
    const std::optional<int> apiLevel = AndroidNativeBridge::AndroidVersion::GetSDKInt();
    if (!apiLevel) return Undefined;
    std::string name;
    if (*apiLevel < FirstApiLevelWithInstallSource) {
        const AndroidNativeBridgeObject& manager = AndroidNativeBridge::PackageManager::GetPackageManager();
        if (manager) name = manager.Call<std::string>("getInstallerPackageName", {Package()});
    } else {
        const AndroidNativeBridgeObject& source = AndroidNativeBridge::PackageManager::GetInstallSourceInfo();
        if (source) name = source.Call<std::string>("getInstallingPackageName");
    }
    return name.empty() ? Undefined : name;
}

}  // namespace jigsaw::inline services
