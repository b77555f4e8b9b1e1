// Builders of text keys that build each key once. A key stays valid as long as its cache.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace jigsaw::inline collections {

/// Builds the key of each value once, by the value's own equality: two values that build the same text are
/// two entries. A builder that throws leaves nothing behind.
template <class T>
class KeysCache {
public:
    explicit KeysCache(std::function<std::string(const T&)> builder) : _builder(std::move(builder)) {}

    const std::string& GetKey(const T& key) {
        const auto known = _keysCache.find(key);
        return (known != _keysCache.end() ? known : _keysCache.emplace(key, BuildKey(key)).first)->second;
    }

private:
    std::string BuildKey(const T& key) const { return _builder(key); }

    std::function<std::string(const T&)> _builder;
    std::unordered_map<T, std::string> _keysCache;
};

/// From the key that a caller asks for to the key in a storage.
class IKeysCache {
public:
    virtual ~IKeysCache() = default;
    virtual const std::string& GetKey(const std::string& key) = 0;
};

/// Builds the key for each request once, through `BuildKey`; this one leaves the request as it is.
class KeysCacheBase : public IKeysCache {
public:
    const std::string& GetKey(const std::string& key) final;

protected:
    virtual std::string BuildKey(const std::string& keyRequest) const { return keyRequest; }

private:
    std::unordered_map<std::string, std::string> _keysCache;
};

/// `buildKey(request, keyStorage)`; the empty text without a function.
class KeysCacheBuilder final : public KeysCacheBase {
public:
    using BuildKeyFunction =
        std::function<std::string(const std::string& keyRequest, const std::string& keyStorage)>;

    KeysCacheBuilder(std::string keyStorage, BuildKeyFunction buildKey)
        : _keyStorage(std::move(keyStorage)), _buildKey(std::move(buildKey)) {}

protected:
    std::string BuildKey(const std::string& keyRequest) const override;

private:
    std::string _keyStorage;
    BuildKeyFunction _buildKey;
};

/// `keyStorage`, then the request.
class KeysCacheConcatenated final : public KeysCacheBase {
public:
    explicit KeysCacheConcatenated(std::string keyStorage) : _keyStorage(std::move(keyStorage)) {}

protected:
    std::string BuildKey(const std::string& keyRequest) const override { return _keyStorage + keyRequest; }

private:
    std::string _keyStorage;
};

/// The request with every `oldChar` made a `newChar`.
class KeysCacheSymbolReplaced final : public KeysCacheBase {
public:
    KeysCacheSymbolReplaced(char oldChar, char newChar) : _oldChar(oldChar), _newChar(newChar) {}

protected:
    std::string BuildKey(const std::string& keyRequest) const override;

private:
    char _oldChar;
    char _newChar;
};

/// `keyStorage` with the request for "{0}"; the request alone when it is empty. A template that names
/// another argument, or whose braces do not pair, throws std::invalid_argument for every request.
class KeysCacheTemplate final : public KeysCacheBase {
public:
    explicit KeysCacheTemplate(std::string keyStorage) : _keyStorage(std::move(keyStorage)) {}

protected:
    std::string BuildKey(const std::string& keyRequest) const override;

private:
    std::string _keyStorage;
};

}  // namespace jigsaw::inline collections
