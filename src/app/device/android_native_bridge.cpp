/*
 * Looks up Android's version class and the host's activity and context, and keeps each wrapper
 * after its first successful lookup. The getters build on one another: the context asks the
 * activity, which asks the host class.
 */
#include "app/device/android_native_bridge.hpp"

#include <fmt/format.h>

#include "engine/core/engine_local.hpp"
#include "engine/core/errors.hpp"

namespace jigsaw::inline app {
namespace {

// An empty optional means not yet obtained, which differs from a wrapper that is present but holds
// Java's null.
struct Wrappers {
    std::optional<AndroidNativeBridgeClass> _androidVersion;
    std::optional<AndroidNativeBridgeClass> _hostClass;
    std::optional<AndroidNativeBridgeObject> _currentActivity;
    std::optional<AndroidNativeBridgeObject> _applicationContext;
};

/// Made at the first call that does not fail, and kept for the run, also a wrapper that holds no object.
template <class Wrapper>
const Wrapper& Cached(std::optional<Wrapper> Wrappers::* member, auto make) {
    std::optional<Wrapper>& wrapper = EngineLocal<Wrappers>().*member;
    // The lookup runs before emplace, so one that throws leaves the optional empty and the next
    // call tries again.
    if (!wrapper) wrapper.emplace(make());
    return *wrapper;
}

}  // namespace

// Convert ends in this call without a return of its own, so it must always throw.
void android_bridge_detail::ThrowMismatch(std::string_view member) {
    throw AndroidError(fmt::format("Android's '{}' is of another type", member));
}

void android_bridge_detail::ThrowNull() {
    throw NullError("The Android bridge holds no object");
}

const AndroidNativeBridgeClass& AndroidNativeBridge::AndroidVersion::GetVersionClass() {
    return Cached(&Wrappers::_androidVersion,
                  [] { return AndroidNativeBridgeClass("android.os.Build$VERSION"); });
}

std::string AndroidNativeBridge::AndroidVersion::GetBaseOS() {
    return GetVersionClass().GetStatic<std::string>("BASE_OS");
}

std::string AndroidNativeBridge::AndroidVersion::GetSDK() {
    return GetVersionClass().GetStatic<std::string>("SDK");
}

// Java's null throws AndroidError here, as Convert has no empty value for a number, whereas
// GetBaseOS would read it as empty text.
std::optional<int> AndroidNativeBridge::AndroidVersion::GetSDKInt() {
    return GetVersionClass().GetStatic<int>("SDK_INT");
}

const AndroidNativeBridgeClass& AndroidNativeBridge::HostActivity::GetHostClass() {
    return Cached(&Wrappers::_hostClass, [] { return AndroidNativeBridgeClass(AndroidHostClass); });
}

const AndroidNativeBridgeObject& AndroidNativeBridge::HostActivity::GetCurrentActivity() {
    return Cached(&Wrappers::_currentActivity,
                  [] { return GetHostClass().GetStaticObject("currentActivity"); });
}

// If the activity was null when first asked, that null wrapper stays cached. CallObject then
// throws NullError before a context is stored, and so does each later call.
const AndroidNativeBridgeObject& AndroidNativeBridge::HostActivity::GetApplicationContext() {
    return Cached(&Wrappers::_applicationContext,
                  [] { return GetCurrentActivity().CallObject("getApplicationContext"); });
}

}  // namespace jigsaw::inline app
