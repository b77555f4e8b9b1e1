#include "services/device/notifications/provider_notification_localization.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "app/support/random_selection.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline services {
namespace {

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::ranges::find(keys, key) != keys.end();
}

}  // namespace

void StateNotificationLocalization::Describe(Fields<StateNotificationLocalization>& fields) {
    fields("m", &StateNotificationLocalization::mapKeysUsed);
}

LocalizationNotification ProviderNotificationLocalization::GetLocalization(const ConfigNotification& entry) {
    if (entry.LocalizationIds.empty()) return {};
    const std::string key = GenerateKeyLocalization(entry);
    return {.title = _localization.GetText(fmt::format("Notifications.{}.Header", key)),
            .text = _localization.GetText(fmt::format("Notifications.{}.Body", key)),
            .keyLocalization = key};
}

std::string ProviderNotificationLocalization::GenerateKeyLocalization(const ConfigNotification& entry) {
    StateNotificationLocalization state = _state.Get();
    std::vector<std::string>& used = state.mapKeysUsed[entry.Id];
    std::erase_if(used, [&](const std::string& key) { return !Contains(entry.LocalizationIds, key); });

    std::vector<std::string> candidates = entry.LocalizationIds;
    std::erase_if(candidates, [&](const std::string& key) { return Contains(used, key); });
    if (candidates.empty()) {
        candidates.push_back(used.back());
        used.pop_back();
    }

    const std::string key = RandomElement(candidates);
    used.insert(used.begin(), key);
    _state.Set(std::move(state));
    return key;
}

}  // namespace jigsaw::inline services
