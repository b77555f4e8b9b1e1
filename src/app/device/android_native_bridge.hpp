// Typed access to the phone's own classes. Nothing here catches: see `AndroidError`.
#pragma once

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/android_runtime.hpp"

namespace jigsaw::inline app {

/// Wraps an object, or Java's null, through which every read and call throws `NullError`.
/// Results are `bool`, `int` or `std::string`; a null text reads as empty.
class AndroidNativeBridgeObject {
public:
    using Arguments = std::initializer_list<AndroidValue>;

    explicit AndroidNativeBridgeObject(IAndroidObject* object) : _object(object) {}

    explicit operator bool() const { return _object != nullptr; }

    template <class T>
    T Get(std::string_view field) const {
        return Convert<T>(Native().Get(field), field);
    }

    template <class T = void>
    T Call(std::string_view method, Arguments arguments = {}) const {
        [[maybe_unused]] const AndroidValue result = Native().Call(method, arguments);
        if constexpr (!std::is_void_v<T>) return Convert<T>(result, method);
    }

    AndroidNativeBridgeObject GetObject(std::string_view field) const {
        return AndroidNativeBridgeObject(Get<IAndroidObject*>(field));
    }
    AndroidNativeBridgeObject CallObject(std::string_view method, Arguments arguments = {}) const {
        return AndroidNativeBridgeObject(Call<IAndroidObject*>(method, arguments));
    }

private:
    template <class T>
    static T Convert(const AndroidValue& value, std::string_view member) {
        if (const T* typed = std::get_if<T>(&value)) return *typed;
        if (!std::integral<T> && std::holds_alternative<std::monostate>(value)) return T{};
        ThrowMismatch(member);
    }

    [[noreturn]] static void ThrowMismatch(std::string_view member);
    IAndroidObject& Native() const;

    IAndroidObject* _object;
};

/// The same for the static members of a class.
class AndroidNativeBridgeClass {
public:
    using Arguments = AndroidNativeBridgeObject::Arguments;

    explicit AndroidNativeBridgeClass(std::string_view className) : _statics(&FindAndroidClass(className)) {}

    template <class T>
    T GetStatic(std::string_view field) const {
        return _statics.Get<T>(field);
    }

    template <class T = void>
    T CallStatic(std::string_view method, Arguments arguments = {}) const {
        return _statics.Call<T>(method, arguments);
    }

    AndroidNativeBridgeObject GetStaticObject(std::string_view field) const {
        return _statics.GetObject(field);
    }
    AndroidNativeBridgeObject CallStaticObject(std::string_view method, Arguments arguments = {}) const {
        return _statics.CallObject(method, arguments);
    }

private:
    AndroidNativeBridgeObject _statics;
};

/// Each wrapper is asked for once and then kept, also one that holds null. A failure keeps nothing.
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
        static const AndroidNativeBridgeObject& GetApplicationContext();
    };
};

}  // namespace jigsaw::inline app
