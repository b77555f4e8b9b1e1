#include "services/build_info/build_info_service.hpp"

#include <optional>

#include "app/device/android_native_bridge.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/host/application.hpp"

namespace jigsaw::inline services {
namespace {

constexpr int FirstApiLevelWithInstallSource = 30;

/// This reader's own look-ups of the system's objects, each kept for the run once found, also an object that
/// the system answered as null. A missing link of the chain (a class that the system lacks, no activity,
/// context or package manager) is no failure: it answers none, and is looked for again next time.
struct BuildInfoRecords {
    std::optional<AndroidNativeBridgeClass> androidVersion, hostClass;
    // The chain from the activity to this package's records.
    std::optional<AndroidNativeBridgeObject> currentActivity, applicationContext, packageManager;
    std::optional<AndroidNativeBridgeObject> installSourceInfo, packageInfo;
};

BuildInfoRecords& Records() {
    return EngineLocal<BuildInfoRecords>();
}

std::string Package() {
    return std::string(Application::Identifier());
}

const AndroidNativeBridgeClass* FindClass(std::optional<AndroidNativeBridgeClass>& kept,
                                          std::string_view name) {
    if (!kept) {
        try {
            kept.emplace(name);
        } catch (const AndroidError&) {
            return nullptr;
        }
    }
    return &*kept;
}

/// What `ask` answers of `from`, kept; none while `from` is missing or holds no object.
template <class From>
const AndroidNativeBridgeObject* Follow(std::optional<AndroidNativeBridgeObject>& kept, const From* from,
                                        auto ask) {
    if (kept) return &*kept;
    if (!from || !*from) return nullptr;
    return &kept.emplace(ask(*from));
}

std::optional<int> GetSDKInt() {
    const AndroidNativeBridgeClass* version = FindClass(Records().androidVersion, "android.os.Build$VERSION");
    if (!version) return std::nullopt;
    return version->GetStatic<int>("SDK_INT");
}

const AndroidNativeBridgeObject* GetCurrentActivity() {
    return Follow(
        Records().currentActivity, FindClass(Records().hostClass, AndroidHostClass),
        [](const AndroidNativeBridgeClass& host) { return host.GetStaticObject("currentActivity"); });
}

const AndroidNativeBridgeObject* GetApplicationContext() {
    return Follow(Records().applicationContext, GetCurrentActivity(),
                  [](const AndroidNativeBridgeObject& activity) {
                      return activity.CallObject("getApplicationContext");
                  });
}

const AndroidNativeBridgeObject* GetPackageManager() {
    return Follow(
        Records().packageManager, GetApplicationContext(),
        [](const AndroidNativeBridgeObject& context) { return context.CallObject("getPackageManager"); });
}

const AndroidNativeBridgeObject* GetInstallSourceInfo() {
    return Follow(Records().installSourceInfo, GetPackageManager(),
                  [](const AndroidNativeBridgeObject& manager) {
                      return manager.CallObject("getInstallSourceInfo", {Package()});
                  });
}

const AndroidNativeBridgeObject* GetPackageInfo() {
    return Follow(Records().packageInfo, GetPackageManager(), [](const AndroidNativeBridgeObject& manager) {
        return manager.CallObject("getPackageInfo", {Package(), 0});
    });
}

}  // namespace

int BuildInfoService::GetVersionCode() {
    int code = -1;
    Guarded([&] { code = GetVersionCodeInternal(); });
    return code;
}

int BuildInfoService::GetVersionCodeInternal() {
    const AndroidNativeBridgeObject* packageInfo = GetPackageInfo();
    return packageInfo && *packageInfo ? packageInfo->Get<int>("versionCode") : 0;
}

std::string BuildInfoService::GetVersionName() {
    std::string name = std::string(Application::Version());
    Guarded([&] {
        const AndroidNativeBridgeObject* packageInfo = GetPackageInfo();
        if (packageInfo && *packageInfo) name = packageInfo->Get<std::string>("versionName");
    });
    return name;
}

std::string BuildInfoService::GetInstallingPackageName() {
    std::string name = Undefined;
    Guarded([&] { name = GetInstallingPackageNameInternal(); });
    return name;
}

std::string BuildInfoService::GetInstallingPackageNameInternal() {
    const std::optional<int> apiLevel = GetSDKInt();
    if (!apiLevel) return Undefined;
    std::string name;
    if (*apiLevel < FirstApiLevelWithInstallSource) {
        const AndroidNativeBridgeObject* manager = GetPackageManager();
        if (manager && *manager) name = manager->Call<std::string>("getInstallerPackageName", {Package()});
    } else {
        const AndroidNativeBridgeObject* source = GetInstallSourceInfo();
        if (source && *source) name = source->Call<std::string>("getInstallingPackageName");
    }
    return name.empty() ? Undefined : name;
}

}  // namespace jigsaw::inline services
