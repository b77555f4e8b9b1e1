#include "collections/keys_cache.hpp"

#include <algorithm>

#include "engine/core/format.hpp"

namespace jigsaw::inline collections {

KeysCacheBase::KeysCacheBase() : KeysCache(std::identity()) {}

KeysCacheBuilder::KeysCacheBuilder(std::string keyStorage, BuildKey buildKey)
    : KeysCache([=](const std::string& request) { return buildKey ? buildKey(request, keyStorage) : ""; }) {}

KeysCacheConcatenated::KeysCacheConcatenated(std::string keyStorage)
    : KeysCache([=](const std::string& request) { return keyStorage + request; }) {}

KeysCacheSymbolReplaced::KeysCacheSymbolReplaced(char oldChar, char newChar)
    : KeysCache([=](std::string request) {
          std::ranges::replace(request, oldChar, newChar);
          return request;
      }) {}

KeysCacheTemplate::KeysCacheTemplate(std::string keyStorage)
    : KeysCache([=](const std::string& request) {
          return keyStorage.empty() ? request : FormatText(keyStorage, request);
      }) {}

}  // namespace jigsaw::inline collections
