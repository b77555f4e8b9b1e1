// Typed access to the phone's own classes. Nothing here catches: see `AndroidError`.
#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/android_runtime.hpp"

namespace jigsaw::inline app {

class AndroidNativeBridgeObject;

namespace android_bridge_detail {
[[noreturn]] void ThrowMismatch(std::string_view member);
[[noreturn]] void ThrowNull();
}  // namespace android_bridge_detail

/// What both wrappers share: reads and calls on the wrapped `_nativeObject`, which is an object or a class.
/// Through Java's null every read and call throws `NullError`. Results are `bool`, `int` or `std::string`;
/// a null text reads as empty.
template <class T>
class AndroidNativeBridgeGeneric {
public:
    using Arguments = std::initializer_list<AndroidValue>;

    explicit AndroidNativeBridgeGeneric(T object) : _nativeObject(object) {}

    explicit operator bool() const { return _nativeObject != nullptr; }

    template <class R>
    R Get(std::string_view field) const {
        return Convert<R>(Native().Get(field), field);
    }
    /// The same read, of a field of a class.
    template <class R>
    R GetStatic(std::string_view field) const {
        return Get<R>(field);
    }

    template <class R = void>
    R Call(std::string_view methodName, Arguments args = {}) const {
        [[maybe_unused]] const AndroidValue result = Native().Call(methodName, args);
        if constexpr (!std::is_void_v<R>) return Convert<R>(result, methodName);
    }
    /// The same call, of a method of a class.
    template <class R = void>
    R CallStatic(std::string_view method, Arguments arguments = {}) const {
        return Call<R>(method, arguments);
    }

    /// These answer a wrapper also for Java's null.
    AndroidNativeBridgeObject GetObject(std::string_view field) const;
    AndroidNativeBridgeObject GetStaticObject(std::string_view field) const;
    AndroidNativeBridgeObject CallObject(std::string_view method, Arguments arguments = {}) const;
    AndroidNativeBridgeObject CallStaticObject(std::string_view method, Arguments arguments = {}) const;

protected:
    T _nativeObject;

private:
    template <class R>
    static R Convert(const AndroidValue& value, std::string_view member) {
        if (const R* typed = std::get_if<R>(&value)) return *typed;
        if (!std::integral<R> && std::holds_alternative<std::monostate>(value)) return R{};
        android_bridge_detail::ThrowMismatch(member);
    }

    IAndroidObject& Native() const {
        if (!_nativeObject) android_bridge_detail::ThrowNull();
        return *_nativeObject;
    }
};

/// An object that a call answered or a static field held.
class AndroidNativeBridgeObject final : public AndroidNativeBridgeGeneric<IAndroidObject*> {
public:
    explicit AndroidNativeBridgeObject(IAndroidObject* object) : AndroidNativeBridgeGeneric(object) {}
};

/// A class, for its static members. Throws `AndroidError` for a class that the system does not have.
class AndroidNativeBridgeClass final : public AndroidNativeBridgeGeneric<IAndroidObject*> {
public:
    explicit AndroidNativeBridgeClass(std::string_view className)
        : AndroidNativeBridgeGeneric(&FindAndroidClass(className)) {}
};

template <class T>
AndroidNativeBridgeObject AndroidNativeBridgeGeneric<T>::GetObject(std::string_view field) const {
    return AndroidNativeBridgeObject(Get<IAndroidObject*>(field));
}

template <class T>
AndroidNativeBridgeObject AndroidNativeBridgeGeneric<T>::GetStaticObject(std::string_view field) const {
    return GetObject(field);
}

template <class T>
AndroidNativeBridgeObject AndroidNativeBridgeGeneric<T>::CallObject(std::string_view method,
                                                                    Arguments arguments) const {
    return AndroidNativeBridgeObject(Call<IAndroidObject*>(method, arguments));
}

template <class T>
AndroidNativeBridgeObject AndroidNativeBridgeGeneric<T>::CallStaticObject(std::string_view method,
                                                                          Arguments arguments) const {
    return CallObject(method, arguments);
}

/// Each wrapper is kept for the run once made, also one that holds null: a call through it then throws
/// `NullError`, and the platform is not asked again. A failure leaves nothing kept, and is asked again next
/// time.
struct AndroidNativeBridge {
    struct AndroidVersion {
        static const AndroidNativeBridgeClass& GetVersionClass();
        static std::string GetBaseOS();
        static std::string GetSDK();
        static std::optional<int> GetSDKInt();
    };

    struct HostActivity {
        static const AndroidNativeBridgeClass& GetHostClass();
        static const AndroidNativeBridgeObject& GetCurrentActivity();
        /// Throws `NullError` while there is no activity.
        static const AndroidNativeBridgeObject& GetApplicationContext();
    };
};

}  // namespace jigsaw::inline app
