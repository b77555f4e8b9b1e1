#include "services/build_info/build_info_service.hpp"

#include "app/device/android_native_bridge.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/host/application.hpp"

namespace jigsaw::inline services {
namespace {

constexpr int FirstApiLevelWithInstallSource = 30;

/// Each record is looked up until it has been found once. One that cannot be reached is null.
class PackageRecords {
public:
    int VersionCode() { return PackageInfo() ? _packageInfo.Get<int>("versionCode") : 0; }

    std::string VersionName() {
        return PackageInfo() ? _packageInfo.Get<std::string>("versionName")
                             : std::string(Application::Version());
    }

    std::string Installer() {
        const std::optional<int> apiLevel = AndroidNativeBridge::AndroidVersion::GetSDKInt();
        if (!apiLevel || !Manager()) return {};
        if (*apiLevel < FirstApiLevelWithInstallSource)
            return _manager.Call<std::string>("getInstallerPackageName", {Package()});

        if (!_installSource) _installSource = _manager.CallObject("getInstallSourceInfo", {Package()});
        return _installSource ? _installSource.Call<std::string>("getInstallingPackageName") : "";
    }

private:
    const AndroidNativeBridgeObject& PackageInfo() {
        if (!_packageInfo && Manager()) _packageInfo = _manager.CallObject("getPackageInfo", {Package(), 0});
        return _packageInfo;
    }

    static std::string Package() { return std::string(Application::Identifier()); }

    const AndroidNativeBridgeObject& Manager() {
        using Host = AndroidNativeBridge::HostActivity;
        if (!_manager && Host::GetCurrentActivity() && Host::GetApplicationContext())
            _manager = Host::GetApplicationContext().CallObject("getPackageManager");
        return _manager;
    }

    AndroidNativeBridgeObject _manager{nullptr};
    AndroidNativeBridgeObject _packageInfo{nullptr};
    AndroidNativeBridgeObject _installSource{nullptr};
};

}  // namespace

int BuildInfoService::GetVersionCode() {
    int code = -1;
    Guarded([&] { code = EngineLocal<PackageRecords>().VersionCode(); });
    return code;
}

std::string BuildInfoService::GetVersionName() {
    std::string name = std::string(Application::Version());
    Guarded([&] { name = EngineLocal<PackageRecords>().VersionName(); });
    return name;
}

std::string BuildInfoService::GetInstallingPackageName() {
    std::string name;
    Guarded([&] { name = EngineLocal<PackageRecords>().Installer(); });
    return name.empty() ? Undefined : name;
}

}  // namespace jigsaw::inline services
