#include "storage/files/encryptor.hpp"

#include "engine/di/container.hpp"
#include "engine/host/settings.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using Encryptor = RuntimeTest;

// Made with Python's hashlib and `openssl enc -aes-256-cbc`.
constexpr std::pair<const char*, const char*> KnownTexts[] = {
    {R"({"coins":1.0,"name":"Zoë"})", "n5sTU3VNiC0dhwqDYKMw4ydbyioMwFGGkyTcAqobqeE="},
    {"", "nX1gc7sRLhfl+0NpuHraXg=="},
    {"0123456789abcdef", "hE09syeIENlKUJuGp7meEK7VRJo00jPMuhYuIZgw1Zc="},
};

TEST_F(Encryptor, AgreesWithAnOutsideToolUnderThePasswordOfTheSettings) {
    Settings::Load(YamlNode::Parse("saves: {password: pässword}", "own"));
    Container container;
    InstallerEncryptor::Install(container, Settings::Get<ConfigEncryptor>());
    auto& encryptor = container.Resolve<IEncryptor>();

    for (const auto& [plain, cipher] : KnownTexts) {
        EXPECT_EQ(encryptor.Encrypt(plain), cipher);
        EXPECT_EQ(encryptor.Decrypt(cipher), plain);
    }
    EXPECT_EQ(encryptor.Decrypt(encryptor.Encrypt("a\xFF")), "a\uFFFD");
}

// Under such a password no save would open, and each would be set aside. The line never quotes it.
TEST_F(Encryptor, APasswordThatIsNoUsableTextIsRefusedInOneLine) {
    using testing::AllOf;
    using testing::HasSubstr;
    using testing::Not;
    for (const auto& [password, expected] : std::initializer_list<std::pair<std::string, const char*>>{
             {"\"\"", "own:1: password: the text is empty"},
             {"null", "own:1: password: the text is empty"},
             {"!!binary TUFSS0VS", "own:1: binary data, where only text is read"},
             {std::string(1025, 'M'), "own:1: password: the text is longer than 1024 bytes"},
             {"\"MARK\\x01ER\"", "own:1: password: the text holds a control character"},
             {"\"MARK\\x7fER\"", "own:1: password: the text holds a control character"},
             {"\"MARK\xff"
              "ER\"",
              "own:1: password: the text holds a control character, or bytes that are not"},
         }) {
        EXPECT_THAT([&] { Settings::Load(YamlNode::Parse("saves: {password: " + password + "}", "own")); },
                    testing::ThrowsMessage<AssetError>(AllOf(HasSubstr(expected), Not(HasSubstr("MARK")),
                                                             Not(HasSubstr("MMMM")), Not(HasSubstr("\n")))))
            << password.substr(0, 40);
    }
    for (const std::string& password :
         {std::string(1024, 'M'), std::string("p\u00e4ssw\u00f6rd \U0001F9E9")}) {
        Settings::Load(YamlNode::Parse("saves: {password: \"" + password + "\"}", "own"));
        EXPECT_EQ(Settings::Get<ConfigEncryptor>().password.size(), password.size());
    }
    Settings::Load(YamlNode{});
}

TEST_F(Encryptor, DamagedTextGivesNothingAndIsNeverLogged) {
    EncryptorBase64 encryptor({"another"});
    const std::string whole = encryptor.Encrypt("a text of more than one block");

    for (const std::string& text : std::vector<std::string>{"not Base64!", "", "====", whole.substr(0, 32),
                                                            whole.substr(0, 31), KnownTexts[0].second}) {
        EXPECT_EQ(encryptor.Decrypt(text), std::nullopt) << text;
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
    }
    EXPECT_EQ(encryptor.Decrypt(whole), "a text of more than one block");
}

}  // namespace
}  // namespace jigsaw
