/*
 * Draws a text key for a notification entry, preferring keys it has not used lately, and looks up
 * the header and body under that key. Each entry's history is a list in the saved state, newest
 * first. A draw reads the state, edits a copy of the list, then puts the list into the state and
 * the state into storage.
 */
#include "services/device/notifications/provider_notification_localization.hpp"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "app/support/random_selection.hpp"
#include "engine/core/format.hpp"
#include "engine/core/pools.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/serialize.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline services {
namespace {

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::ranges::find(keys, key) != keys.end();
}

}  // namespace

void StateNotificationLocalization::SetList(const std::string& id, std::vector<std::string> list) {
    if (!_mapKeysUsed) _mapKeysUsed.emplace();
    (*_mapKeysUsed)[id] = std::move(list);
}

std::optional<std::vector<std::string>> StateNotificationLocalization::GetList(const std::string& id) const {
    if (!_mapKeysUsed) return std::nullopt;
    const auto found = _mapKeysUsed->find(id);
    if (found == _mapKeysUsed->end()) return std::nullopt;
    return found->second;
}

void StateNotificationLocalization::Clear() {
    if (_mapKeysUsed) _mapKeysUsed->clear();
}

void StateNotificationLocalization::Remove(const std::string& keyLocalization) {
    if (!_mapKeysUsed) return;
    for (auto& [id, list] : *_mapKeysUsed) {
        // The iterator is not used after the erase, which invalidates it. A list left empty stays
        // in the map, and a draw treats it like a missing one.
        if (const auto found = std::ranges::find(list, keyLocalization); found != list.end())
            list.erase(found);
    }
}

std::string StateNotificationLocalization::ToString() const {
    return RirEreruv::Pretty(_mapKeysUsed);
}

void StateNotificationLocalization::Describe(Fields<StateNotificationLocalization>& fields) {
    fields("m", &StateNotificationLocalization::_mapKeysUsed);
}

LocalizationNotification ProviderNotificationLocalization::GetLocalization(const IConfigNotification& entry) {
    // The draw relies on this check: with no keys and no history the two sizes would match, and
    // `pop_back` would run on an empty list.
    if (entry.LocalizationIds().empty()) return {};
    // One key serves both texts, so header and body belong together. The use is already saved
    // here, before either text is looked up.
    const std::string key = GenerateKeyLocalization(entry);
    return {
        .title =
            _localization.GetText(FormatText(KeyNotificationLocalization::FormatNotificationHeader, key)),
        .text = _localization.GetText(FormatText(KeyNotificationLocalization::FormatNotificationBody, key)),
        .keyLocalization = key};
}

std::string ProviderNotificationLocalization::GenerateKeyLocalization(const IConfigNotification& entry) {
    StateNotificationLocalization state = _storage.SmartState().Get();
    std::vector<std::string> used = state.GetList(entry.Id()).value_or(std::vector<std::string>{});
    const std::vector<std::string>& keys = entry.LocalizationIds();
    // With keys A, B, C and the list C, B, A, dropping the oldest leaves only A free, and the list
    // becomes A, C, B. The next draw frees B, so the random first round fixes the order of later
    // ones.
    if (used.size() == keys.size()) used.pop_back();

    const auto unused = [&] {
        std::shared_ptr<std::unordered_set<std::string>> taken = PoolHashSet<std::string>::Spawn();
        taken->insert(used.begin(), used.end());
        std::vector<std::string> candidates;
        for (const std::string& key : keys)
            if (!taken->contains(key)) candidates.push_back(key);
        PoolHashSet<std::string>::Recycle(taken);
        return candidates;
    };
    std::vector<std::string> candidates = unused();
    if (candidates.empty()) {
        // Keys were taken out of the entry, or it names one twice: the list outgrew the keys and would free
        // none. Keys that are no longer the entry's go, then the oldest pick.
        std::erase_if(used, [&](const std::string& key) { return !Contains(keys, key); });
        candidates = unused();
        if (candidates.empty()) {
            // `used` cannot be empty here, since every key was just found in it. With keys A, A
            // and the list A, A is taken off the back and drawn again.
            candidates.push_back(used.back());
            used.pop_back();
        }
    }

    const std::string key = ListExtensions::Random(candidates);
    used.insert(used.begin(), key);
    state.SetList(entry.Id(), std::move(used));
    _storage.SmartState().Set(std::move(state));
    return key;
}

}  // namespace jigsaw::inline services
