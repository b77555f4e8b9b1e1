/*
 * Converts between stored entries and file text, as plain JSON or with encryption around it. Both
 * forms parse through the same helper, so they treat a JSON null and malformed JSON alike.
 */
#include "storage/files/converter_storage_data.hpp"

#include "engine/reflect/json.hpp"

namespace jigsaw::inline storage {
namespace {

std::optional<StoredValues> ParseValues(const ISerializer& serializer, std::string_view text) {
    Json json;
    try {
        json = serializer.Deserialize<Json>(text);
    } catch (const JsonError&) {
        // The parser's message quotes the text around the fault.
        throw JsonError("it is not JSON");
    }
    if (json.IsNull()) return std::nullopt;
    // Outside the try, so an exception from this conversion would keep its own message.
    return ToStoredValues(std::move(json));
}

}  // namespace

std::optional<StoredValues> ConverterStorageDataSerialized::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return ParseValues(_serializer, text);
}

std::optional<StoredValues> ConverterStorageDataSerializedEncrypted::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<std::string> plain = _encryptor.Decrypt(text);
    // The same answer as for an empty text; IsUndecryptable tells the two apart.
    if (!plain) return std::nullopt;
    return ParseValues(_serializer, *plain);
}

std::string ConverterStorageDataSerializedEncrypted::Serialize(const StoredValues& values) {
    return _encryptor.Encrypt(_serializer.Serialize(values));
}

// Decrypts the text again, so it costs as much as the decryption in Parse.
bool ConverterStorageDataSerializedEncrypted::IsUndecryptable(std::string_view text) {
    return !text.empty() && !_encryptor.Decrypt(text);
}

}  // namespace jigsaw::inline storage
