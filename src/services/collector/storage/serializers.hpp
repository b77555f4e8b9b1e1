// The collector component's text serialisation and string encryption, over the game's own. They differ in
// two points: the text "null" reads as the caller's default for any type, and a text that cannot be
// decrypted is reported to the component's logger, by its length, file and reason, and thrown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "collections/keys_cache.hpp"
#include "collections/serializer.hpp"
#include "storage/encryptor.hpp"

namespace jigsaw::inline services::collector {

class IInternalLogger;

/// JSON of described records, compact. Bad text throws JsonError to the caller. Usable from any thread.
class SerializerJsonLibrary {
public:
    template <class T>
    std::string Serialize(const T& value) const {
        return _json.Serialize(value);
    }

    /// A blank text or "null" gives `defaultValue`.
    template <class T>
    T Deserialize(std::string_view text, T defaultValue) const {
        if (IsNull(text)) return defaultValue;
        return _json.Deserialize<T>(text, std::move(defaultValue));
    }

private:
    static bool IsNull(std::string_view text);

    collections::SerializerJson _json;
};

using ISerializer = SerializerJsonLibrary;
using SerializerJsonBuiltin = SerializerJsonLibrary;

/// Base64 of AES-256-CBC, readable by the game's encryptor given the same password, and the other way round.
class EncryptorBase64 {
public:
    /// None counts as the empty password. The logger must outlive the encryptor.
    EncryptorBase64(std::optional<std::string> password, IInternalLogger& logger);

    std::optional<std::string> Encrypt(const std::optional<std::string>& plainText);

    /// Reports a text that is damaged or was made with another password by its length and the name of the
    /// `file` it came from, never by any part of it, then reports the failure and throws it.
    std::optional<std::string> Decrypt(const std::optional<std::string>& encryptedText,
                                       std::string_view file = {});

private:
    IInternalLogger& _logger;
    storage::EncryptorBase64 _encryptor;
};

using IEncryptor = EncryptorBase64;

using collections::IKeysCache;
using collections::KeysCacheBase;
using collections::KeysCacheBuilder;
using collections::KeysCacheConcatenated;
using collections::KeysCacheSymbolReplaced;
using collections::KeysCacheTemplate;

}  // namespace jigsaw::inline services::collector
