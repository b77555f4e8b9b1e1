#include "platform/android_runtime.hpp"

#include <fmt/format.h>

#include <memory>

#include "engine/core/engine_local.hpp"
#include "engine/core/files.hpp"
#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"
#include "engine/host/application.hpp"
#include "engine/host/device.hpp"
#include "engine/host/settings.hpp"

namespace jigsaw::inline platform {
namespace {

using Arguments = std::span<const AndroidValue>;

constexpr int MusicStream = 3;
constexpr int LoudestVolume = 15;

// Returns a reference into the map, not a copy, which lets FindAndroidClass hand out the stored
// object itself. `kind` serves only the wording of the error.
auto& Require(auto& members, std::string_view kind, std::string_view name) {
    const auto found = members.find(name);
    if (found == members.end()) throw AndroidError(fmt::format("Android has no {} '{}'", kind, name));
    return found->second;
}

// Makes a method that ignores its arguments and returns a copy of one fixed value. Given `{}`, the
// value is the variant's first alternative, Java's null.
AndroidStandIn::Object::Method Answer(AndroidValue value) {
    return [value = std::move(value)](Arguments) { return value; };
}

/// What the package manager says of the installed build.
struct SettingsBuild {
    static constexpr std::string_view Section = "build";
    static void Describe(Fields<SettingsBuild>& fields) {
        fields("versionName", &SettingsBuild::versionName);
    }

    /// Empty for the version that the program was built as.
    std::string versionName;
};

std::string VersionName() {
    const std::string& name = Settings::Get<SettingsBuild>().versionName;
    return name.empty() ? std::string(Application::Version()) : name;
}

/// 1.2.3 is 10203. A part that is no number counts as 0.
int VersionCode() {
    // Each part moves the sum two decimal places: 1, then 1 * 100 + 2 = 102, then 102 * 100 + 3 =
    // 10203. The number of parts matters too, as 1.2 gives 102.
    int code = 0;
    for (const std::string& number : Split(VersionName(), '.'))
        code = code * 100 + TryParseInt(number).value_or(0);
    return code;
}

}  // namespace

IAndroidObject& FindAndroidClass(std::string_view name) {
    return Require(AndroidStandIn::Current().classes, "class", name);
}

AndroidValue AndroidStandIn::Object::Get(std::string_view field) {
    return Require(fields, "field", field);
}

AndroidValue AndroidStandIn::Object::Call(std::string_view method, Arguments arguments) {
    return Require(methods, "method", method)(arguments);
}

AndroidStandIn& AndroidStandIn::Current() {
    return EngineLocal<AndroidStandIn>();
}

AndroidStandIn::AndroidStandIn() {
    classes["android.os.Build$VERSION"].fields = {
        {"BASE_OS", ""}, {"SDK", std::to_string(Device::ApiLevel)}, {"SDK_INT", Device::ApiLevel}};

    // These references, and the pointers stored below, stay valid while more classes are added,
    // because a std::map does not move its elements.
    Object& activity = classes["android.app.Activity"];
    Object& context = classes["android.content.Context"];
    classes[std::string(AndroidHostClass)].fields["currentActivity"] = &activity;
    activity.methods["getApplicationContext"] = Answer(&context);
    AddFiles(context);
    AddPackage(context);
    AddAudio(context);
}

void AndroidStandIn::AddFiles(Object& context) {
    Object& folder = classes["java.io.File"];
    context.methods["getFilesDir"] = Answer(&folder);
    // Resolved on every call instead of stored through `Answer`. weakly_canonical also accepts a
    // path whose last parts do not exist yet.
    folder.methods["getCanonicalPath"] = [](Arguments) {
        return std::filesystem::weakly_canonical(DataFolder()).string();
    };
}

void AndroidStandIn::AddPackage(Object& context) {
    Object& manager = classes["android.content.pm.PackageManager"];
    Object& package = classes["android.content.pm.PackageInfo"];
    Object& source = classes["android.content.pm.InstallSourceInfo"];
    context.methods["getPackageManager"] = Answer(&manager);
    manager.methods["getPackageInfo"] = Answer(&package);
    manager.methods["getInstallSourceInfo"] = Answer(&source);
    package.fields["versionCode"] = VersionCode();
    package.fields["versionName"] = VersionName();
    // No store installed this game.
    manager.methods["getInstallerPackageName"] = Answer({});
    source.methods["getInstallingPackageName"] = Answer({});
}

void AndroidStandIn::AddAudio(Object& context) {
    Object& audio = classes["android.media.AudioManager"];
    context.fields["AUDIO_SERVICE"] = "audio";
    context.methods["getSystemService"] = [&audio](Arguments arguments) {
        // Variants compare equal only when they hold the same alternative, so an argument of
        // another type gets null, as an unknown service name does, and not an error.
        return arguments.size() == 1 && arguments[0] == AndroidValue("audio") ? &audio : AndroidValue();
    };

    // The desktop's own volume is left alone: this one is only remembered.
    const auto volume = std::make_shared<AndroidValue>(LoudestVolume);
    audio.fields["STREAM_MUSIC"] = MusicStream;
    audio.methods["getStreamMaxVolume"] = Answer(LoudestVolume);
    // The getter and the setter share one value, which lives as long as either of them. It starts
    // at 15; after setStreamVolume(3, 7, 0) the getter answers 7.
    audio.methods["getStreamVolume"] = [volume](Arguments) { return *volume; };
    audio.methods["setStreamVolume"] = [volume](Arguments arguments) {
        if (arguments.size() != 3) throw AndroidError("setStreamVolume takes a stream, an index and flags");
        *volume = arguments[1];
        return AndroidValue();
    };
}

}  // namespace jigsaw::inline platform
