// The collector component's text serialisation and string encryption. They follow the game's own, and differ
// in three points: the text "null" reads as the caller's default for any type; the encryptor takes its
// password as an argument and derives its key at every call; and a text that cannot be decrypted is reported
// to the component's logger, by its length, file and reason, and thrown.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "collections/keys_cache.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline services::collector {

class IInternalLogger;

/// Described records to text and back. It catches nothing: bad text throws JsonError to the caller. Usable
/// from any thread.
class ISerializer {
public:
    virtual ~ISerializer() = default;

    template <class T>
    std::string Serialize(const T& value) const {
        return Write(ToJsonValue(value));
    }

    /// A blank text or "null" gives `defaultValue`.
    template <class T>
    T Deserialize(std::string_view text, T defaultValue) const {
        const Json json = Read(text);
        return json.IsNull() ? std::move(defaultValue) : FromJsonValue<T>(json);
    }

protected:
    virtual std::string Write(const Json& value) const = 0;
    /// Null for a blank text.
    virtual Json Read(std::string_view text) const = 0;
};

/// What the storages that are given no serializer make for themselves.
using SharedSerializer = std::shared_ptr<const ISerializer>;

/// JSON written as its settings say; without any, in the library's own way: compact and UTF-8.
class SerializerJsonLibrary final : public ISerializer {
public:
    explicit SerializerJsonLibrary(std::optional<JsonStyle> jsonSerializerSettings = std::nullopt)
        : _jsonSerializerSettings(jsonSerializerSettings) {}

    /// `serializer`, or a new one with the library's defaults.
    static SharedSerializer OrDefault(SharedSerializer serializer) {
        return serializer ? std::move(serializer) : std::make_shared<const SerializerJsonLibrary>();
    }

private:
    std::string Write(const Json& value) const override;
    Json Read(std::string_view text) const override;

    std::optional<JsonStyle> _jsonSerializerSettings;
};

/// JSON in the engine's own form, with no settings of its own.
class SerializerJsonBuiltin final : public ISerializer {
private:
    std::string Write(const Json& value) const override;
    Json Read(std::string_view text) const override;
};

class IEncryptor {
public:
    virtual ~IEncryptor() = default;

    /// Base64; none gives none.
    virtual std::optional<std::string> Encrypt(const std::optional<std::string>& plainText) = 0;
    /// None gives none; a text that will not decrypt throws. `file` names where it came from, for the report.
    virtual std::optional<std::string> Decrypt(const std::optional<std::string>& encryptedText,
                                               std::string_view file = {}) = 0;
};

/// Base64 of AES-256-CBC, readable by the game's encryptor given the same password, and the other way round.
/// Each call derives the key afresh, and uses cipher objects of its own.
class EncryptorBase64 final : public IEncryptor {
public:
    /// None counts as the empty password. The logger must outlive the encryptor.
    EncryptorBase64(std::optional<std::string> password, IInternalLogger& logger)
        : _logger(logger), _password(std::move(password)) {}

    std::optional<std::string> Encrypt(const std::optional<std::string>& plainText) override;

    /// Reports a text that is damaged or was made with another password by its length and the name of the
    /// `file` it came from, never by any part of it, then reports the failure and throws it.
    std::optional<std::string> Decrypt(const std::optional<std::string>& encryptedText,
                                       std::string_view file = {}) override;

private:
    /// The password, none having become the empty text.
    const std::string& Password();

    IInternalLogger& _logger;
    std::optional<std::string> _password;
};

/// The asset "config/collector/config_encryptor". Nothing in the component reads it: whoever composes the
/// component's storage with an `EncryptorBase64` hands its password on, and keeps it out of the log.
class ConfigEncryptor {
public:
    static constexpr auto Address = "config/collector/config_encryptor";

    const std::string& Password() const { return _password; }

    static void Describe(Fields<ConfigEncryptor>& fields);

private:
    std::string _password;
};

using collections::IKeysCache;
using collections::KeysCacheBase;
using collections::KeysCacheBuilder;
using collections::KeysCacheConcatenated;
using collections::KeysCacheSymbolReplaced;
using collections::KeysCacheTemplate;

}  // namespace jigsaw::inline services::collector
