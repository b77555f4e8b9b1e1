#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/di/installer.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/reflect/describe.hpp"

struct evp_cipher_ctx_st;

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline storage {

class IEncryptor {
public:
    virtual ~IEncryptor() = default;

    virtual std::string Encrypt(std::string_view plainText) = 0;
    /// Nothing for a text that is damaged or was made with another password. The caller reports it, by
    /// name and never by the text, which may be a whole save.
    virtual std::optional<std::string> Decrypt(std::string_view encryptedText) = 0;
};

/// A section of the settings.
struct ConfigEncryptor {
    static constexpr std::string_view Section = "saves";

    std::string password;

    static void Describe(Fields<ConfigEncryptor>& fields);
};

/// The format of the save files: Base64 of AES-256-CBC with PKCS#7 padding. Key and IV both come from the
/// password, so equal texts look equal. It keeps saves from casual editing and no more. Its two cipher
/// transforms serve one message at a time: main thread only.
class EncryptorBase64 final : public IEncryptor, public IInitializable {
public:
    explicit EncryptorBase64(const ConfigEncryptor& config) : _password(config.password) {}

    /// Derives the key, which otherwise happens at the first use.
    void Initialize() override { TryInitialize(); }

    std::string Encrypt(std::string_view plainText) override;
    std::optional<std::string> Decrypt(std::string_view encryptedText) override;

    /// The same, throwing what fails instead of reporting it.
    std::string DecryptOrThrow(std::string_view encryptedText);

    static const std::array<unsigned char, 8> SaltBytes;

private:
    struct FreeCipher {
        void operator()(evp_cipher_ctx_st* cipher) const;
    };
    using Cipher = std::unique_ptr<evp_cipher_ctx_st, FreeCipher>;

    /// Derives the key and IV, and makes both transforms from them; a failure leaves it to the next call.
    void TryInitialize();
    static Cipher CreateAes(const unsigned char* keyAndIv, bool encrypt);
    std::string CreatePasswordBytes() const;
    /// Each message starts again from the derived IV.
    static std::string Transform(evp_cipher_ctx_st& cipher, std::string_view bytes);

    Cipher _encryptor;
    Cipher _decryptor;
    bool _initialized = false;
    std::string _password;
};

/// The save files' encryptor, with the password of `configEncryptor`.
struct InstallerEncryptor : FeatureInstaller<InstallerEncryptor, ConfigEncryptor> {
    explicit InstallerEncryptor(ConfigEncryptor configEncryptor)
        : configEncryptor(std::move(configEncryptor)) {}

    void InstallBindings(Container& container);

    ConfigEncryptor configEncryptor;
};

}  // namespace jigsaw::inline storage
