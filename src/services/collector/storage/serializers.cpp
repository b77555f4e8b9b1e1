/*
 * Turns JSON values into text and back, and encrypts strings under a password. Both serializers
 * read through ReadJson and differ only in how they write. EncryptorBase64 settles its password
 * first, then makes a cipher for each call that has a text; a failed decryption is logged and
 * passed on to the caller.
 */
#include "services/collector/storage/serializers.hpp"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "engine/core/strings.hpp"
#include "engine/reflect/fields.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/internal_logger.hpp"
#include "storage/files/encryptor.hpp"

namespace jigsaw::inline services::collector {
namespace {

Json ReadJson(std::string_view text) {
    // Blank text becomes a null Json without reaching the parser, and Deserialize answers null
    // with the caller's default: a text of two spaces gives the default, while "5" is parsed.
    return IsBlank(text) ? Json() : Json::Parse(text);
}

/// A cipher over the password's own key, made for one call.
storage::EncryptorBase64 Cipher(const std::string& password) {
    return storage::EncryptorBase64(storage::ConfigEncryptor{password});
}

}  // namespace

std::string SerializerJsonLibrary::Write(const Json& value) const {
    return value.Dump(_jsonSerializerSettings.value_or(JsonStyle()));
}

Json SerializerJsonLibrary::Read(std::string_view text) const {
    return ReadJson(text);
}

std::string SerializerJsonBuiltin::Write(const Json& value) const {
    return value.Dump();
}

Json SerializerJsonBuiltin::Read(std::string_view text) const {
    return ReadJson(text);
}

void ConfigEncryptor::Describe(Fields<ConfigEncryptor>& fields) {
    fields("password", &ConfigEncryptor::_password);
}

JIGSAW_TYPE(ConfigEncryptor);

const std::string& EncryptorBase64::Password() {
    // Kept in the member because a reference to it is returned, which a local string would leave
    // dangling.
    if (!_password) _password.emplace();
    return *_password;
}

std::optional<std::string> EncryptorBase64::Encrypt(const std::optional<std::string>& plainText) {
    const std::string& password = Password();
    if (!plainText) return std::nullopt;
    return Cipher(password).Encrypt(*plainText);
}

std::optional<std::string> EncryptorBase64::Decrypt(const std::optional<std::string>& encryptedText,
                                                    std::string_view file) {
    const std::string& password = Password();
    if (!encryptedText) return std::nullopt;
    try {
        return Cipher(password).DecryptOrThrow(*encryptedText);
    } catch (const std::exception&) {
        // The text is the player's data, so the report gives its length and the file it came from, never any
        // part of it; then the failure itself, which says why.
        _logger.LogException(std::make_exception_ptr(std::runtime_error(fmt::format(
            "Decrypt exception: str length: {}; file: {}; ",
            ByteExtensions::GetSizeInBytes(*encryptedText) / 2, file.empty() ? "unknown" : file))));
        // The exception in hand is still the one from DecryptOrThrow, as the report above was
        // wrapped without replacing it; the rethrow then keeps its original type.
        _logger.LogException(std::current_exception());
        throw;
    }
}

}  // namespace jigsaw::inline services::collector
