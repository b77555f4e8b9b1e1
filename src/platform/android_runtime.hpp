// The phone's own classes, reached by name, and the stand-in that answers for them on the desktop.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace jigsaw::inline platform {

class IAndroidObject;

/// The first alternative is Java's null, and the result of a method that has none.
using AndroidValue = std::variant<std::monostate, bool, int, std::string, IAndroidObject*>;

/// A missing class or member, a value of another type, or an exception on the platform's side.
struct AndroidError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An instance, or a class with its static members. The runtime owns it.
class IAndroidObject {
public:
    virtual ~IAndroidObject() = default;

    virtual AndroidValue Get(std::string_view field) = 0;
    virtual AndroidValue Call(std::string_view method, std::span<const AndroidValue> arguments) = 0;
};

/// The class whose static field "currentActivity" holds the running activity.
inline constexpr std::string_view AndroidHostClass = "org.jigsaw.game.Host";

/// By its fully qualified name.
IAndroidObject& FindAndroidClass(std::string_view name);

/// Knows the build version, the files folder, the package and the music volume. There is one instance of each
/// class, so one record holds both. A test may change any member, or make it throw.
class AndroidStandIn {
public:
    struct Object final : IAndroidObject {
        using Method = std::function<AndroidValue(std::span<const AndroidValue>)>;

        AndroidValue Get(std::string_view field) override;
        AndroidValue Call(std::string_view method, std::span<const AndroidValue> arguments) override;

        std::map<std::string, AndroidValue, std::less<>> fields;
        std::map<std::string, Method, std::less<>> methods;
    };

    static AndroidStandIn& Current();
    AndroidStandIn();

    std::map<std::string, Object, std::less<>> classes;

private:
    void AddFiles(Object& context);
    void AddPackage(Object& context);
    void AddAudio(Object& context);
};

}  // namespace jigsaw::inline platform
