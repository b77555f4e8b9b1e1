/*
 * Runs the encrypted converter of stored values both ways: text that holds no document parses to
 * an empty optional, a decrypted text with broken JSON throws, and serialized values parse back to
 * the same JSON.
 */
#include "storage/files/converter_storage_data.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/reflect/json.hpp"

namespace jigsaw {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

TEST(ConverterStorageData, ATextThatHoldsNoDocumentGivesNoneAndOnlyBrokenJsonThrowsUnquoted) {
    EncryptorBase64 encryptor({"right"});
    EncryptorBase64 other({"other"});
    const SerializerJson serializer;
    ConverterStorageDataSerializedEncrypted converter(serializer, encryptor);
    const std::string otherPassword = other.Encrypt(R"({"Coins":{"n":1}})");
    const std::vector<std::string> none = {"", encryptor.Encrypt("null"), otherPassword, "not Base64!"};
    for (const std::string& text : none) EXPECT_FALSE(converter.Parse(text).has_value()) << text;
    // Both texts parse to nothing, so this call tells the causes apart: a text under another
    // password did not open, an encrypted null did.
    EXPECT_TRUE(converter.IsUndecryptable(otherPassword));
    EXPECT_FALSE(converter.IsUndecryptable(encryptor.Encrypt("null")));

    // Encrypted under the right password, the cut-off object reaches the JSON parser, whose
    // message must not repeat decrypted text.
    EXPECT_THAT([&] { converter.Parse(encryptor.Encrypt(R"({"secret":)")); },
                ThrowsMessage<JsonError>(Not(HasSubstr("secret"))));

    StoredValues values;
    values.insert_or_assign("Coins", StoredValue(Json::Parse(R"({"n":1})")));
    EXPECT_EQ(ToJsonText(converter.Parse(converter.Serialize(values)).value()), R"({"Coins":{"n":1}})");
}

}  // namespace
}  // namespace jigsaw
