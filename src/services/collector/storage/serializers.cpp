#include "services/collector/storage/serializers.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/strings.hpp"
#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline services::collector {
namespace {

/// The length and the first and last 16 characters, for a report that shows what came without all of it.
std::string Ends(std::string_view text) {
    const std::u32string points = DecodeUtf8(text);
    const std::size_t edge = std::min<std::size_t>(16, points.size());
    return fmt::format("Decrypt exception: str length: {}; first symbols: {}; last symbols: {}; ",
                       points.size(), EncodeUtf8(std::u32string_view(points).substr(0, edge)),
                       EncodeUtf8(std::u32string_view(points).substr(points.size() - edge)));
}

}  // namespace

bool SerializerJsonLibrary::IsNull(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    return trimmed.empty() || trimmed == "null";
}

EncryptorBase64::EncryptorBase64(std::optional<std::string> password, IInternalLogger& logger)
    : _logger(logger), _encryptor(collections::ConfigEncryptor{password.value_or(std::string())}) {}

std::optional<std::string> EncryptorBase64::Encrypt(const std::optional<std::string>& plainText) {
    if (!plainText) return std::nullopt;
    return _encryptor.Encrypt(*plainText);
}

std::optional<std::string> EncryptorBase64::Decrypt(const std::optional<std::string>& encryptedText) {
    if (!encryptedText) return std::nullopt;
    try {
        return _encryptor.DecryptOrThrow(*encryptedText);
    } catch (...) {
        _logger.LogException(std::make_exception_ptr(std::runtime_error(Ends(*encryptedText))));
        _logger.LogException(std::current_exception());
        throw;
    }
}

}  // namespace jigsaw::inline services::collector
