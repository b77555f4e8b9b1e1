#include "storage/files/converter_storage_data.hpp"

#include "engine/reflect/json.hpp"

namespace jigsaw::inline storage {

std::optional<StoredValues> ConverterStorageDataSerialized::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Json json;
    try {
        json = Json::Parse(text);
    } catch (const JsonError&) {
        // The parser's message quotes the text around the fault.
        throw JsonError("it is not JSON");
    }
    if (json.IsNull()) return std::nullopt;
    return ToStoredValues(std::move(json));
}

std::optional<StoredValues> ConverterStorageDataSerializedEncrypted::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<std::string> plain = _encryptor.Decrypt(text);
    if (!plain) throw UndecryptableError("it cannot be decrypted, or was made with another password");
    return _plain.Parse(*plain);
}

std::string ConverterStorageDataSerializedEncrypted::Serialize(const StoredValues& values) {
    return _encryptor.Encrypt(_plain.Serialize(values));
}

}  // namespace jigsaw::inline storage
