// What the collector client is tuned by: its settings asset, the configuration in force with the collector's
// addresses and limits, the service that applies the remote configuration over it, and the filter that
// decides which events reach the collector.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {
struct TextAsset;
}

namespace jigsaw::inline services::collector {

class IDataContainer;
class IInternalLogger;

/// The collector's addresses, time-outs and sizes. Its JSON names are the field names, in any case. Sizes are
/// of UTF-16 text, in bytes.
struct BiConfig {
    std::string SingleRequestUrl;
    std::string BatchRequestUrl;
    int SessionTimeout = 600;  ///< Seconds out of focus after which a session has ended.
    std::string LocationRequestUrl;
    int LocationRequestTimeout = 10;
    /// The names of the events that go out as they are.
    std::vector<std::string> EventList;
    /// Names that go out under another.
    OrderedMap<std::string, std::string> EventMap;
    int EventsStorageTotalSize = 10 * 1024 * 1024;
    int EventsBucketSize = 50 * 1024;
    int EventsCacheSize = 100 * 1024;
    int BatchSize = 50 * 1024;
    int EventsSendingCountdown = 2;
    int EventsSendingCooldown = 2;
    int EventsSendingTimeout = 10;

    /// With the built-in addresses and the standard events.
    static BiConfig GetDefault();

    static void Describe(Fields<BiConfig>& fields);
};

/// The folders of the client's files, below the data folder.
struct BiFilePaths {
    static constexpr auto ModuleRootFolderName = "BI";
    static constexpr auto EventsFolderName = "Events";
    static constexpr auto TempFolderName = "Temp";
    static constexpr auto EventsStorageBackupFolderName = "EventsBackups";
    static constexpr auto CacheBucketFolderName = "CacheBucket";

    std::filesystem::path EventsStorageFolderPath;
    std::filesystem::path BiModuleTempFolderPath;
    std::filesystem::path EventsStorageBackupFolderPath;
    std::filesystem::path CacheBucketEventStorageFolderPath;
    std::filesystem::path CacheBucketEventTempStoragePath;
    std::filesystem::path CacheBucketEventBackupStoragePath;
};

/// The settings asset "BiSettings" of the folder "BiAnalytics", and the configuration in force, which every
/// part of the client shares and sees change at once. The client keeps its own copy of the asset.
class BiSettings {
public:
    static constexpr int Version = 1;
    static constexpr auto Address = "BiAnalytics/BiSettings";

    BiConfig& Config() { return _config; }
    const BiConfig& Config() const { return _config; }
    const std::string& AppId() const { return _appId; }
    /// The configuration text applied before any stored or remote one; empty without one.
    const std::string& DefaultConfig() const;
    void SetDefaultConfig(std::shared_ptr<const TextAsset> text) { _defaultConfig = std::move(text); }

    const std::string& SingleRequestUrl() const { return _config.SingleRequestUrl; }
    const std::string& BatchRequestUrl() const { return _config.BatchRequestUrl; }
    int SessionTimeoutInSeconds() const { return _config.SessionTimeout; }
    const std::string& LocationRequestUrl() const { return _config.LocationRequestUrl; }
    int LocationRequestTimeout() const { return _config.LocationRequestTimeout; }

    /// Whether more than `SessionTimeout` whole seconds have passed since `lastTime`, a UTC time. A time
    /// ahead of now never has.
    bool IsSessionEnd(DateTime lastTime) const;
    bool IsSessionEnd(std::int64_t sessionDuration) const { return sessionDuration > _config.SessionTimeout; }

    /// Joined from the data folder at the first call, and kept from then on.
    const BiFilePaths& FilePath() const;

    static void Describe(Fields<BiSettings>& fields);

private:
    BiConfig _config;
    std::string _appId;
    std::shared_ptr<const TextAsset> _defaultConfig;
    mutable std::optional<BiFilePaths> _filePaths;
};

/// Loads the configuration at construction: the settings' own, the default text over it, then the last remote
/// text that applied, kept in the user data under "config".
class BiConfigService {
public:
    BiConfigService(BiSettings& settings, IDataContainer& dataContainer, IInternalLogger& logger);

    /// The built-in addresses of the collector's two requests.
    static std::string DefaultSingleRequestUrl();
    static std::string DefaultBatchRequestUrl();

    void LoadConfig();
    void LoadDefault();
    bool HasSavedConfig() const;

    /// Applies the text over the configuration in force and keeps it for the next start. A text that does not
    /// apply changes nothing and is not kept.
    void SetConfig(std::string_view text);

    /// Where a text comes from. One from the remote side that does not apply, or that names an address
    /// that is refused, costs a line in the game's log, and so does a kept one that no longer reads.
    enum class Source { Default, Kept, Remote };

    /// Applies a copy and adopts it only when the whole text reads. The event list and map of the result are
    /// those of the text alone; other members that the text leaves out keep their values.
    bool TryParseIntoExistingConfig(std::string_view text, Source source = Source::Default);

private:
    /// A missing address, or one that is neither http nor https, gets the built-in one back: the collector's
    /// of the setting `collector.address`, and the country look-up's of `geoLookup.address`. Answers how
    /// many of those that differ from `before` did.
    int ValidateConfigValues(BiConfig& config, const BiConfig& before) const;

    BiSettings& _settings;
    IDataContainer& _dataContainer;
    IInternalLogger& _logger;
};

/// The allow-list of event names, and the names that go out under another. It looks at the configuration's
/// own list and map, so a text applied in place is seen at once; `Update` takes them anew.
class EventsFilter {
public:
    /// The settings and the logger must outlive the filter.
    EventsFilter(const BiSettings& settings, IInternalLogger& logger) : _settings(settings), _logger(logger) {
        Update();
    }

    void Update();

    /// A listed name passes as it is; a mapped one passes under its new name. Names are compared exactly.
    bool IsNeedSendEvent(std::string_view eventName, std::string& correctedEventName) const;

private:
    const BiSettings& _settings;
    IInternalLogger& _logger;
    const std::vector<std::string>* _eventList = nullptr;
    const OrderedMap<std::string, std::string>* _eventMap = nullptr;
};

struct ByteExtensions {
    /// The size of the text in UTF-16, in bytes.
    static std::int64_t GetSizeInBytes(std::string_view text);
};

struct GenericComparisons {
    /// Both ends included.
    template <class T>
    static constexpr bool IsWithin(const T& value, const T& minimum, const T& maximum) {
        return !(value < minimum) && !(maximum < value);
    }
};

}  // namespace jigsaw::inline services::collector
