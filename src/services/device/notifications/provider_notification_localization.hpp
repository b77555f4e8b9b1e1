#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/audio_localization/localization/service_localization.hpp"
#include "services/device/notifications/config_notifications.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline services {

/// All empty for an entry without keys.
struct LocalizationNotification {
    std::string title;
    std::string text;
    std::optional<std::string> keyLocalization;
};

struct KeyNotificationLocalization {
    static constexpr auto FormatNotificationHeader = "Notifications.{0}.Header";
    static constexpr auto FormatNotificationBody = "Notifications.{0}.Body";
};

class IProviderNotificationLocalization {
public:
    virtual ~IProviderNotificationLocalization() = default;

    /// Draws one of the entry's texts, in the current language. All are used before any comes again, and from
    /// then on they keep that order. Every call counts as a use.
    virtual LocalizationNotification GetLocalization(const IConfigNotification& entry) = 0;
};

/// The text keys that each entry has used, by the entry's id, the newest first.
struct StateNotificationLocalization {
    /// None until the first draw.
    std::optional<OrderedMap<std::string, std::vector<std::string>>> _mapKeysUsed;

    void SetList(const std::string& id, std::vector<std::string> list);
    /// None when nothing is kept for the entry.
    std::optional<std::vector<std::string>> GetList(const std::string& id) const;
    void Clear();
    /// Takes the key out of every entry's list, where it is first.
    void Remove(const std::string& keyLocalization);
    /// Indented JSON, for the log.
    std::string ToString() const;

    static void Describe(Fields<StateNotificationLocalization>& fields);
};

class ProviderNotificationLocalization final : public IProviderNotificationLocalization {
public:
    ProviderNotificationLocalization(IStorage<StateNotificationLocalization>& storage,
                                     IServiceLocalization& localization)
        : _storage(storage), _localization(localization) {}

    LocalizationNotification GetLocalization(const IConfigNotification& entry) override;

private:
    std::string GenerateKeyLocalization(const IConfigNotification& entry);

    IStorage<StateNotificationLocalization>& _storage;
    IServiceLocalization& _localization;
};

}  // namespace jigsaw::inline services
