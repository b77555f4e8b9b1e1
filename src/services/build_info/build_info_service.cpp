/*
 * Asks Android, through its Java objects, for the installed package's version and for the store
 * that installed it. Each question walks a chain from the host class through the activity, the
 * context and the package manager to the package's records, and each link is kept once found.
 * Missing links travel down the chain as null pointers, while exceptions rise to a `Guarded` call
 * near the public methods, which leaves a preset fallback in place.
 */
#include "services/build_info/build_info_service.hpp"

#include <optional>

#include "app/device/android_native_bridge.hpp"
#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/host/application.hpp"

namespace jigsaw::inline services {
namespace {

// `getInstallSourceInfo` exists from this API level on; older systems have to be asked through
// `getInstallerPackageName`.
constexpr int FirstApiLevelWithInstallSource = 30;

/// This reader's own bridge, apart from the application's, whose accessors throw where these answer none: its
/// look-ups of the system's objects, each kept for the run once found, also an object that the system
/// answered as null. A missing link of the chain (a class that the system lacks, no activity,
/// context or package manager) is no failure: it answers none, and is looked for again next time.
struct AndroidNativeBridge {
    std::optional<AndroidNativeBridgeClass> _androidVersion, _hostClass;
    // The chain from the activity to this package's records.
    std::optional<AndroidNativeBridgeObject> _currentActivity, _applicationContext, _packageManager;
    std::optional<AndroidNativeBridgeObject> _installSourceInfo, _packageInfo;

    struct AndroidVersion;
    struct HostActivity;
    struct PackageManager;
};

AndroidNativeBridge& Bridge() {
    return EngineLocal<AndroidNativeBridge>();
}

std::string Package() {
    return std::string(Application::Identifier());
}

// A constructor that throws leaves `kept` empty, so the next call tries again. The pointer leads
// into `kept` itself and stays good as long as that is not reassigned.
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
    // A kept object may hold a Java null, so a non-null pointer is not enough: callers test both
    // the pointer and the object, as the next line does with `from`.
    if (kept) return &*kept;
    if (!from || !*from) return nullptr;
    // `ask` runs before `emplace`, so if it throws, nothing is kept and the next call asks again.
    return &kept.emplace(ask(*from));
}

struct AndroidNativeBridge::AndroidVersion {
    static const AndroidNativeBridgeClass* GetVersionClass() {
        return FindClass(Bridge()._androidVersion, "android.os.Build$VERSION");
    }

    // None means that the version class was not found. An exception from the field read is not
    // caught here and reaches the caller's `Guarded`.
    static std::optional<int> GetSDKInt() {
        const AndroidNativeBridgeClass* version = GetVersionClass();
        if (!version) return std::nullopt;
        return version->GetStatic<int>("SDK_INT");
    }
};

struct AndroidNativeBridge::HostActivity {
    static const AndroidNativeBridgeClass* GetHostClass() {
        return FindClass(Bridge()._hostClass, AndroidHostClass);
    }

    static const AndroidNativeBridgeObject* GetCurrentActivity() {
        return Follow(Bridge()._currentActivity, GetHostClass(), [](const AndroidNativeBridgeClass& host) {
            return host.GetStaticObject("currentActivity");
        });
    }

    static const AndroidNativeBridgeObject* GetApplicationContext() {
        // The argument is evaluated before `Follow` looks at what is kept, so each call walks back
        // to the host class; links already found answer at once.
        return Follow(Bridge()._applicationContext, GetCurrentActivity(),
                      [](const AndroidNativeBridgeObject& activity) {
                          return activity.CallObject("getApplicationContext");
                      });
    }
};

struct AndroidNativeBridge::PackageManager {
    static const AndroidNativeBridgeObject* GetPackageManager() {
        return Follow(
            Bridge()._packageManager, HostActivity::GetApplicationContext(),
            [](const AndroidNativeBridgeObject& context) { return context.CallObject("getPackageManager"); });
    }

    static const AndroidNativeBridgeObject* GetInstallSourceInfo() {
        return Follow(Bridge()._installSourceInfo, GetPackageManager(),
                      [](const AndroidNativeBridgeObject& manager) {
                          return manager.CallObject("getInstallSourceInfo", {Package()});
                      });
    }

    static const AndroidNativeBridgeObject* GetPackageInfo() {
        return Follow(Bridge()._packageInfo, GetPackageManager(),
                      [](const AndroidNativeBridgeObject& manager) {
                          // Flags of 0 ask for the basic record, which already carries the version
                          // code and name.
                          return manager.CallObject("getPackageInfo", {Package(), 0});
                      });
    }

    static int GetVersionCode() {
        // The start value survives when the call throws before the assignment. So -1 tells a
        // failure from the 0 that the inner method gives for a missing record.
        int code = -1;
        Guarded([&] { code = GetVersionCodeInternal(); });
        return code;
    }

    static std::string GetInstallingPackageName() {
        std::string name = BuildInfoService::Undefined;
        Guarded([&] { name = GetInstallingPackageNameInternal(); });
        return name;
    }

private:
    /// These throw what the system throws; the two above log it.
    static int GetVersionCodeInternal() {
        const AndroidNativeBridgeObject* packageInfo = GetPackageInfo();
        return packageInfo && *packageInfo ? packageInfo->Get<int>("versionCode") : 0;
    }

    static std::string GetInstallingPackageNameInternal() {
        const std::optional<int> apiLevel = AndroidVersion::GetSDKInt();
        if (!apiLevel) return BuildInfoService::Undefined;
        std::string name;
        // Level 29 asks the package manager directly; level 30 goes through the install source
        // record. If the object needed is missing, `name` stays empty.
        if (*apiLevel < FirstApiLevelWithInstallSource) {
            const AndroidNativeBridgeObject* manager = GetPackageManager();
            if (manager && *manager)
                name = manager->Call<std::string>("getInstallerPackageName", {Package()});
        } else {
            const AndroidNativeBridgeObject* source = GetInstallSourceInfo();
            if (source && *source) name = source->Call<std::string>("getInstallingPackageName");
        }
        // An empty name, whether answered or left over from a missing object, becomes `Undefined`,
        // so callers have one value to test for.
        return name.empty() ? BuildInfoService::Undefined : name;
    }
};

}  // namespace

int BuildInfoService::GetVersionCode() {
    return AndroidNativeBridge::PackageManager::GetVersionCode();
}

std::string BuildInfoService::GetVersionName() {
    // The program's own version is set first and overwritten once the system's name has been read
    // in full. A missing record or an exception therefore leaves it standing.
    std::string name = std::string(Application::Version());
    Guarded([&] {
        const AndroidNativeBridgeObject* packageInfo = AndroidNativeBridge::PackageManager::GetPackageInfo();
        if (packageInfo && *packageInfo) name = packageInfo->Get<std::string>("versionName");
    });
    return name;
}

std::string BuildInfoService::GetInstallingPackageName() {
    return AndroidNativeBridge::PackageManager::GetInstallingPackageName();
}

}  // namespace jigsaw::inline services
