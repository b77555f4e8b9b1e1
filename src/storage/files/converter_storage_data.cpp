#include "storage/files/converter_storage_data.hpp"

namespace jigsaw::inline storage {

std::optional<StoredValues> ConverterStorageDataSerialized::Parse(std::string_view text) {
    Json json = text.empty() ? Json() : Json::Parse(text);
    if (json.IsNull()) return std::nullopt;
    return ToStoredValues(std::move(json));
}

std::optional<StoredValues> ConverterStorageDataSerializedEncrypted::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return _plain.Parse(_encryptor.Decrypt(text).value_or(""));
}

std::string ConverterStorageDataSerializedEncrypted::Serialize(const StoredValues& values) {
    return _encryptor.Encrypt(_plain.Serialize(values));
}

}  // namespace jigsaw::inline storage
