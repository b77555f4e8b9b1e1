#include "services/collector/storage/serializers.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/core/strings.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline services::collector {

bool SerializerJsonLibrary::IsNull(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    return trimmed.empty() || trimmed == "null";
}

EncryptorBase64::EncryptorBase64(std::optional<std::string> password, IInternalLogger& logger)
    : _logger(logger), _encryptor(storage::ConfigEncryptor{password.value_or(std::string())}) {}

std::optional<std::string> EncryptorBase64::Encrypt(const std::optional<std::string>& plainText) {
    if (!plainText) return std::nullopt;
    return _encryptor.Encrypt(*plainText);
}

std::optional<std::string> EncryptorBase64::Decrypt(const std::optional<std::string>& encryptedText,
                                                    std::string_view file) {
    if (!encryptedText) return std::nullopt;
    try {
        return _encryptor.DecryptOrThrow(*encryptedText);
    } catch (const std::exception&) {
        // The text is the player's data, so the report gives its length and the file it came from, never any
        // part of it; then the failure itself, which says why.
        _logger.LogException(std::make_exception_ptr(std::runtime_error(
            fmt::format("Decrypt exception: str length: {}; file: {}; ", GetSizeInBytes(*encryptedText) / 2,
                        file.empty() ? "unknown" : file))));
        _logger.LogException(std::current_exception());
        throw;
    }
}

}  // namespace jigsaw::inline services::collector
