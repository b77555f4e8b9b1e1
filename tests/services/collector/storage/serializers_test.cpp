/*
 * Checks that the collector's Base64 encryptor and the game's storage encryptor read each other's
 * output, and that both JSON serializers keep one contract for writing, reading and null. The
 * encryptor tests use a fixture whose recording logger collects what a failed decryption reported
 * before it threw. The serializer tests need no fixture: they pass small described structs through
 * Serialize and Deserialize and compare the text.
 */
#include "services/collector/storage/serializers.hpp"

#include <gmock/gmock.h>

#include "engine/reflect/assets.hpp"
#include "engine/reflect/fields.hpp"
#include "services/collector/collector_test.hpp"
#include "storage/files/encryptor.hpp"

namespace jigsaw::inline services::collector {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct Record {
    int count = 0;
    // Binds the JSON member name to the field, so the same entry serves writing and reading.
    static void Describe(Fields<Record>& fields) { fields("count", &Record::count); }
};

class CollectorEncryptor : public RuntimeTest {
protected:
    collector_test::RecordingLogger recorded;
};

TEST_F(CollectorEncryptor, ReadsAndWritesTheGamesOwnCipherText) {
    EncryptorBase64 encryptor("password", recorded.logger);
    storage::EncryptorBase64 game(storage::ConfigEncryptor{"password"});

    EXPECT_EQ(encryptor.Encrypt("")->size(), 24);
    EXPECT_EQ(game.Decrypt(*encryptor.Encrypt("héllo")), "héllo");
    EXPECT_EQ(encryptor.Decrypt(game.Encrypt("héllo")), "héllo");
    // No text is not a failure: none goes in and none comes out, without a throw.
    EXPECT_EQ(encryptor.Decrypt(std::nullopt), std::nullopt);
    // Without a password both sides must fall back to the same key. Comparing cipher texts
    // directly also needs encryption to give the same output each time for the same text.
    EXPECT_EQ(EncryptorBase64(std::nullopt, recorded.logger).Encrypt("a"),
              storage::EncryptorBase64(storage::ConfigEncryptor{}).Encrypt("a"));

    // The component's own configuration sets no password.
    const auto config = Assets::Load<const ConfigEncryptor>(ConfigEncryptor::Address);
    EncryptorBase64 configured(config->Password(), recorded.logger);
    EXPECT_EQ(configured.Decrypt(storage::EncryptorBase64(storage::ConfigEncryptor{}).Encrypt("a")), "a");
}

TEST_F(CollectorEncryptor, ATextThatWillNotDecryptIsReportedByLengthFileAndReasonAndThrown) {
    EncryptorBase64 encryptor("password", recorded.logger);
    const std::string other = *EncryptorBase64("other", recorded.logger).Encrypt("some longer text here");

    // The characters '!' and '?' lie outside the Base64 alphabet, so this text fails at decoding,
    // before the password matters.
    EXPECT_ANY_THROW(encryptor.Decrypt("a!b?c", "queue.txt"));
    EXPECT_ANY_THROW(encryptor.Decrypt(other, "queue.bak"));
    EXPECT_ANY_THROW(encryptor.Decrypt(other));
    const std::string length = std::to_string(other.size());
    // Each failed call leaves two entries in order, the context line and then the reason, so three
    // calls give six. A call without a file name is reported as "unknown".
    EXPECT_THAT(recorded.failures,
                ElementsAre("Decrypt exception: str length: 5; file: queue.txt; ", "The text is not Base64",
                            "Decrypt exception: str length: " + length + "; file: queue.bak; ",
                            "The cipher text is damaged, or was made with another password",
                            "Decrypt exception: str length: " + length + "; file: unknown; ",
                            "The cipher text is damaged, or was made with another password"));
    // No part of the text is ever quoted, however short.
    for (const std::string& line : recorded.failures) {
        // The head and the tail are both checked, since a shortened quotation could keep either
        // end.
        EXPECT_THAT(line, Not(HasSubstr(other.substr(0, 8))));
        EXPECT_THAT(line, Not(HasSubstr(other.substr(other.size() - 8))));
        EXPECT_THAT(line, Not(HasSubstr("a!b")));
    }
}

struct Named {
    std::string name;
    static void Describe(Fields<Named>& fields) { fields("name", &Named::name); }
};

TEST(CollectorSerializer, EachSerializerWritesAndReadsThroughTheContractInItsOwnWay) {
    struct Case {
        std::string name;
        SharedSerializer serializer;
        std::string written;
    };
    const Case cases[] = {
        {"library, no settings", std::make_shared<SerializerJsonLibrary>(), R"({"name":"é"})"},
        {"library, ASCII", std::make_shared<SerializerJsonLibrary>(JsonStyle{.asciiOnly = true}),
         R"({"name":"\u00e9"})"},
        {"built-in", std::make_shared<SerializerJsonBuiltin>(), R"({"name":"é"})"},
    };
    for (const Case& c : cases) {
        const ISerializer& serializer = *c.serializer;
        EXPECT_EQ(serializer.Serialize(Named{"é"}), c.written) << c.name;
        EXPECT_EQ(serializer.Deserialize<Named>(c.written, {}).name, "é") << c.name;
        // The text "null" answers the default passed in, while the unfinished object below throws
        // instead of falling back to it.
        EXPECT_EQ(serializer.Deserialize<Named>("null", Named{"default"}).name, "default") << c.name;
        EXPECT_ANY_THROW(serializer.Deserialize<Named>("{", {})) << c.name;
    }
}

TEST(CollectorSerializer, NullReadsAsTheDefaultForAnyType) {
    const SerializerJsonLibrary serializer;
    EXPECT_EQ(serializer.Serialize(Record{3}), R"({"count":3})");
    EXPECT_EQ(serializer.Deserialize<Record>(R"({"count":4})", {}).count, 4);
    EXPECT_EQ(serializer.Deserialize<Record>("null", Record{7}).count, 7);
    // Blank text counts as null, and the default works for a plain int as it does for a described
    // struct.
    EXPECT_EQ(serializer.Deserialize<int>(" ", 5), 5);
    EXPECT_ANY_THROW(serializer.Deserialize<Record>("{", {}));
}

}  // namespace
}  // namespace jigsaw::inline services::collector
