// Builders of text keys that build each key once. A key stays valid as long as its cache.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace jigsaw::inline collections {

template <class T>
class KeysCache {
public:
    explicit KeysCache(std::function<std::string(const T&)> builder) : _builder(std::move(builder)) {}

    const std::string& GetKey(const T& value) {
        const auto known = _keysCache.find(value);
        return (known != _keysCache.end() ? known : _keysCache.emplace(value, _builder(value)).first)->second;
    }

private:
    std::function<std::string(const T&)> _builder;
    std::unordered_map<T, std::string> _keysCache;
};

/// From the key that a caller asks for to the key in a storage.
using IKeysCache = KeysCache<std::string>;

/// Leaves the request as it is.
struct KeysCacheBase : IKeysCache {
    KeysCacheBase();
};

/// `buildKey(request, keyStorage)`; the empty text without a function.
struct KeysCacheBuilder : IKeysCache {
    using BuildKey = std::function<std::string(const std::string& request, const std::string& keyStorage)>;
    KeysCacheBuilder(std::string keyStorage, BuildKey buildKey);
};

/// `keyStorage`, then the request.
struct KeysCacheConcatenated : IKeysCache {
    explicit KeysCacheConcatenated(std::string keyStorage);
};

struct KeysCacheSymbolReplaced : IKeysCache {
    KeysCacheSymbolReplaced(char oldChar, char newChar);
};

/// `keyStorage` with the request for "{0}"; the request alone when it is empty.
struct KeysCacheTemplate : IKeysCache {
    explicit KeysCacheTemplate(std::string keyStorage);
};

}  // namespace jigsaw::inline collections
