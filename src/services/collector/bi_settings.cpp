/*
 * Builds the configuration in layers and decides which event names may go out. A text is parsed
 * over a copy of the configuration in force, its addresses are checked, and only then does the
 * copy replace the shared one. At construction the default text is applied first and the saved one
 * after it, so the saved one wins; a remote text that applies later is saved in turn. The filter
 * points into that same shared configuration, which is why it is assigned in place and not
 * exchanged for another object.
 */
#include "services/collector/bi_settings.hpp"

#include <fmt/format.h>

#include <exception>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/serialize.hpp"
#include "platform/analytics/event_collector.hpp"
#include "platform/geo_lookup.hpp"
#include "services/collector/data_container.hpp"
#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline services::collector {
namespace {

// One key serves reading, writing and deleting the saved text, so changing it would orphan what
// earlier runs stored.
constexpr auto KeyConfig = "config";
constexpr std::string_view SingleRequestPath = "/event";
constexpr std::string_view BatchRequestPath = "/events/";

// Only the scheme is compared, in lower case because schemes ignore case, so one written in
// capitals passes. An empty address does not.
bool IsWebAddress(std::string_view url) {
    const std::string lower = ToLower(url);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace

// Sets the addresses and the list; the numbers keep the initial values of their fields.
BiConfig BiConfig::GetDefault() {
    BiConfig config;
    config.SingleRequestUrl = BiConfigService::DefaultSingleRequestUrl();
    config.BatchRequestUrl = BiConfigService::DefaultBatchRequestUrl();
    config.LocationRequestUrl = GeoLookupUrl();
    // "ad_freezed" and "screen_changed" are not in this list, so under it IsNeedSendEvent turns
    // them away until a text lists or maps them.
    config.EventList = {"ad_available",          "ad_loaded",   "ad_started",  "ad_finished",
                        "first_launch",          "new_session", "end_session", "currency_income",
                        "currency_outcome",      "shop_opened", "iap_started", "iap_purchase_failed",
                        "iap_purchase_completed"};
    return config;
}

void BiConfig::Describe(Fields<BiConfig>& fields) {
    // Out of these, a pause would ask a failing address again at once, or the events kept on disk while
    // offline would grow without end.
    constexpr int Day = 24 * 60 * 60;
    // Times are in seconds and sizes in bytes. The shifts count mebibytes: 100 << 20 is 104857600
    // and 10 << 20 is 10485760.
    constexpr int Hour = 60 * 60;
    constexpr int LongestRequest = 5 * 60;
    constexpr int MostStoredBytes = 100 << 20;
    constexpr int MostBatchBytes = 10 << 20;
    fields("SingleRequestUrl", &BiConfig::SingleRequestUrl);
    fields("BatchRequestUrl", &BiConfig::BatchRequestUrl);
    // The one range that starts at zero. With 0, a session has ended once a full second has
    // passed.
    fields("SessionTimeout", &BiConfig::SessionTimeout).Within(0, Day);
    fields("LocationRequestUrl", &BiConfig::LocationRequestUrl);
    fields("LocationRequestTimeout", &BiConfig::LocationRequestTimeout).Within(1, LongestRequest);
    fields("EventList", &BiConfig::EventList);
    fields("EventMap", &BiConfig::EventMap);
    fields("EventsStorageTotalSize", &BiConfig::EventsStorageTotalSize).Within(1, MostStoredBytes);
    fields("EventsBucketSize", &BiConfig::EventsBucketSize).Within(1, MostBatchBytes);
    fields("EventsCacheSize", &BiConfig::EventsCacheSize).Within(1, MostBatchBytes);
    fields("BatchSize", &BiConfig::BatchSize).Within(1, MostBatchBytes);
    fields("EventsSendingCountdown", &BiConfig::EventsSendingCountdown).Within(1, Hour);
    fields("EventsSendingCooldown", &BiConfig::EventsSendingCooldown).Within(1, Hour);
    fields("EventsSendingTimeout", &BiConfig::EventsSendingTimeout).Within(1, LongestRequest);
}

// Returns a reference, so the case without an asset needs an empty string that outlives the call.
const std::string& BiSettings::DefaultConfig() const {
    static const std::string none;
    return _defaultConfig ? _defaultConfig->text : none;
}

bool BiSettings::IsSessionEnd(DateTime lastTime) const {
    // Division drops the fraction, so with a time-out of 600 a gap of 600.9 seconds counts as 600
    // and the session goes on; it ends from 601.
    const std::int64_t seconds = (DateTime::UtcNow() - lastTime).Ticks() / TimeSpan::TicksPerSecond;
    return seconds > _config.SessionTimeout;
}

const BiFilePaths& BiSettings::FilePath() const {
    // The paths are built once and never replaced, so references handed out stay valid as long as
    // the settings live. A data folder that changes after the first call is not noticed.
    if (_filePaths) return *_filePaths;
    const std::filesystem::path root = DataFolder() / BiFilePaths::ModuleRootFolderName;
    const std::filesystem::path cache = root / BiFilePaths::CacheBucketFolderName;
    return _filePaths.emplace(BiFilePaths{
        .EventsStorageFolderPath = root / BiFilePaths::EventsFolderName,
        .BiModuleTempFolderPath = root / BiFilePaths::TempFolderName,
        .EventsStorageBackupFolderPath = root / BiFilePaths::EventsStorageBackupFolderName,
        .CacheBucketEventStorageFolderPath = cache / BiFilePaths::EventsFolderName,
        .CacheBucketEventTempStoragePath = cache / BiFilePaths::TempFolderName,
        .CacheBucketEventBackupStoragePath = cache / BiFilePaths::EventsStorageBackupFolderName,
    });
}

// The cached file paths are left out, since they are derived from the data folder and not part of
// the asset.
void BiSettings::Describe(Fields<BiSettings>& fields) {
    fields("config", &BiSettings::_config);
    fields("appId", &BiSettings::_appId);
    fields("defaultConfig", &BiSettings::_defaultConfig);
}

JIGSAW_TYPE(BiSettings);

// Loading runs inside the constructor and already uses all three references, so the settings, the
// container and the logger must be ready before this object is made.
BiConfigService::BiConfigService(BiSettings& settings, IDataContainer& dataContainer, IInternalLogger& logger)
    : _settings(settings), _dataContainer(dataContainer), _logger(logger) {
    LoadConfig();
}

std::string BiConfigService::DefaultSingleRequestUrl() {
    return EventCollectorUrl(SingleRequestPath);
}

std::string BiConfigService::DefaultBatchRequestUrl() {
    return EventCollectorUrl(BatchRequestPath);
}

// Nothing is reset first: both texts are laid over whatever the settings hold now. The order
// matters, because the text applied last wins.
void BiConfigService::LoadConfig() {
    LoadDefault();
    if (!HasSavedConfig()) return;
    if (TryParseIntoExistingConfig(_dataContainer.GetString(KeyConfig, ""), Source::Kept)) {
        _logger.Log(LogTag::System, "Load cached config");
    } else {
        // A saved text that no longer applies is dropped, so that it is not tried again; what
        // LoadDefault set stays in force.
        _dataContainer.Delete(KeyConfig);
    }
}

void BiConfigService::LoadDefault() {
    if (TryParseIntoExistingConfig(_settings.DefaultConfig()))
        _logger.Log(LogTag::System, "Load default config");
}

bool BiConfigService::HasSavedConfig() const {
    return _dataContainer.Has(KeyConfig);
}

// An empty text is ignored without a log line. The raw text is saved and not the resulting
// configuration, so the next start lays it over the defaults of that time and checks its addresses
// again.
void BiConfigService::SetConfig(std::string_view text) {
    if (text.empty() || !TryParseIntoExistingConfig(text, Source::Remote)) return;
    _logger.Log(LogTag::System, "Config apply");
    _dataContainer.SetString(KeyConfig, std::string(text));
    _dataContainer.Save();
}

bool BiConfigService::TryParseIntoExistingConfig(std::string_view text, Source source) {
    // Said by the kind of fault alone: the text, its addresses too, may be anyone's.
    const std::string_view from =
        source == Source::Remote ? "from the remote side" : "kept from a run before";
    try {
        // Work is done on a copy so that a text failing halfway leaves the shared configuration
        // untouched. The list and map are emptied so that old names do not linger: a text that
        // holds only a SessionTimeout of 300 changes that number, keeps the other numbers, and
        // leaves no event names allowed.
        BiConfig config = _settings.Config();
        config.EventList.clear();
        config.EventMap.clear();
        FillFromJson(Json::Parse(text), config);
        // A text that applied once is kept with the addresses that it named, and read again at each start.
        if (const int refused = ValidateConfigValues(config, _settings.Config());
            refused > 0 && source == Source::Remote)
            Log::Error(fmt::format(
                "The collector's configuration {} names {} address{} that it may not use, "
                "and the built-in one{} serve{}",
                from, refused, refused == 1 ? "" : "es", refused == 1 ? "" : "s", refused == 1 ? "s" : ""));
        // Assigned into the existing object, so the pointers that EventsFilter holds to its list
        // and map remain valid.
        _settings.Config() = std::move(config);
        return true;
    } catch (const std::exception& error) {
        // A default text that fails is reported to the internal logger alone.
        if (source != Source::Default)
            Log::Error(fmt::format("The collector's configuration {} is refused: {}", from, error.what()));
        _logger.LogException(std::current_exception());
        // Failure is told by the return value and not by an exception; the callers use it to
        // decide whether to log, save or delete.
        return false;
    } catch (...) {
        _logger.LogException(std::current_exception());
        return false;
    }
}

// Changes the given configuration: each unusable address is replaced, whether or not it is
// counted. If the text turns a good address into one with an ftp scheme, the built-in one is put
// in and 1 is added; if the unusable address was there before and the text left it alone, it is
// replaced and nothing is added.
int BiConfigService::ValidateConfigValues(BiConfig& config, const BiConfig& before) const {
    int refused = 0;
    // Only an address that the text changed counts: the one before it may be of another collector than the
    // settings now name, and the built-in look-up may be of a scheme of its own.
    const auto restore = [&refused](std::string& address, const std::string& was, bool usable,
                                    std::string builtIn) {
        if (usable) return;
        // Compared before the next line moves the built-in address away.
        if (address != was && address != builtIn) ++refused;
        address = std::move(builtIn);
    };
    restore(config.SingleRequestUrl, before.SingleRequestUrl, IsEventCollectorUrl(config.SingleRequestUrl),
            DefaultSingleRequestUrl());
    restore(config.BatchRequestUrl, before.BatchRequestUrl, IsEventCollectorUrl(config.BatchRequestUrl),
            DefaultBatchRequestUrl());
    restore(config.LocationRequestUrl, before.LocationRequestUrl, IsWebAddress(config.LocationRequestUrl),
            GeoLookupUrl());
    return refused;
}

// Takes addresses inside the settings' configuration and copies nothing, so the filter follows
// later changes without another call.
void EventsFilter::Update() {
    _eventList = &_settings.Config().EventList;
    _eventMap = &_settings.Config().EventMap;
}

bool EventsFilter::IsNeedSendEvent(std::string_view eventName, std::string& correctedEventName) const {
    // Set before any check, so the caller gets the original name back even when the event is
    // rejected.
    correctedEventName = eventName;
    // The list is asked first, so a name that is both listed and mapped goes out unchanged. A
    // mapped name passes without its new name having to be listed.
    if (std::ranges::find(*_eventList, eventName) != _eventList->end()) return true;
    if (const auto mapped = _eventMap->find(eventName); mapped != _eventMap->end()) {
        correctedEventName = mapped->second;
        return true;
    }
    _logger.Log(LogTag::System, "Event " + std::string(eventName) + " was rejected by filters");
    return false;
}

// Counts from the UTF-8 bytes without converting the text. Continuation bytes, whose top bits are
// 10, add nothing. A text of "a", a two-byte letter and a four-byte emoji has 1 + 1 + 2 = 4 units,
// so 8 bytes; an empty text gives 0.
std::int64_t ByteExtensions::GetSizeInBytes(std::string_view text) {
    std::int64_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Each code point is one unit, and one beyond the basic plane (a four-byte lead) is two.
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return 2 * units;
}

}  // namespace jigsaw::inline services::collector
