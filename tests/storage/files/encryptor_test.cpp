/*
 * Checks password-based text encryption against fixed ciphertexts, which pins the stored format as
 * well as the round trip. The password comes either through the loaded settings and the container
 * or straight from a config, and both ways must give Base64 that outside tools reproduce. Damaged
 * or foreign text must decrypt to an empty optional without a log entry.
 */
#include "storage/files/encryptor.hpp"

#include "engine/di/container.hpp"
#include "engine/host/settings.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using Encryptor = RuntimeTest;

// Made with Python's hashlib and `openssl enc -aes-256-cbc`, as are those below.
constexpr std::pair<const char*, const char*> KnownTexts[] = {
    {R"({"coins":1.0,"name":"Zoë"})", "n5sTU3VNiC0dhwqDYKMw4ydbyioMwFGGkyTcAqobqeE="},
    {"", "nX1gc7sRLhfl+0NpuHraXg=="},
    {"0123456789abcdef", "hE09syeIENlKUJuGp7meEK7VRJo00jPMuhYuIZgw1Zc="},
};

TEST_F(Encryptor, AgreesWithAnOutsideToolUnderThePasswordOfTheSettings) {
    // The settings must be loaded before the install below, which takes its config from them.
    Settings::Load(YamlNode::Parse("saves: {password: pässword}", "own"));
    Container container;
    InstallerEncryptor::Install(container, Settings::Get<ConfigEncryptor>());
    auto& encryptor = container.Resolve<IEncryptor>();

    for (const auto& [plain, cipher] : KnownTexts) {
        EXPECT_EQ(encryptor.Encrypt(plain), cipher);
        EXPECT_EQ(encryptor.Decrypt(cipher), plain);
    }
    // A lone FF byte is not valid UTF-8 and comes back as the replacement character U+FFFD, so the
    // round trip is exact only for valid text.
    EXPECT_EQ(encryptor.Decrypt(encryptor.Encrypt("a\xFF")), "a\uFFFD");
}

// Only the password's digest is used, so any text serves, and a missing one is the empty text. What is not
// text at all is refused, in a line that does not quote it.
TEST_F(Encryptor, AnyTextIsAPasswordAndAMissingOneIsTheEmptyText) {
    constexpr const char* plain = R"({"coins":1.0})";
    for (const auto& [password, cipher] : std::initializer_list<std::pair<std::string, const char*>>{
             {"\"\"", "X5P4RZssoF3jLZRWPgrBRQ=="},
             {"null", "X5P4RZssoF3jLZRWPgrBRQ=="},
             {std::string(1025, 'M'), "frwOte4lbBl1I3dRli68rQ=="},
             {"\"p\\x01\\x7fw\xff\"", "C9bWrsfH+ew5WxlVmhqr5g=="},
         }) {
        // The password is spliced in as raw YAML, so the quotes and the \x01 escape in the rows
        // are read by the YAML parser, while the byte FF reaches it unescaped.
        Settings::Load(YamlNode::Parse("saves: {password: " + password + "}", "own"));
        EncryptorBase64 encryptor(Settings::Get<ConfigEncryptor>());
        EXPECT_EQ(encryptor.Encrypt(plain), cipher) << password.substr(0, 40);
        EXPECT_EQ(encryptor.Decrypt(cipher), plain) << password.substr(0, 40);
    }
    EXPECT_THAT([] { Settings::Load(YamlNode::Parse("saves: {password: !!binary TUFSS0VS}", "own")); },
                testing::ThrowsMessage<AssetError>(
                    testing::AllOf(testing::HasSubstr("own:1: binary data, where only text is read"),
                                   testing::Not(testing::HasSubstr("TUFSS0VS")))));
    // Settings are shared through static calls, so an empty document replaces the last password
    // loaded here.
    Settings::Load(YamlNode{});
}

TEST_F(Encryptor, DamagedTextGivesNothingAndIsNeverLogged) {
    EncryptorBase64 encryptor({"another"});
    const std::string whole = encryptor.Encrypt("a text of more than one block");

    // The 29-byte text pads to 32 bytes, or 44 Base64 characters. Its first 32 characters decode
    // to 24 bytes, which is no whole number of 16-byte blocks, and 31 characters are no complete
    // Base64. The last entry is well formed but made under another password.
    for (const std::string& text : std::vector<std::string>{"not Base64!", "", "====", whole.substr(0, 32),
                                                            whole.substr(0, 31), KnownTexts[0].second}) {
        EXPECT_EQ(encryptor.Decrypt(text), std::nullopt) << text;
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    }
    EXPECT_EQ(encryptor.Decrypt(whole), "a text of more than one block");
}

}  // namespace
}  // namespace jigsaw
