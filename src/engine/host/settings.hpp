#pragma once

#include <deque>
#include <memory>
#include <string_view>

#include "engine/reflect/fields.hpp"
#include "engine/reflect/yaml.hpp"

namespace jigsaw::inline engine {

/// Hosts, keys and the stand-ins' options: assets/settings.yaml, with the `--settings` file laid over it.
/// Each section belongs to the code that reads it:
///
///     struct SettingsRemoteConfig {
///         static constexpr std::string_view Section = "remoteConfig";
///         static void Describe(Fields<SettingsRemoteConfig>& fields) {
///             fields("delaySec", &SettingsRemoteConfig::delaySec).Within(0, Settings::LongestWaitSec);
///         }
///         float delaySec = 0;
///     };
///     const SettingsRemoteConfig& settings = Settings::Get<SettingsRemoteConfig>();
class Settings {
public:
    /// The longest that a stand-in may be told to wait, for the `Within` of its field: a longer wait is a
    /// typing error, and a huge one breaks the arithmetic of time.
    static constexpr double LongestWaitSec = 3600;

    /// Valid for the whole run. Without a `Load`, as in a test that has no host, it gives the defaults.
    template <class T>
    static const T& Get() {
        return *static_cast<const T*>(Get(Registered<T>));
    }

    /// Reads every section that the program asks for anywhere, so that a mistake shows before the game
    /// starts. Throws AssetError, with one line, for an unknown section or key and for a bad value.
    static void Load(const YamlNode& overrides);
    static void Load(const YamlNode& defaults, const YamlNode& overrides);

    struct Reader {
        std::string_view section;
        std::shared_ptr<const void> (*read)(const YamlNode* node);
        const RecordCodec& (*fields)();
    };

    /// Every section that the program asks for anywhere, in no particular order. A type that reads one
    /// counts once `Get` is compiled for it.
    static const std::deque<Reader>& Sections();

private:
    static const Reader& Register(Reader reader);
    static const void* Get(const Reader& reader);

    template <class T>
    static std::shared_ptr<const void> Read(const YamlNode* node) {
        return std::make_shared<T>(node ? YamlReader().Read<T>(*node) : T{});
    }

    // Initialised before `main`, for every `T` that `Get` is compiled for.
    template <class T>
    static inline const Reader& Registered = Register({T::Section, Read<T>, FieldsOf<T>});
};

}  // namespace jigsaw::inline engine
