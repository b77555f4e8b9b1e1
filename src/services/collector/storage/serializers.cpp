#include "services/collector/storage/serializers.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/core/strings.hpp"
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
    } catch (const std::exception& error) {
        // The text is the player's data, so the report names where it came from and why it failed, and a
        // file read again and again for the same reason is reported the first time only.
        std::string report =
            fmt::format("Cannot decrypt {}: {}", file.empty() ? "a text" : file, error.what());
        bool isNew = false;
        {
            const std::scoped_lock lock(_reportedLock);
            isNew = _reported.insert(report).second;
        }
        if (isNew) _logger.LogException(std::make_exception_ptr(std::runtime_error(std::move(report))));
        throw;
    }
}

}  // namespace jigsaw::inline services::collector
