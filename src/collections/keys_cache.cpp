/*
 * Answers each request from the cache and, on a miss, stores what the subclass's `BuildKey`
 * returns.
 */
#include "collections/keys_cache.hpp"

#include <algorithm>

#include "engine/core/format.hpp"

namespace jigsaw::inline collections {

const std::string& KeysCacheBase::GetKey(const std::string& key) {
    const auto known = _keysCache.find(key);
    // `BuildKey` runs before `emplace`, so a throw caches nothing. The reference outlives later
    // inserts, as a rehash doesn't move the map's elements.
    return (known != _keysCache.end() ? known : _keysCache.emplace(key, BuildKey(key)).first)->second;
}

std::string KeysCacheBuilder::BuildKey(const std::string& keyRequest) const {
    return _buildKey ? _buildKey(keyRequest, _keyStorage) : std::string();
}

std::string KeysCacheSymbolReplaced::BuildKey(const std::string& keyRequest) const {
    std::string key = keyRequest;
    std::ranges::replace(key, _oldChar, _newChar);
    return key;
}

std::string KeysCacheTemplate::BuildKey(const std::string& keyRequest) const {
    // With "ui/{0}", the request "play" gives "ui/play".
    return _keyStorage.empty() ? keyRequest : FormatText(_keyStorage, keyRequest);
}

}  // namespace jigsaw::inline collections
