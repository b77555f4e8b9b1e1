/*
 * Checks the collector's text encryption against the game's own encryptor in both directions, what
 * is reported when a text will not decrypt, and how the JSON serializer treats null and blank
 * input. The last part needs no fixture, as nothing there is logged.
 */
#include "services/collector/storage/serializers.hpp"

#include <gmock/gmock.h>

#include "collector_test.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline services::collector {
namespace {

using testing::ElementsAre;

struct Record {
    int count = 0;
    static void Describe(Fields<Record>& fields) { fields("count", &Record::count); }
};

class CollectorEncryptor : public RuntimeTest {
protected:
    collector_test::RecordingLogger recorded;
};

TEST_F(CollectorEncryptor, ReadsAndWritesTheGamesOwnCipherText) {
    EncryptorBase64 encryptor("password", recorded.logger);
    collections::EncryptorBase64 game(collections::ConfigEncryptor{"password"});

    // In Base64, 24 characters carry at least 16 bytes, so even an empty text gives cipher text.
    EXPECT_EQ(encryptor.Encrypt("")->size(), 24);
    EXPECT_EQ(game.Decrypt(*encryptor.Encrypt("héllo")), "héllo");
    EXPECT_EQ(encryptor.Decrypt(game.Encrypt("héllo")), "héllo");
    // A missing text stays missing and is not an error.
    EXPECT_EQ(encryptor.Decrypt(std::nullopt), std::nullopt);
    // No password means the same key as a default ConfigEncryptor.
    EXPECT_EQ(EncryptorBase64(std::nullopt, recorded.logger).Encrypt("a"),
              collections::EncryptorBase64(collections::ConfigEncryptor{}).Encrypt("a"));
}

TEST_F(CollectorEncryptor, ATextThatWillNotDecryptIsReportedAndThrown) {
    EncryptorBase64 encryptor("password", recorded.logger);
    EXPECT_ANY_THROW(encryptor.Decrypt("a!b?c"));
    ASSERT_EQ(recorded.failures.size(), 2);
    // The report quotes up to 16 characters from each end. This text has only 5, so it appears
    // whole both times.
    EXPECT_EQ(recorded.failures[0],
              "Decrypt exception: str length: 5; first symbols: a!b?c; last symbols: a!b?c; ");

    const std::string other = *EncryptorBase64("other", recorded.logger).Encrypt("some longer text here");
    EXPECT_ANY_THROW(encryptor.Decrypt(other));
    // Each failed call adds two reports, so the second call's first one is at index 2.
    EXPECT_EQ(recorded.failures[2], "Decrypt exception: str length: " + std::to_string(other.size()) +
                                        "; first symbols: " + other.substr(0, 16) +
                                        "; last symbols: " + other.substr(other.size() - 16) + "; ");
}

TEST(CollectorSerializer, NullReadsAsTheDefaultForAnyType) {
    const SerializerJsonLibrary serializer;
    EXPECT_EQ(serializer.Serialize(Record{3}), R"({"count":3})");
    EXPECT_EQ(serializer.Deserialize<Record>(R"({"count":4})", {}).count, 4);
    // Both null and blank text give back the caller's default.
    EXPECT_EQ(serializer.Deserialize<Record>("null", Record{7}).count, 7);
    EXPECT_EQ(serializer.Deserialize<int>(" ", 5), 5);
    // Text that is cut off throws and does not fall back to the default.
    EXPECT_ANY_THROW(serializer.Deserialize<Record>("{", {}));
}

}  // namespace
}  // namespace jigsaw::inline services::collector
